// The XML reader on expat, with every document type declaration refused.
// Expat reads plain names; the reader resolves their prefixes itself, which
// mostly costs a comparison with the prefix looked up last, where expat's
// namespace mode would copy the namespace URI into every element's and
// attribute's name.
#include <expat.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "documents/package/xml_reader.h"

namespace brlform {

namespace {

constexpr std::string_view kXmlNamespace =
    "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";

// A qualified name as prefix and local name: "w:p" gives {"w", "p"}, "p"
// gives {"", "p"}. False for a name that is not a qualified name ("a:b:c",
// ":a", "a:").
bool SplitName(const XML_Char* name, std::string_view& prefix,
               std::string_view& local) {
  // Names are short: one pass over the bytes finds the colon and the end.
  const char* colon = nullptr;
  const char* end = name;
  for (; *end != '\0'; ++end) {
    if (*end == ':') {
      if (colon != nullptr) {
        return false;
      }
      colon = end;
    }
  }
  if (colon == nullptr) {
    prefix = {};
    local = std::string_view(name, static_cast<size_t>(end - name));
    return true;
  }
  prefix = std::string_view(name, static_cast<size_t>(colon - name));
  local = std::string_view(colon + 1, static_cast<size_t>(end - colon - 1));
  return !prefix.empty() && !local.empty();
}

// Prefixes are a few letters: compared here rather than by a call.
bool SamePrefix(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace

struct XmlReader::Impl {
  XmlHandler& handler;
  XML_Parser parser = nullptr;
  std::exception_ptr failure;
  bool refused = false;  // a document type declaration was met
  bool stopped = false;
  std::vector<XmlAttribute> attributes;
  // The namespace URIs that each prefix ("" for the default namespace)
  // stands for, the one in force last; looked up by hash, so that a document
  // with many declarations costs no more per name than one with few.
  std::unordered_map<std::string, std::vector<std::string>> scopes;
  // The prefixes declared, with the depth of the element that declared them.
  std::vector<std::pair<size_t, std::string>> declared;
  size_t depth = 0;  // of the element being started or ended
  // Namespace declarations made so far: a declaration may move the URIs
  // that earlier names point into.
  std::uint64_t declarations = 0;
  // The open elements' names as their start tags gave them, for their end
  // tags (which expat holds to the same name): the namespace URI, valid
  // while no declaration has been made since, and where the local name
  // stands in the name.
  struct OpenName {
    std::string_view ns;
    size_t local_at;
    size_t local_size;
    std::uint64_t declarations;
  };
  std::vector<OpenName> open;
  // The last prefix looked up and its URI; reset when a declaration begins
  // or ends.
  std::string_view cached_prefix;
  const std::string* cached = nullptr;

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

  // The URI that `prefix` ("" for the default namespace) stands for, or
  // nullptr.
  const std::string* Lookup(std::string_view prefix) {
    if (cached != nullptr && SamePrefix(prefix, cached_prefix)) {
      return cached;
    }
    auto found = scopes.find(std::string(prefix));
    if (found == scopes.end()) {
      return nullptr;
    }
    cached_prefix = found->first;
    cached = &found->second.back();
    return cached;
  }

  // The namespace URI of a prefixed name's prefix; throws when it is bound
  // to none.
  std::string_view Resolve(std::string_view prefix) {
    if (prefix == "xml") {
      return kXmlNamespace;
    }
    const std::string* uri = Lookup(prefix);
    if (uri == nullptr || uri->empty()) {
      throw EXmlError("unbound prefix");
    }
    return *uri;
  }

  // Takes the namespace declarations among a start tag's attributes.
  void Declare(const XML_Char** attrs) {
    for (const XML_Char** a = attrs; *a != nullptr; a += 2) {
      const char* name = a[0];
      if (!IsDeclaration(name)) {
        continue;
      }
      const std::string_view prefix =
          name[5] == ':' ? std::string_view(name + 6) : std::string_view();
      const std::string_view uri(a[1]);
      if (name[5] == ':' && uri.empty()) {
        throw EXmlError("cannot undeclare a prefix");
      }
      if (prefix == "xmlns" || (prefix == "xml") != (uri == kXmlNamespace) ||
          uri == kXmlnsNamespace) {
        throw EXmlError("reserved prefix or namespace");
      }
      if (prefix.find(':') != std::string_view::npos ||
          (name[5] == ':' && prefix.empty())) {
        throw EXmlError("not well-formed (invalid token)");
      }
      if (prefix != "xml") {
        scopes[std::string(prefix)].emplace_back(uri);
        declared.emplace_back(depth, prefix);
        ++declarations;
        cached = nullptr;
      }
    }
  }

  static bool IsDeclaration(const char* name) {
    // Byte by byte, each test stopping at the name's end: "xml:space",
    // on every piece of text of a DOCX, begins alike.
    return name[0] == 'x' && name[1] == 'm' && name[2] == 'l' &&
           name[3] == 'n' && name[4] == 's' &&
           (name[5] == '\0' || name[5] == ':');
  }

  // The namespace URI and local name of an element's name.
  std::pair<std::string_view, std::string_view> ElementName(
      const XML_Char* name) {
    std::string_view prefix;
    std::string_view local;
    if (!SplitName(name, prefix, local)) {
      throw EXmlError("not well-formed (invalid token)");
    }
    if (prefix.empty()) {
      const std::string* uri = Lookup({});
      return {uri != nullptr ? std::string_view(*uri) : std::string_view(),
              local};
    }
    return {Resolve(prefix), local};
  }

  // A start tag's attributes: its namespace declarations taken, the rest
  // into `attributes`.
  void TakeAttributes(const XML_Char** attrs) {
    Declare(attrs);
    for (const XML_Char** a = attrs; *a != nullptr; a += 2) {
      if (IsDeclaration(a[0])) {
        continue;
      }
      std::string_view prefix;
      std::string_view local;
      if (!SplitName(a[0], prefix, local)) {
        throw EXmlError("not well-formed (invalid token)");
      }
      const std::string_view ns =
          prefix.empty() ? std::string_view() : Resolve(prefix);
      attributes.push_back({ns, local, std::string_view(a[1])});
    }
    RefuseDuplicates();
  }

  static void OnStart(void* self, const XML_Char* name,
                      const XML_Char** attrs) {
    auto* impl = static_cast<Impl*>(self);
    impl->Guarded([&] {
      ++impl->depth;
      impl->attributes.clear();
      // Most elements have no attributes, and so nothing to declare or to
      // check.
      if (*attrs != nullptr) {
        impl->TakeAttributes(attrs);
      }
      auto [ns, local] = impl->ElementName(name);
      impl->open.push_back({ns, static_cast<size_t>(local.data() - name),
                            local.size(), impl->declarations});
      impl->handler.StartElement(ns, local, XmlAttributes(impl->attributes));
    });
  }
  static void OnEnd(void* self, const XML_Char* name) {
    auto* impl = static_cast<Impl*>(self);
    impl->Guarded([&] {
      const OpenName& open = impl->open.back();
      if (open.declarations == impl->declarations) {
        impl->handler.EndElement(
            open.ns, std::string_view(name + open.local_at, open.local_size));
      } else {
        auto [ns, local] = impl->ElementName(name);
        impl->handler.EndElement(ns, local);
      }
      impl->open.pop_back();
      impl->Undeclare();
    });
  }
  // Ends the declarations of the element that ends.
  void Undeclare() {
    while (!declared.empty() && declared.back().first == depth) {
      auto scope = scopes.find(declared.back().second);
      scope->second.pop_back();
      if (scope->second.empty()) {
        scopes.erase(scope);
      }
      declared.pop_back();
      cached = nullptr;
    }
    --depth;
  }

  // Expat refuses an attribute named twice; two prefixes of one namespace
  // can still name the same attribute. A tag's few attributes are compared
  // in pairs, many are sorted first.
  void RefuseDuplicates() {
    auto same = [](const XmlAttribute& a, const XmlAttribute& b) {
      return !a.ns.empty() && a.ns == b.ns && a.local == b.local;
    };
    constexpr size_t kFew = 8;
    if (attributes.size() <= kFew) {
      for (size_t i = 1; i < attributes.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
          if (same(attributes[i], attributes[j])) {
            throw EXmlError("duplicate attribute");
          }
        }
      }
      return;
    }
    std::vector<std::pair<std::string_view, std::string_view>> names;
    for (const XmlAttribute& attribute : attributes) {
      if (!attribute.ns.empty()) {
        names.emplace_back(attribute.ns, attribute.local);
      }
    }
    std::sort(names.begin(), names.end());
    if (std::adjacent_find(names.begin(), names.end()) != names.end()) {
      throw EXmlError("duplicate attribute");
    }
  }
  static void OnText(void* self, const XML_Char* text, int length) {
    auto* impl = static_cast<Impl*>(self);
    impl->Guarded([&] {
      impl->handler.Text(std::string_view(text, static_cast<size_t>(length)));
    });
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
  impl_->parser = XML_ParserCreate(nullptr);
  if (impl_->parser == nullptr) {
    throw std::bad_alloc();
  }
  XML_Parser parser = impl_->parser;
  XML_SetUserData(parser, impl_.get());
  XML_SetElementHandler(parser, Impl::OnStart, Impl::OnEnd);
  XML_SetCharacterDataHandler(parser, Impl::OnText);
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
  auto found = impl_->scopes.find(std::string(prefix));
  return found != impl_->scopes.end() ? std::string_view(found->second.back())
                                      : std::string_view();
}

}  // namespace brlform
