// The XML reader on expat, with namespaces resolved by expat and every
// document type declaration refused.
#include <expat.h>

#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "documents/package/xml_reader.h"

namespace brlform {

namespace {

// Expat joins a namespace URI and a local name with this character, which
// cannot occur in either.
constexpr char kSeparator = '\x01';

std::pair<std::string_view, std::string_view> SplitName(const XML_Char* name) {
  const std::string_view whole(name);
  const size_t at = whole.find(kSeparator);
  if (at == std::string_view::npos) {
    return {std::string_view(), whole};
  }
  return {whole.substr(0, at), whole.substr(at + 1)};
}

}  // namespace

struct XmlReader::Impl {
  XmlHandler& handler;
  XML_Parser parser = nullptr;
  std::exception_ptr failure;
  bool refused = false;  // a document type declaration was met
  bool stopped = false;
  std::vector<XmlAttribute> attributes;
  std::vector<std::pair<std::string, std::string>> namespaces;

  explicit Impl(XmlHandler& h) : handler(h) {}

  // A failure of the handler must not unwind through expat's C frames: it is
  // kept, the parser stopped, and the failure thrown again afterwards.
  template <typename Call>
  void Guarded(Call&& call) {
    if (failure || stopped) {
      return;
    }
    try {
      call();
    } catch (...) {
      failure = std::current_exception();
      XML_StopParser(parser, XML_FALSE);
    }
  }

  static void OnStart(void* self, const XML_Char* name,
                      const XML_Char** attrs) {
    auto* impl = static_cast<Impl*>(self);
    impl->Guarded([&] {
      impl->attributes.clear();
      for (const XML_Char** a = attrs; *a != nullptr; a += 2) {
        auto [ns, local] = SplitName(a[0]);
        impl->attributes.push_back({ns, local, std::string_view(a[1])});
      }
      auto [ns, local] = SplitName(name);
      impl->handler.StartElement(ns, local, XmlAttributes(impl->attributes));
    });
  }
  static void OnEnd(void* self, const XML_Char* name) {
    auto* impl = static_cast<Impl*>(self);
    impl->Guarded([&] {
      auto [ns, local] = SplitName(name);
      impl->handler.EndElement(ns, local);
    });
  }
  static void OnText(void* self, const XML_Char* text, int length) {
    auto* impl = static_cast<Impl*>(self);
    impl->Guarded([&] {
      impl->handler.Text(std::string_view(text, static_cast<size_t>(length)));
    });
  }
  static void OnNamespaceStart(void* self, const XML_Char* prefix,
                               const XML_Char* uri) {
    auto* impl = static_cast<Impl*>(self);
    impl->namespaces.emplace_back(prefix ? prefix : "", uri ? uri : "");
  }
  static void OnNamespaceEnd(void* self, const XML_Char* prefix) {
    auto* impl = static_cast<Impl*>(self);
    const std::string_view name = prefix ? prefix : "";
    for (auto it = impl->namespaces.rbegin(); it != impl->namespaces.rend();
         ++it) {
      if (it->first == name) {
        impl->namespaces.erase(std::next(it).base());
        break;
      }
    }
  }
  // Documents of word processors have no DTD; one that has it may want to
  // expand entities without end or pull in other files.
  static void OnDoctype(void* self, const XML_Char*, const XML_Char*,
                        const XML_Char*, int) {
    auto* impl = static_cast<Impl*>(self);
    impl->refused = true;
    XML_StopParser(impl->parser, XML_FALSE);
  }
  static void OnEntityDeclaration(void* self, const XML_Char*, int,
                                  const XML_Char*, int, const XML_Char*,
                                  const XML_Char*, const XML_Char*,
                                  const XML_Char*) {
    OnDoctype(self, nullptr, nullptr, nullptr, 0);
  }

  void Parse(const char* bytes, size_t size, bool last) {
    if (stopped) {
      return;
    }
    const XML_Status status =
        XML_Parse(parser, bytes, static_cast<int>(size), last);
    if (failure) {
      std::rethrow_exception(failure);
    }
    if (refused) {
      throw EXmlError("the XML holds a document type declaration");
    }
    if (status == XML_STATUS_ERROR && !stopped) {
      throw EXmlError(XML_ErrorString(XML_GetErrorCode(parser)));
    }
  }
};

XmlReader::XmlReader(XmlHandler& handler)
    : impl_(std::make_unique<Impl>(handler)) {
  impl_->parser = XML_ParserCreateNS(nullptr, kSeparator);
  if (impl_->parser == nullptr) {
    throw std::bad_alloc();
  }
  XML_Parser parser = impl_->parser;
  XML_SetUserData(parser, impl_.get());
  XML_SetElementHandler(parser, Impl::OnStart, Impl::OnEnd);
  XML_SetCharacterDataHandler(parser, Impl::OnText);
  XML_SetNamespaceDeclHandler(parser, Impl::OnNamespaceStart,
                              Impl::OnNamespaceEnd);
  XML_SetStartDoctypeDeclHandler(parser, Impl::OnDoctype);
  XML_SetEntityDeclHandler(parser, Impl::OnEntityDeclaration);
  XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
}

XmlReader::~XmlReader() {
  XML_ParserFree(impl_->parser);
}

void XmlReader::Feed(std::string_view piece) {
  constexpr size_t kMaxPiece = std::numeric_limits<int>::max() / 2;
  while (piece.size() > kMaxPiece) {
    impl_->Parse(piece.data(), kMaxPiece, false);
    piece.remove_prefix(kMaxPiece);
  }
  impl_->Parse(piece.data(), piece.size(), false);
}

void XmlReader::Finish() {
  impl_->Parse("", 0, true);
}

void XmlReader::Stop() {
  if (!impl_->stopped) {
    impl_->stopped = true;
    XML_StopParser(impl_->parser, XML_FALSE);
  }
}

bool XmlReader::stopped() const {
  return impl_->stopped;
}

void XmlReader::IgnoreText() {
  XML_SetCharacterDataHandler(impl_->parser, nullptr);
}

std::string_view XmlReader::NamespaceOf(std::string_view prefix) const {
  for (auto it = impl_->namespaces.rbegin(); it != impl_->namespaces.rend();
       ++it) {
    if (it->first == prefix) {
      return it->second;
    }
  }
  return {};
}

}  // namespace brlform
