// Fuzz target: the page formatter. The first five bytes choose the layout
// settings across their whole ranges and the input form; the rest is the
// text. Every output is checked against the formatter's promises and against
// the plain layout of the tests (tests/oracle/reference_layout.cc).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "input/input_text.h"
#include "layout/format_stage.h"
#include "layout/layout_settings.h"
#include "layout/page_labels.h"
#include "oracle/ansi_text.h"
#include "oracle/line_list.h"
#include "oracle/page_sink.h"
#include "oracle/reference_layout.h"

namespace {

using brlform::LayoutSettings;

constexpr size_t kSettingsBytes = 5;

int InRange(unsigned value, int lowest, int highest) {
  return lowest + static_cast<int>(value % (highest - lowest + 1));
}

LayoutSettings SettingsFrom(const std::uint8_t* data) {
  LayoutSettings settings;
  settings.CharsPerLine =
      InRange(data[0], brlform::kMinCharsPerLine, brlform::kMaxCharsPerLine);
  settings.LinesPerPage =
      InRange(data[1], brlform::kMinLinesPerPage, brlform::kMaxLinesPerPage);
  settings.Indent = InRange(data[2], brlform::kMinIndent, brlform::kMaxIndent);
  settings.StartNumber =
      InRange(data[3] | (data[4] & 0x7F) << 8, brlform::kMinStartNumber,
              brlform::kMaxStartNumber);
  return settings;
}

// Every unit above U+0020, in order: what the layout must keep.
std::u16string Visible(std::u16string_view text) {
  std::u16string out;
  for (char16_t unit : text) {
    if (unit > u' ') {
      out += unit;
    }
  }
  return out;
}

std::vector<std::u16string_view> Split(std::u16string_view text,
                                       char16_t separator) {
  std::vector<std::u16string_view> parts;
  size_t begin = 0;
  for (size_t end; (end = text.find(separator, begin)) != text.npos;
       begin = end + 1) {
    parts.push_back(text.substr(begin, end - begin));
  }
  parts.push_back(text.substr(begin));
  return parts;
}

// Checks the pages in `lines` (the sink's entries) and answers their
// visible text without the page labels.
std::u16string CheckPages(const brlform::TLineList& lines,
                          const LayoutSettings& settings) {
  // A page's lines are entries, and the form feed that ends a page is
  // followed by the next page's first line in the same entry; with the
  // entries joined by LF the pages are the parts between form feeds.
  std::u16string joined;
  for (size_t i = 0; i < lines.Count(); ++i) {
    FUZZ_CHECK(lines.Line(i).find_first_of(u"\r\n\t\v") ==
               std::u16string_view::npos);
    if (i > 0) {
      joined += u'\n';
    }
    joined += lines.Line(i);
  }
  std::u16string visible;
  if (joined.empty()) {
    return visible;
  }
  std::vector<std::u16string_view> pages = Split(joined, u'\f');
  FUZZ_CHECK(pages.back().empty());  // the last page ends with a form feed
  pages.pop_back();
  std::int32_t number = settings.StartNumber;
  for (std::u16string_view page : pages) {
    std::vector<std::u16string_view> page_lines = Split(page, u'\n');
    FUZZ_CHECK(page_lines.size() == static_cast<size_t>(settings.LinesPerPage));
    for (std::u16string_view& line : page_lines) {
      FUZZ_CHECK(line.size() <= static_cast<size_t>(settings.CharsPerLine));
    }
    if (number > 0) {
      std::u16string label = brlform::BrailleNumber(number++);
      std::u16string_view& last = page_lines.back();
      FUZZ_CHECK(last.ends_with(label));
      // Right-aligned, with two blanks before it.
      FUZZ_CHECK(last.size() == static_cast<size_t>(settings.CharsPerLine));
      FUZZ_CHECK(last.substr(last.size() - label.size() - 2, 2) == u"  ");
      last.remove_suffix(label.size());
    }
    for (std::u16string_view line : page_lines) {
      visible += Visible(line);
    }
  }
  return visible;
}

// Lays out `input` and checks the pages; answers the entries.
brlform::TLineList FormatAndCheck(const brlform::InputText& input,
                                  std::u16string_view text,
                                  const LayoutSettings& settings) {
  brlform::TLineList lines;
  brlform::TLineListSink sink(lines);
  brlform::FormatPages(input, settings, sink);
  std::u16string visible = Visible(text);
  // An input without a paragraph gives no page at all.
  FUZZ_CHECK(visible.empty() == lines.Empty());
  FUZZ_CHECK(CheckPages(lines, settings) == visible);
  // The layout rules as the tests' oracle writes them out plainly; it reads
  // a text the way the loader leaves it, without NUL.
  if (text.find(u'\0') == std::u16string_view::npos) {
    brlform::TLineList paragraphs;
    std::u16string expected;
    if (brlform::testing::ReferenceParagraphs(std::u16string(text),
                                              paragraphs)) {
      expected = brlform::testing::ReferenceLayout(paragraphs, settings);
    }
    std::u16string joined;
    for (size_t i = 0; i < lines.Count(); ++i) {
      joined += (i > 0 ? u"\r\n" : u"");
      joined += lines.Line(i);
    }
    FUZZ_CHECK(joined == expected);
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size < kSettingsBytes) {
    return 0;
  }
  const LayoutSettings settings = SettingsFrom(data);
  FUZZ_CHECK(brlform::LayoutSettingsValid(settings));
  const bool raw_utf16 = (data[4] & 0x80) != 0;
  std::string_view body(reinterpret_cast<const char*>(data) + kSettingsBytes,
                        size - kSettingsBytes);

  if (raw_utf16) {
    // Any UTF-16 units, surrogates and NULs included.
    std::u16string text;
    for (size_t i = 0; i + 1 < body.size(); i += 2) {
      text +=
          static_cast<char16_t>(static_cast<std::uint8_t>(body[i]) |
                                static_cast<std::uint8_t>(body[i + 1]) << 8);
    }
    brlform::InputText input;
    input.SetText(text);
    FormatAndCheck(input, text, settings);
    return 0;
  }

  // ANSI bytes, decoded as the loader decodes them (it refuses a NUL), laid
  // out whole and in pieces cut anywhere, with lines read in parts as lines
  // too long to be held whole are: both must give the same pages.
  std::string ansi(body);
  for (char& byte : ansi) {
    byte = byte == '\0' ? '\x01' : byte;
  }
  std::u16string decoded;
  brlform::AppendAnsiDecoded(ansi, decoded);
  brlform::InputText input;
  input.SetText(decoded);
  brlform::TLineList whole = FormatAndCheck(input, decoded, settings);
  const size_t piece = 1 + (data[4] & 7) * 5;
  const size_t long_line = ((data[4] >> 3) & 7) * 3;
  brlform::TLineList pieces;
  brlform::TLineListSink sink(pieces);
  brlform::FormatInPieces(decoded, settings, sink, piece, long_line);
  FUZZ_CHECK(pieces.Text() == whole.Text());
  return 0;
}
