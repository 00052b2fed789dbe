// Reading .brl, .brf and .pef files into pages.
#include "layout/braille_pages.h"

#include <array>
#include <memory>

#include "documents/package/xml_reader.h"
#include "system/code_page.h"
#include "system/file_services.h"
#include "text/utf8.h"

namespace brlform {
namespace {

// Reads PEF, BRF and .brl files into pages that it hands to a PageVisitor one at a time. A PEF
// goes through an XmlReader whose callbacks PefHandler turns into rows, pages, the volume's size
// and structure faults. The two text formats go byte by byte through BrailleTextReader. In both, a
// line holds a cell as its number from 0 up, and a character without a cell as -1 minus its code,
// so the sign tells them apart.
constexpr std::string_view kPefNamespace = "http://www.daisy.org/ns/2008/pef";
constexpr std::string_view kDcNamespace = "http://purl.org/dc/elements/1.1/";

// Only `a` is folded to lower case, so `b` must already be lower case, as the extensions passed to
// it are.
bool SameIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i] >= u'A' && a[i] <= u'Z' ? a[i] + 32 : a[i];
    if (x != b[i]) {
      return false;
    }
  }
  return true;
}

// A whole number of digits only, or -1.
int NumberOf(std::string_view text) {
  // Six digits at most keeps the value far below INT_MAX; a leading zero is taken, so "007" gives
  // 7.
  if (text.empty() || text.size() > 6) {
    return -1;
  }
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') {
      return -1;
    }
    value = value * 10 + (c - '0');
  }
  return value;
}

// The PEF's elements as the pages need them; everything else is passed by.
class PefHandler : public XmlHandler {
 public:
  explicit PefHandler(PageVisitor& visitor) : visitor_(visitor) {}

  // depth_ counts open elements so that only the outermost element is checked as the root.
  void StartElement(std::string_view ns, std::string_view local,
                    const XmlAttributes& attributes) override {
    ++depth_;
    if (depth_ == 1) {
      StartRoot(ns, local, attributes);
      return;
    }
    // Dublin Core elements are told apart before the namespace test below, which passes every
    // other foreign element by.
    if (ns == kDcNamespace) {
      if (local == "format") {
        in_format_ = true;
        format_.clear();
      } else if (local == "identifier") {
        has_identifier_ = true;
      }
      return;
    }
    if (ns != kPefNamespace) {
      return;
    }
    if (local == "meta") {
      has_meta_ = true;
    } else if (local == "volume") {
      StartVolume(attributes);
    } else if (local == "page") {
      // The same page_ is reused: its lines are cleared at each page start and handed to the
      // visitor at the page's end.
      page_.Lines.clear();
      in_row_ = false;  // a page inside a row (a broken file) starts afresh
      ++page_number_;
    } else if (local == "row") {
      page_.Lines.emplace_back();
      in_row_ = true;
    }
  }

  void EndElement(std::string_view ns, std::string_view local) override {
    --depth_;
    if (ns == kDcNamespace && local == "format") {
      in_format_ = false;
      if (format_ != "application/x-pef+xml") {
        Fault(0, u"dc:format ist nicht \"application/x-pef+xml\"");
      }
    } else if (ns == kPefNamespace && local == "row") {
      in_row_ = false;
    } else if (ns == kPefNamespace && local == "page") {
      visitor_.Page(page_);
    } else if (ns == kPefNamespace && local == "head") {
      if (!has_meta_) {
        Fault(0, u"head enthält kein meta");
      }
      // saw_format_ is set only by text inside dc:format, so an empty dc:format also counts as
      // missing.
      if (!saw_format_) {
        Fault(0, u"dc:format fehlt");
      }
      if (!has_identifier_) {
        Fault(0, u"dc:identifier fehlt");
      }
    }
  }

  // Text can come in several calls for one element, so dc:format's text is gathered and checked
  // only at its end.
  void Text(std::string_view utf8) override {
    if (in_format_) {
      saw_format_ = true;
      format_ += utf8;
      return;
    }
    if (!in_row_ || page_.Lines.empty()) {
      return;
    }
    // The XML reader has checked that the text is well-formed UTF-8; a
    // sequence that were not would end the row's text.
    for (size_t i = 0; i < utf8.size();) {
      char32_t cp;
      const size_t length = Utf8Sequence(utf8, i, cp);
      if (length == 0) {
        break;
      }
      i += length;
      // A Unicode Braille pattern gives its offset, 0 to 255; anything else is stored negated, for
      // example 'A' (0x41) as -66.
      if (cp >= 0x2800 && cp <= 0x28FF) {
        page_.Lines.back().push_back(static_cast<std::int32_t>(cp - 0x2800));
      } else {
        page_.Lines.back().push_back(-1 - static_cast<std::int32_t>(cp));
      }
    }
  }

 private:
  void StartRoot(std::string_view ns, std::string_view local,
                 const XmlAttributes& attributes) {
    if (ns != kPefNamespace || local != "pef") {
      Fault(0, u"Das Wurzelelement ist nicht pef im Namensraum der PEF");
    } else if (attributes.Value("", "version") != "2008-1") {
      Fault(0, u"pef hat nicht die Version 2008-1");
    }
  }
  void StartVolume(const XmlAttributes& attributes) {
    const int cols = NumberOf(attributes.Value("", "cols"));
    const int rows = NumberOf(attributes.Value("", "rows"));
    const int rowgap = NumberOf(attributes.Value("", "rowgap"));
    const std::string_view duplex = attributes.Value("", "duplex");
    // A missing attribute gives -1 from NumberOf, which fails the check; the fault is counted
    // against the page after those seen so far.
    if (cols < 1 || rows < 1 || rowgap < 0 ||
        (duplex != "true" && duplex != "false")) {
      Fault(
          page_number_ + 1,
          u"volume braucht cols, rows, rowgap und duplex mit gültigen Werten");
    }
    // The visitor gets the size even after a fault, possibly with -1 values.
    visitor_.Volume(cols, rows);
  }
  void Fault(int page, std::u16string text) {
    visitor_.Fault(StructureFault{page, std::move(text)});
  }

  PageVisitor& visitor_;
  BraillePage page_;
  int depth_ = 0;
  int page_number_ = 0;
  bool in_row_ = false;
  bool in_format_ = false;
  bool saw_format_ = false;
  bool has_meta_ = false;
  bool has_identifier_ = false;
  std::string format_;
};

constexpr size_t kPieceBytes = size_t{1} << 16;

// Hands `reader` the file's bytes a piece at a time, then its end.
template <typename Reader>
void FeedFile(InputFile& file, Reader& reader) {
  std::unique_ptr<char[]> piece(new char[kPieceBytes]);
  for (;;) {
    // A read of zero bytes ends the file; Finish then flushes whatever the reader still holds.
    const size_t count = file.Read(piece.get(), kPieceBytes);
    if (count == 0) {
      break;
    }
    reader.Feed(std::string_view(piece.get(), count));
  }
  reader.Finish();
}

}  // namespace

BrailleFileKind BrailleFileKindOf(std::u16string_view path) {
  const std::u16string_view extension =
      path.size() >= 4 ? path.substr(path.size() - 4) : std::u16string_view();
  return SameIgnoringCase(extension, u".pef")   ? BrailleFileKind::kPef
         : SameIgnoringCase(extension, u".brf") ? BrailleFileKind::kBrf
                                                : BrailleFileKind::kBrl;
}

BrailleTextReader::BrailleTextReader(BrailleCode code, bool ansi,
                                     PageVisitor& visitor)
    : index_(CellIndex(code)), ansi_(ansi), visitor_(visitor) {}

void BrailleTextReader::Feed(std::string_view bytes) {
  const std::array<char16_t, 256>& ansi_table = AnsiDecodeTable();
  for (const char byte : bytes) {
    const unsigned char b = static_cast<unsigned char>(byte);
    // after_cr_ lasts from one Feed call to the next, so a CR and LF split between two pieces
    // still make one line end.
    if (after_cr_) {
      after_cr_ = false;
      if (b == '\n') {
        EndLine();
        continue;
      }
      // A CR not followed by LF stays in the line as -1 - 13, that is -14.
      page_.Lines.back().push_back(-1 - '\r');  // a CR alone
    }
    if (page_.Lines.empty()) {
      page_.Lines.emplace_back();
    }
    if (b == '\r') {
      after_cr_ = true;
    } else if (b == '\n') {
      EndLine();
    } else if (b == '\f') {
      page_.FormFeed = true;
      visitor_.Page(page_);
      page_.Lines.clear();
    } else {
      // Without ANSI decoding a byte is its own code, so a byte of 128 or more never has a cell.
      const char16_t c = ansi_ ? ansi_table[b] : char16_t{b};
      const int cell = c < 128 ? index_[c] : kNoCell;
      page_.Lines.back().push_back(
          cell >= 0 ? cell : -1 - static_cast<std::int32_t>(c));
    }
  }
}

// The new line follows at once, so a file ending in a line break leaves an empty last line in its
// page.
void BrailleTextReader::EndLine() {
  page_.Lines.emplace_back();
}

void BrailleTextReader::Finish() {
  if (after_cr_) {
    after_cr_ = false;
    page_.Lines.back().push_back(-1 - '\r');
  }
  // A file ending in a form feed adds no further empty page, since the lines were cleared there.
  if (!page_.Lines.empty()) {
    page_.FormFeed = false;
    visitor_.Page(page_);
    page_.Lines.clear();
  }
}

void ReadBrailleFile(std::u16string_view path, BrailleFileKind kind,
                     BrailleCode brl_code, PageVisitor& visitor) {
  InputFile file(path);
  if (kind == BrailleFileKind::kPef) {
    PefHandler handler(visitor);
    XmlReader reader(handler);
    FeedFile(file, reader);
    return;
  }
  const bool brl = kind == BrailleFileKind::kBrl;
  // BRF is always North American Braille ASCII without ANSI decoding; only .brl takes the given
  // code and the ANSI table.
  BrailleTextReader reader(brl ? brl_code : BrailleCode::kNorthAmerican, brl,
                           visitor);
  FeedFile(file, reader);
}

}  // namespace brlform
