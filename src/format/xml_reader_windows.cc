// The XML reader on the system's XmlLite, loaded from xmllite.dll at run
// time (there is no import library for it here). XmlLite pulls its input
// from a stream; the pieces given to Feed wait in that stream, which answers
// E_PENDING when it runs dry, so that reading stops there and goes on with
// the next piece. Document type declarations are prohibited.
#include <objidl.h>
#include <windows.h>
#include <xmllite.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "format/xml_reader.h"
#include "text/utf8.h"
#include "text/utf8_decoding.h"

namespace brlform {
namespace {

constexpr std::u16string_view kXmlnsUri = u"http://www.w3.org/2000/xmlns/";

using CreateXmlReaderFunction = HRESULT(WINAPI*)(REFIID, void**, IMalloc*);

// CreateXmlReader of xmllite.dll, looked up once; nullptr when the system
// has none.
CreateXmlReaderFunction CreateXmlReaderOfSystem() {
  static const CreateXmlReaderFunction create = [] {
    HMODULE module = LoadLibraryW(L"xmllite.dll");
    if (module == nullptr) {
      return CreateXmlReaderFunction{nullptr};
    }
    return reinterpret_cast<CreateXmlReaderFunction>(
        reinterpret_cast<void*>(GetProcAddress(module, "CreateXmlReader")));
  }();
  return create;
}

// Appends UTF-16 (well-formed: XmlLite made it) as UTF-8.
void AppendAsUtf8(const WCHAR* text, UINT length, std::string& out) {
  for (UINT i = 0; i < length; ++i) {
    char32_t cp = static_cast<char16_t>(text[i]);
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < length) {
      const char32_t low = static_cast<char16_t>(text[i + 1]);
      if (low >= 0xDC00 && low < 0xE000) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      }
    }
    AppendUtf8(cp, out);
  }
}

std::u16string_view View(const WCHAR* text, UINT length) {
  return {reinterpret_cast<const char16_t*>(text), length};
}

// The pieces given so far and not yet taken by XmlLite. Lives as long as
// the reader that holds it; the reference count is kept for COM's sake only.
class FedStream : public ISequentialStream {
 public:
  void Add(std::string_view piece) {
    if (taken_ > 0 && taken_ >= bytes_.size() / 2) {
      bytes_.erase(0, taken_);
      taken_ = 0;
    }
    bytes_.append(piece);
  }
  void End() { ended_ = true; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (IsEqualIID(iid, __uuidof(IUnknown)) ||
        IsEqualIID(iid, __uuidof(ISequentialStream))) {
      *out = static_cast<ISequentialStream*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override { return --references_; }

  HRESULT STDMETHODCALLTYPE Read(void* into, ULONG size, ULONG* got) override {
    const size_t left = bytes_.size() - taken_;
    const ULONG count = static_cast<ULONG>(std::min<size_t>(left, size));
    std::memcpy(into, bytes_.data() + taken_, count);
    taken_ += count;
    if (got != nullptr) {
      *got = count;
    }
    if (count > 0 || size == 0) {
      return S_OK;
    }
    return ended_ ? S_FALSE : E_PENDING;
  }
  HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG*) override {
    return E_NOTIMPL;
  }

 private:
  std::string bytes_;
  size_t taken_ = 0;
  bool ended_ = false;
  ULONG references_ = 1;
};

// Checks that a document in UTF-8 is strict UTF-8 throughout, whatever the
// parser beneath makes of broken bytes. A document that names another
// encoding, or begins with a UTF-16 byte-order mark, is left to the parser.
class Utf8Check {
 public:
  void Add(std::string_view piece) {
    if (skip_) {
      return;
    }
    held_.append(piece);
    if (!decided_ && !Decide(false)) {
      return;
    }
    if (skip_) {
      held_.clear();
      return;
    }
    // The last sequence may go on in the next piece: it waits there.
    size_t cut = held_.size();
    for (size_t back = 1; back <= 3 && back <= held_.size(); ++back) {
      const auto byte = static_cast<unsigned char>(held_[held_.size() - back]);
      if (byte >= 0xC0) {
        const size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        if (length > back) {
          cut = held_.size() - back;
        }
        break;
      }
      if (byte < 0x80) {
        break;
      }
    }
    if (!IsWellFormedUtf8(std::string_view(held_).substr(0, cut))) {
      throw EXmlError("the XML is no well-formed UTF-8");
    }
    held_.erase(0, cut);
  }
  void End() {
    if (!decided_) {
      Decide(true);
    }
    if (!skip_ && !IsWellFormedUtf8(held_)) {
      throw EXmlError("the XML is no well-formed UTF-8");
    }
  }

 private:
  // Tells from the start held so far whether the document is UTF-8; false
  // while that start is too short to tell.
  bool Decide(bool at_end) {
    std::string_view start = held_;
    if (start.size() >= 2 && ((start[0] == '\xFF' && start[1] == '\xFE') ||
                              (start[0] == '\xFE' && start[1] == '\xFF'))) {
      return Decided(true);
    }
    if (start.substr(0, 3) == "\xEF\xBB\xBF") {
      start.remove_prefix(3);
    }
    constexpr std::string_view kDeclaration = "<?xml";
    if (start.size() < kDeclaration.size() &&
        kDeclaration.substr(0, start.size()) == start && !at_end) {
      return false;
    }
    if (start.substr(0, kDeclaration.size()) != kDeclaration) {
      return Decided(false);
    }
    const size_t close = start.find("?>");
    if (close == std::string_view::npos) {
      return start.size() > 1024 || at_end ? Decided(false) : false;
    }
    const std::string_view declaration = start.substr(0, close);
    const size_t at = declaration.find("encoding");
    if (at == std::string_view::npos) {
      return Decided(false);
    }
    const size_t quote = declaration.find_first_of("\"'", at);
    if (quote == std::string_view::npos) {
      return Decided(false);
    }
    const size_t end = declaration.find(declaration[quote], quote + 1);
    std::string name(declaration.substr(quote + 1, end - quote - 1));
    for (char& c : name) {
      c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return Decided(name != "utf-8" && name != "utf8");
  }
  bool Decided(bool other_encoding) {
    decided_ = true;
    skip_ = other_encoding;
    return true;
  }

  std::string held_;
  bool decided_ = false;
  bool skip_ = false;
};

std::string ErrorText(HRESULT result) {
  char code[16];
  std::snprintf(code, sizeof code, "%08lX", static_cast<unsigned long>(result));
  switch (static_cast<unsigned long>(result)) {
    case WC_E_DTDPROHIBITED:
      return "the XML holds a document type declaration";
    case MX_E_INPUTEND:
      return "the XML ends too early";
    default:
      return std::string("the XML is not well-formed (XmlLite error ") + code +
             ")";
  }
}

}  // namespace

struct XmlReader::Impl {
  XmlHandler& handler;
  FedStream stream;
  Utf8Check utf8;
  IXmlReader* reader = nullptr;
  bool stopped = false;
  bool ended = false;  // XmlLite met the end of the document
  bool root_seen = false;
  size_t depth = 0;
  // The names and values of the element at hand, in UTF-8.
  std::string ns_text, local_text;
  std::vector<std::string> attribute_texts;
  std::vector<XmlAttribute> attributes;
  // Prefixes declared, with the depth of the element that declared them.
  struct Declaration {
    std::string prefix, uri;
    size_t depth;
  };
  std::vector<Declaration> namespaces;

  explicit Impl(XmlHandler& h) : handler(h) {}

  void Check(HRESULT result) {
    if (FAILED(result)) {
      throw EXmlError(ErrorText(result));
    }
  }

  std::string Utf8Of(HRESULT (STDMETHODCALLTYPE IXmlReader::*get)(const WCHAR**,
                                                                  UINT*)) {
    const WCHAR* text = nullptr;
    UINT length = 0;
    Check((reader->*get)(&text, &length));
    std::string out;
    AppendAsUtf8(text, length, out);
    return out;
  }

  void OnStart() {
    if (depth == 0 && root_seen) {
      throw EXmlError("the XML has more than one root element");
    }
    root_seen = true;
    ++depth;
    const bool empty = reader->IsEmptyElement();
    ns_text = Utf8Of(&IXmlReader::GetNamespaceUri);
    local_text = Utf8Of(&IXmlReader::GetLocalName);
    attribute_texts.clear();
    for (HRESULT at = reader->MoveToFirstAttribute(); at == S_OK;
         at = reader->MoveToNextAttribute()) {
      Check(at);
      const WCHAR* uri = nullptr;
      UINT uri_length = 0;
      Check(reader->GetNamespaceUri(&uri, &uri_length));
      std::string local = Utf8Of(&IXmlReader::GetLocalName);
      std::string value = Utf8Of(&IXmlReader::GetValue);
      if (View(uri, uri_length) == kXmlnsUri) {
        namespaces.push_back(
            {local == "xmlns" ? std::string() : local, value, depth});
        continue;
      }
      std::string ns;
      AppendAsUtf8(uri, uri_length, ns);
      attribute_texts.push_back(std::move(ns));
      attribute_texts.push_back(std::move(local));
      attribute_texts.push_back(std::move(value));
    }
    Check(reader->MoveToElement());
    attributes.clear();
    for (size_t i = 0; i < attribute_texts.size(); i += 3) {
      attributes.push_back(
          {attribute_texts[i], attribute_texts[i + 1], attribute_texts[i + 2]});
    }
    handler.StartElement(ns_text, local_text, XmlAttributes(attributes));
    if (empty && !stopped) {
      handler.EndElement(ns_text, local_text);
      Close();
    }
  }

  void OnEnd() {
    ns_text = Utf8Of(&IXmlReader::GetNamespaceUri);
    local_text = Utf8Of(&IXmlReader::GetLocalName);
    handler.EndElement(ns_text, local_text);
    Close();
  }

  // The element at `depth` has ended: its prefixes go out of scope.
  void Close() {
    while (!namespaces.empty() && namespaces.back().depth == depth) {
      namespaces.pop_back();
    }
    --depth;
  }

  void OnText() {
    if (depth == 0) {
      return;  // blanks around the root element
    }
    const WCHAR* text = nullptr;
    UINT length = 0;
    Check(reader->GetValue(&text, &length));
    std::string utf8;
    AppendAsUtf8(text, length, utf8);
    handler.Text(utf8);
  }

  // Reads the nodes that the bytes so far complete.
  void Pump() {
    while (!stopped && !ended) {
      XmlNodeType type = XmlNodeType_None;
      const HRESULT result = reader->Read(&type);
      if (result == E_PENDING) {
        return;
      }
      if (result == S_FALSE) {
        ended = true;
        return;
      }
      Check(result);
      switch (type) {
        case XmlNodeType_Element:
          OnStart();
          break;
        case XmlNodeType_EndElement:
          OnEnd();
          break;
        case XmlNodeType_Text:
        case XmlNodeType_CDATA:
        case XmlNodeType_Whitespace:
          OnText();
          break;
        case XmlNodeType_DocumentType:
          throw EXmlError("the XML holds a document type declaration");
        default:
          break;
      }
    }
  }
};

XmlReader::XmlReader(XmlHandler& handler)
    : impl_(std::make_unique<Impl>(handler)) {
  const CreateXmlReaderFunction create = CreateXmlReaderOfSystem();
  if (create == nullptr) {
    throw EXmlError("the system has no XML reader (xmllite.dll)");
  }
  void* made = nullptr;
  if (FAILED(create(__uuidof(IXmlReader), &made, nullptr))) {
    throw EXmlError("the system's XML reader cannot be started");
  }
  impl_->reader = static_cast<IXmlReader*>(made);
  IXmlReader* reader = impl_->reader;
  // No DTD: no entity is expanded and no other file read. Any depth of
  // nesting (XmlLite stops at 256 levels by default).
  if (FAILED(reader->SetProperty(XmlReaderProperty_DtdProcessing,
                                 DtdProcessing_Prohibit)) ||
      FAILED(reader->SetProperty(XmlReaderProperty_MaxElementDepth, 0)) ||
      FAILED(reader->SetProperty(XmlReaderProperty_XmlResolver, 0)) ||
      FAILED(reader->SetInput(&impl_->stream))) {
    reader->Release();
    throw EXmlError("the system's XML reader cannot be set up");
  }
}

XmlReader::~XmlReader() {
  impl_->reader->Release();
}

void XmlReader::Feed(std::string_view piece) {
  if (impl_->stopped) {
    return;
  }
  impl_->utf8.Add(piece);
  impl_->stream.Add(piece);
  impl_->Pump();
}

void XmlReader::Finish() {
  if (impl_->stopped) {
    return;
  }
  impl_->utf8.End();
  impl_->stream.End();
  impl_->Pump();
  if (impl_->stopped) {
    return;
  }
  if (!impl_->ended || !impl_->root_seen || impl_->depth != 0) {
    throw EXmlError("the XML ends too early");
  }
}

void XmlReader::Stop() {
  impl_->stopped = true;
}

bool XmlReader::stopped() const {
  return impl_->stopped;
}

std::string_view XmlReader::NamespaceOf(std::string_view prefix) const {
  for (auto it = impl_->namespaces.rbegin(); it != impl_->namespaces.rend();
       ++it) {
    if (it->prefix == prefix) {
      return it->uri;
    }
  }
  return {};
}

}  // namespace brlform
