// The XML reader on the system's XmlLite, loaded from xmllite.dll at run
// time (there is no import library for it here). XmlLite pulls its input
// from a stream, and does so on a thread of its own here: its stream waits
// for the next piece given to Feed, while Feed waits until the parser has
// used up the piece (or has ended). The two never run at once, so the
// handler is called as if from Feed, and its failures come out of Feed.
// (XmlLite's own way to wait, E_PENDING from the stream, does not resume
// reliably: Wine's never reads on after it.) Document type declarations are
// prohibited.
#include <objidl.h>
#include <windows.h>
#include <xmllite.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "documents/package/xml_reader.h"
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

// The handing over between Feed and the parser's thread.
struct Handover {
  std::mutex mutex;
  std::condition_variable changed;
  std::string bytes;  // given and not yet taken by XmlLite
  size_t taken = 0;
  bool ended = false;      // Finish: no more pieces
  bool abandoned = false;  // the reader goes away: the parser must end
  bool waiting = false;    // the parser waits for the next piece
  bool done = false;       // the parser's thread has ended
};

// The stream XmlLite reads: the pieces given so far, waited for when there
// are none. Lives as long as the reader; the reference count is kept for
// COM's sake only.
class FedStream : public ISequentialStream {
 public:
  explicit FedStream(Handover& handover) : handover_(handover) {}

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
  // The bytes XmlLite has taken so far.
  size_t given() const { return given_; }

  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override { return --references_; }

  HRESULT STDMETHODCALLTYPE Read(void* into, ULONG size, ULONG* got) override {
    Handover& h = handover_;
    std::unique_lock<std::mutex> lock(h.mutex);
    // The first read tells the encoding from the document's start: it gets
    // at least the first tag (or 64 bytes), since Wine's XmlLite fails on a
    // start of fewer than four bytes; later ones get what there is.
    auto enough = [&] {
      const std::string_view left = std::string_view(h.bytes).substr(h.taken);
      return started_ ? !left.empty()
                      : left.size() >= std::min<size_t>(size, 64) ||
                            left.find('>') != std::string_view::npos;
    };
    while (!enough() && !h.ended && !h.abandoned) {
      h.waiting = true;
      h.changed.notify_all();
      h.changed.wait(lock);
    }
    h.waiting = false;
    started_ = true;
    if (got != nullptr) {
      *got = 0;
    }
    if (h.abandoned) {
      return E_ABORT;
    }
    const size_t left = h.bytes.size() - h.taken;
    const ULONG count = static_cast<ULONG>(std::min<size_t>(left, size));
    std::memcpy(into, h.bytes.data() + h.taken, count);
    h.taken += count;
    given_ += count;
    if (h.taken == h.bytes.size()) {
      h.bytes.clear();
      h.taken = 0;
    }
    if (got != nullptr) {
      *got = count;
    }
    return count > 0 || size == 0 ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG*) override {
    return E_NOTIMPL;
  }

 private:
  Handover& handover_;
  bool started_ = false;
  size_t given_ = 0;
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
  Handover handover;
  FedStream stream{handover};
  Utf8Check utf8;
  IXmlReader* reader = nullptr;
  std::thread parser;
  std::exception_ptr failure;  // of the parser's thread, for Feed to throw
  bool stopped = false;
  bool ignore_text = false;  // set before the first piece is fed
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
    if (depth == 0 || ignore_text) {
      return;  // blanks around the root element, or text not wanted
    }
    const WCHAR* text = nullptr;
    UINT length = 0;
    Check(reader->GetValue(&text, &length));
    std::string utf8;
    AppendAsUtf8(text, length, utf8);
    handler.Text(utf8);
  }

  // Gives `piece` (and with `last` the end) to the parser and waits until it
  // wants more or has ended; throws what it failed with.
  void HandOver(std::string_view piece, bool last) {
    Handover& h = handover;
    {
      std::unique_lock<std::mutex> lock(h.mutex);
      if (h.done) {
        return;
      }
      h.bytes.append(piece);
      h.ended = last;
      h.waiting = false;
      if (!parser.joinable()) {
        parser = std::thread([this] { Parse(); });
      }
      h.changed.notify_all();
      h.changed.wait(lock, [&] { return h.done || h.waiting; });
    }
    if (failure) {
      std::rethrow_exception(std::exchange(failure, nullptr));
    }
  }

  // The parser's thread: reads the document to its end, a failure, or Stop.
  void Parse() {
    try {
      Pump();
    } catch (...) {
      failure = std::current_exception();
    }
    std::lock_guard<std::mutex> lock(handover.mutex);
    handover.done = true;
    handover.changed.notify_all();
  }

  void Pump() {
    // Every node takes at least one byte of the document: a parser that
    // gives more nodes than there were bytes goes round in circles (Wine's
    // XmlLite does on a CDATA section cut by its reads), which must not hang
    // the program.
    size_t nodes = 0;
    while (!stopped && !ended) {
      XmlNodeType type = XmlNodeType_None;
      const HRESULT result = reader->Read(&type);
      if (++nodes > stream.given() + 2) {
        throw EXmlError("the system's XML reader does not get on");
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
  if (impl_->parser.joinable()) {
    {
      std::lock_guard<std::mutex> lock(impl_->handover.mutex);
      impl_->handover.abandoned = true;
      impl_->handover.changed.notify_all();
    }
    impl_->parser.join();
  }
  impl_->reader->Release();
}

void XmlReader::Feed(std::string_view piece) {
  if (impl_->stopped) {
    return;
  }
  impl_->utf8.Add(piece);
  impl_->HandOver(piece, false);
}

void XmlReader::Finish() {
  if (impl_->stopped) {
    return;
  }
  impl_->utf8.End();
  impl_->HandOver({}, true);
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

void XmlReader::IgnoreText() {
  impl_->ignore_text = true;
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
