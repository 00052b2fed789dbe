// The PEF and BRF writers: the formatter's entries become cells, and the
// cells the bytes of the format, gathered in a buffer and written a chunk
// at a time.
#include "layout/braille_file_writer.h"

#include <cstring>
#include <ctime>
#include <memory>
#include <stdexcept>

#include "layout/byte_buffer.h"
#include "layout/page_formatter.h"
#include "system/file_services.h"
#include "text/utf8_encoding.h"

namespace brlform {
namespace {

// A character without a cell, on its way out of the layout.
class NoCellError : public std::runtime_error {
 public:
  explicit NoCellError(const CellFault& fault)
      : std::runtime_error("character without a Braille cell"), fault(fault) {}
  CellFault fault;
};

// The formatter's sink: finds each character's cell and counts pages and
// lines; the encoder makes the format's bytes of cells, line ends (between
// two entries) and page ends (form feeds).
template <typename Encoder>
class CellSink {
 public:
  CellSink(Encoder& encoder, BrailleCode code)
      : encoder_(encoder), index_(CellIndex(code)) {}

  void NewEntry() {
    if (started_) {
      encoder_.LineEnd();
      ++line_;
    }
    started_ = true;
  }
  void Spaces(size_t count) { encoder_.Blanks(count); }
  void Text(std::u16string_view text) {
    char* out = encoder_.Reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
      const char16_t c = text[i];
      const int cell = c < 128 ? index_[c] : kNoCell;
      if (cell < 0) {
        encoder_.Commit(out);
        if (c != u'\f') {
          Fail(text, i);
        }
        encoder_.PageEnd();
        ++page_;
        line_ = 1;
        out = encoder_.Reserve(text.size() - i);
        continue;
      }
      out = encoder_.Cell(out, static_cast<BrailleCell>(cell));
    }
    encoder_.Commit(out);
  }

 private:
  [[noreturn]] void Fail(std::u16string_view text, size_t at) const {
    CellFault fault;
    fault.Found = true;
    fault.Page = page_;
    fault.Line = line_;
    char32_t c = text[at];
    if ((c & 0xFC00) == 0xD800 && at + 1 < text.size() &&
        (text[at + 1] & 0xFC00) == 0xDC00) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[at + 1] - 0xDC00);
    }
    fault.Character = c;
    throw NoCellError(fault);
  }

  Encoder& encoder_;
  const signed char* index_;
  bool started_ = false;
  int page_ = 1;
  int line_ = 1;
};

// BRF: the .brl layout, each cell as its North American Braille ASCII
// character.
class BrfEncoder {
 public:
  explicit BrfEncoder(ByteBuffer& out) : out_(out) {}

  char* Reserve(size_t cells) { return out_.Reserve(cells); }
  void Commit(char* end) { out_.Commit(end); }
  char* Cell(char* out, BrailleCell cell) {
    *out = CharOfCell(BrailleCode::kNorthAmerican, cell);
    return out + 1;
  }
  void Blanks(size_t count) { Commit(std::fill_n(Reserve(count), count, ' ')); }
  void LineEnd() { out_.Append("\r\n"); }
  void PageEnd() { out_.Append("\f"); }

 private:
  ByteBuffer& out_;
};

// Bytes of one cell in UTF-8: U+2800 + cell.
constexpr size_t kCellBytes = 3;
// Room for the tags that may open a row before its first cell.
constexpr size_t kTagRoom = 16;

// PEF: a page for each form feed, a row for each line. Keeps a hash of the
// cells, line ends and page ends, the identifier of the output.
class PefEncoder {
 public:
  explicit PefEncoder(ByteBuffer& out) : out_(out) {}

  char* Reserve(size_t cells) {
    return out_.Reserve(cells * kCellBytes + kTagRoom);
  }
  void Commit(char* end) { out_.Commit(end); }
  char* Cell(char* out, BrailleCell cell) {
    if (!row_open_) {
      out = OpenRow(out);
    }
    Hash(cell);
    out[0] = '\xE2';
    out[1] = '\xA0';
    out[2] = static_cast<char>(0x80 | cell);
    return out + kCellBytes;
  }
  void Blanks(size_t count) {
    while (count > 0) {
      const size_t part = std::min<size_t>(count, 1024);
      char* out = Reserve(part);
      for (size_t i = 0; i < part; ++i) {
        out = Cell(out, 0);
      }
      Commit(out);
      count -= part;
    }
  }
  void LineEnd() {
    Hash(0x40);
    EndRow();
  }
  void PageEnd() {
    Hash(0x41);
    EndRow();
    out_.Append("</page>\n");
    page_open_ = false;
    any_page_ = true;
  }
  // Ends an open page; writes an empty one when there was none, as a
  // section holds one at least.
  void Finish() {
    if (page_open_) {
      EndRow();
      out_.Append("</page>\n");
    } else if (!any_page_) {
      out_.Append("<page/>\n");
    }
  }
  std::uint64_t HashValue() const { return hash_; }

 private:
  void Hash(unsigned value) {
    hash_ = (hash_ ^ value) * 0x100000001B3ull;  // FNV-1a
  }
  char* OpenRow(char* out) {
    if (!page_open_) {
      out = Put(out, "<page>\n");
      page_open_ = true;
    }
    row_open_ = true;
    return Put(out, "<row>");
  }
  void EndRow() {
    if (row_open_) {
      out_.Append("</row>\n");
      row_open_ = false;
      return;
    }
    char* out = out_.Reserve(kTagRoom);
    if (!page_open_) {
      out = Put(out, "<page>\n");
      page_open_ = true;
    }
    Commit(Put(out, "<row/>\n"));
  }
  static char* Put(char* out, std::string_view text) {
    return std::copy(text.begin(), text.end(), out);
  }

  ByteBuffer& out_;
  bool page_open_ = false;
  bool row_open_ = false;
  bool any_page_ = false;
  std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

std::string XmlText(std::u16string_view text) {
  std::string escaped;
  for (char c : EncodeUtf8(text)) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      default:
        // Control characters are no XML characters; a tab stays.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') {
          escaped += c;
        }
    }
  }
  return escaped;
}

std::string HexDigits(std::uint64_t value) {
  std::string digits(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4) {
    digits[static_cast<size_t>(i)] = "0123456789abcdef"[value & 15];
  }
  return digits;
}

std::string Decimal(int value) {
  return std::to_string(value);
}

constexpr std::string_view kIdentifierPrefix = "brlform-";

// Writes the PEF. `known_hash` is the identifier's hash when a pass before
// has computed it; otherwise a placeholder stands in the file until the
// end, when the hash of what was written takes its place.
std::uint64_t WritePef(const TFormatJob& job, const LayoutSettings& layout,
                       const BrailleFileSettings& settings, OutputFile* file,
                       const std::uint64_t* known_hash) {
  ByteBuffer out(file);
  out.Append(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<pef version=\"2008-1\" xmlns=\"http://www.daisy.org/ns/2008/pef\">\n"
      "<head>\n"
      "<meta xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
      "<dc:format>application/x-pef+xml</dc:format>\n"
      "<dc:identifier>");
  out.Append(kIdentifierPrefix);
  const std::uint64_t identifier_at = out.Offset();
  out.Append(HexDigits(known_hash != nullptr ? *known_hash : 0));
  out.Append("</dc:identifier>\n<dc:title>" + XmlText(settings.Title) +
             "</dc:title>\n<dc:date>" + XmlText(settings.Date) +
             "</dc:date>\n");
  if (!settings.Language.empty()) {
    out.Append("<dc:language>" + XmlText(settings.Language) +
               "</dc:language>\n");
  }
  out.Append("</meta>\n</head>\n<body>\n<volume cols=\"" +
             Decimal(layout.CharsPerLine) + "\" rows=\"" +
             Decimal(layout.LinesPerPage) +
             "\" rowgap=\"0\" duplex=\"false\">\n<section>\n");
  PefEncoder encoder(out);
  CellSink<PefEncoder> sink(encoder, settings.Code);
  FormatPagesTo(job.Input, layout, sink, settings.Translation);
  encoder.Finish();
  out.Append("</section>\n</volume>\n</body>\n</pef>\n");
  out.Flush();
  // The shape of the pages belongs to the content as well.
  const std::uint64_t hash = encoder.HashValue() ^
                             (std::uint64_t(layout.CharsPerLine) << 8) ^
                             std::uint64_t(layout.LinesPerPage);
  if (file != nullptr && known_hash == nullptr) {
    file->Rewrite(identifier_at, HexDigits(hash));
  }
  return hash;
}

void WriteBrf(const TFormatJob& job, const LayoutSettings& layout,
              const BrailleFileSettings& settings, OutputFile& file) {
  ByteBuffer out(&file);
  BrfEncoder encoder(out);
  CellSink<BrfEncoder> sink(encoder, settings.Code);
  FormatPagesTo(job.Input, layout, sink, settings.Translation);
  out.Flush();
}

}  // namespace

OutputFormat OutputFormatOf(std::u16string_view out_file) {
  if (out_file.size() < 4) {
    return OutputFormat::kBrl;
  }
  std::u16string extension(out_file.substr(out_file.size() - 4));
  for (char16_t& c : extension) {
    if (c >= u'A' && c <= u'Z') {
      c = static_cast<char16_t>(c - u'A' + u'a');
    }
  }
  return extension == u".pef"   ? OutputFormat::kPef
         : extension == u".brf" ? OutputFormat::kBrf
                                : OutputFormat::kBrl;
}

bool SaveBrailleFile(const TFormatJob& job, const LayoutSettings& layout,
                     const BrailleFileSettings& settings,
                     std::u16string_view in_file, std::u16string_view out_file,
                     CellFault& fault,
                     std::unique_ptr<OutputFile>* unclosed) {
  fault = CellFault{};
  if (!LayoutSettingsValid(layout)) {
    return false;
  }
  try {
    auto owned =
        std::make_unique<OutputFile>(out_file, in_file, unclosed != nullptr);
    OutputFile& file = *owned;
    if (settings.Format == OutputFormat::kBrf) {
      WriteBrf(job, layout, settings, file);
    } else if (file.WritesInPlace()) {
      // A device or a pipe cannot be written twice: the identifier comes
      // from a pass of its own before the file is written.
      const std::uint64_t hash =
          WritePef(job, layout, settings, nullptr, nullptr);
      if (settings.Translation != nullptr) {
        settings.Translation->ForgetUnruled();  // counted again below
      }
      WritePef(job, layout, settings, &file, &hash);
    } else {
      WritePef(job, layout, settings, &file, nullptr);
    }
    if (unclosed != nullptr) {
      *unclosed = std::move(owned);
    } else {
      file.Close();
    }
    return true;
  } catch (const NoCellError& error) {
    fault = error.fault;
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

std::u16string CellFaultMessage(const CellFault& fault, BrailleCode code) {
  std::u16string character;
  if (fault.Character >= 0x10000) {
    character +=
        static_cast<char16_t>(0xD800 + ((fault.Character - 0x10000) >> 10));
    character +=
        static_cast<char16_t>(0xDC00 + ((fault.Character - 0x10000) & 0x3FF));
  } else if (fault.Character >= 0x20 && fault.Character != 0x7F) {
    character += static_cast<char16_t>(fault.Character);
  }
  std::u16string number;
  for (char32_t value = fault.Character; value > 0 || number.size() < 4;
       value >>= 4) {
    number.insert(number.begin(), u"0123456789ABCDEF"[value & 15]);
  }
  auto decimal = [](int value) {
    std::u16string digits;
    for (char c : std::to_string(value)) {
      digits += static_cast<char16_t>(c);
    }
    return digits;
  };
  return u"Das Zeichen \"" + character + u"\" (U+" + number + u") auf Seite " +
         decimal(fault.Page) + u", Zeile " + decimal(fault.Line) +
         u" hat keine Braillezelle im Braillecode /C:" +
         std::u16string(CodeName(code)) + u"!";
}

std::u16string TodayText() {
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  char text[16] = "1970-01-01";
  if (local != nullptr) {
    std::strftime(text, sizeof text, "%Y-%m-%d", local);
  }
  return std::u16string(text, text + std::strlen(text));
}

}  // namespace brlform
