// The load stage on real files.
#include "format/input_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "format/line_breaking.h"
#include "format/page_sink.h"
#include "format/paragraphs.h"
#include "format/rtf_reader.h"
#include "system/code_page.h"
#include "test_util.h"

namespace brlform {
namespace {

struct Loaded {
  bool ok;
  bool input_empty;
  std::vector<std::string> lines;
};

Loaded Load(const testing::ScopedTempDir& dir, const std::string& bytes) {
  testing::WriteFile(dir.File("in.txt"), bytes);
  TFormatJob job;
  Loaded loaded{
      LoadInput(job, testing::U16(dir.File("in.txt"))), job.InputEmpty, {}};
  if (loaded.ok) {
    TLineList lines;
    TLineListSink sink(lines);
    auto add = [&](auto line) {
      sink.NewEntry();
      sink.Text(line);
    };
    TParagraphState state;
    auto read = [&](auto piece, bool last) {
      ForEachParagraph(piece, state, last, add, [&](size_t count) {
        for (; count > 0; --count) {
          add(decltype(piece)());
        }
      });
    };
    job.Input.ForEachPiece(read, read);
    for (size_t i = 0; i < lines.Count(); ++i) {
      loaded.lines.push_back(testing::U8(lines.Line(i)));
    }
  }
  return loaded;
}

TEST(InputLoader, TextFiles) {
  struct Case {
    const char* name;
    std::string bytes;
    bool ok;
    bool input_empty;
    std::vector<std::string> lines;
  } cases[] = {
      {"empty file", "", false, true, {}},
      {"blanks and line ends", " \t\r\n\r\n  \n", false, true, {}},
      {"trimmed paragraph",
       "\r\n\r\n\r\n  Hallo  \r\n\r\n",
       true,
       false,
       {"Hallo"}},
      {"line ends of every kind",
       "a\rb\nc\r\nd\n\re",
       true,
       false,
       {"a", "b", "c", "d", "", "e"}},
      {"ANSI umlauts",
       "M\xFC"
       "de F\xFC\xDF"
       "e",
       true,
       false,
       {"Müde Füße"}},
      {"UTF-8 with mark",
       "\xEF\xBB\xBF\xE2\x80\x9EZitat\xE2\x80\x9C",
       true,
       false,
       {"„Zitat“"}},
      {"UTF-8 mark, malformed",
       "\xEF\xBB\xBF"
       "ab\xC3(",
       false,
       false,
       {}},
      {"UTF-16 LE",
       std::string("\xFF\xFE"
                   " \0a\0\f\0b\0",
                   10),
       true,
       false,
       {"a", "b"}},
      {"UTF-16 mark and one byte",
       "\xFF\xFE"
       "a",
       false,
       false,
       {}},
      // A NUL would cut the text short: the load fails instead of losing it.
      {"NUL in ANSI text", std::string("Anfang\0Rest", 11), false, false, {}},
      {"UTF-16 without mark", std::string("a\0b\0", 4), false, false, {}},
      {"UTF-32 with mark",
       std::string("\xFF\xFE\0\0a\0\0\0", 8),
       false,
       false,
       {}},
      {"RTF behind a byte-order mark is text",
       "\xEF\xBB\xBF{\\rtf1 x}",
       true,
       false,
       {"{\\rtf1 x}"}},
      {"upper-case R is no RTF", "{\\Rtf1 x}", true, false, {"{\\Rtf1 x}"}},
      {"RTF whose text comes late",
       "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\par \\par  \\par Hallo\\par Welt}",
       true,
       false,
       {"Hallo", "Welt"}},
      {"RTF without text",
       "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\info{\\title Titel}}\\par "
       "\\tab\\par}",
       false,
       true,
       {}},
  };
  testing::ScopedTempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Loaded loaded = Load(dir, c.bytes);
    EXPECT_EQ(loaded.ok, c.ok);
    EXPECT_EQ(loaded.input_empty, c.input_empty);
    EXPECT_EQ(loaded.lines, c.lines);
  }
}

TEST(InputLoader, UnreadableInputFailsWithoutEmptyFlag) {
  testing::ScopedTempDir dir;
  for (const std::string& name : {dir.File("missing.txt"), dir.path()}) {
    SCOPED_TRACE(name);
    TFormatJob job;
    EXPECT_FALSE(LoadInput(job, testing::U16(name)));
    EXPECT_FALSE(job.InputEmpty);
  }
}

}  // namespace
}  // namespace brlform

namespace brlform {
namespace {

struct PieceCounts {
  size_t ansi = 0;
  size_t utf16 = 0;
  size_t ansi_after_utf16 = 0;
};

// Loads `bytes` as the file `name` and lays it out, piece by piece, as the
// program does; expects the pages that `text` held whole gives, as written
// (the pieces hold o where the text holds o with double acute, and both are
// written as o). Answers how many pieces of each form there were.
PieceCounts ExpectPiecesLayOutLikeWholeText(const std::string& name,
                                            const std::string& bytes,
                                            const std::u16string& text,
                                            bool rtf) {
  testing::ScopedTempDir dir;
  testing::WriteFile(dir.File(name), bytes);
  TInputText loaded;
  loaded.LoadFile(testing::U16(dir.File(name)), rtf);
  EXPECT_TRUE(loaded.HasText());
  PieceCounts counts;
  loaded.ForEachPiece(
      [&](std::string_view, bool) {
        ++counts.ansi;
        counts.ansi_after_utf16 += counts.utf16 > 0 ? 1 : 0;
      },
      [&](std::u16string_view, bool) { ++counts.utf16; });
  TInputText whole;
  whole.SetText(text);
  TLayoutSettings settings;
  TLineList from_file, from_whole;
  TLineListSink file_sink(from_file), whole_sink(from_whole);
  FormatPages(loaded, settings, file_sink);
  FormatPages(whole, settings, whole_sink);
  EXPECT_EQ(from_file.Count(), from_whole.Count());
  std::string file_bytes, whole_bytes;
  AppendAnsi(from_file.Text(), file_bytes);
  AppendAnsi(from_whole.Text(), whole_bytes);
  EXPECT_TRUE(file_bytes == whole_bytes);
  return counts;
}

std::string Utf16Bytes(const std::u16string& text, bool big_endian) {
  std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t unit : text) {
    char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit);
    bytes += big_endian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

// UTF-8 and UTF-16 files are decoded a megabyte at a time while they are
// laid out; pieces must join without a seam: lines, CR LF pairs, blank-line
// runs and characters cut across the boundaries give the same pages as the
// text held whole. A line with a character without ANSI byte of the same
// layout (an em space, one beyond U+FFFF) comes as UTF-16, the lines after
// it as ANSI again: once late in the text, and every few dozen lines.
TEST(InputLoader, EncodedFilesReadInPiecesLayOutLikeWholeText) {
  std::u16string text;
  const std::u16string words[] = {u"Grüße", u"„Zitat“", u"Straße",
                                  u"€",     u"ő",       u"Wort"};
  for (int i = 0; text.size() < 3'500'000; ++i) {
    text += words[i % 6];
    if (i % 97 == 0) {
      text += std::u16string(i % 7, u'\n');  // runs of blank lines
    }
    text += i % 13 == 0 ? u"\r\n" : (i % 29 == 0 ? u"\r" : u" ");
    if (i == 200000) {
      text += std::u16string(1'500'000, u'x');  // a line longer than a piece
    }
  }
  std::u16string late = text;
  late.insert(late.size() - 1000, u" Geviert\u2003Leerraum lacht \U0001F600 ");
  std::u16string often;
  for (size_t start = 0, lines = 0; start < text.size(); ++lines) {
    size_t end = std::min(text.find(u'\n', start), text.size() - 1) + 1;
    often += text.substr(start, end - start);
    if (lines % 40 == 7) {
      often += lines % 80 == 7 ? u"\U0001F600\r\n" : u"a\u2003b\n";
    }
    start = end;
  }
  for (const std::u16string* t : {&text, &late, &often}) {
    const bool ansi = t == &text;
    const struct {
      const char* name;
      std::string bytes;
    } files[] = {
        {"UTF-8", "\xEF\xBB\xBF" + testing::U8(*t)},
        {"UTF-16 LE", Utf16Bytes(*t, false)},
        {"UTF-16 BE", Utf16Bytes(*t, true) + "x"},  // an odd last byte
    };
    for (const auto& file : files) {
      SCOPED_TRACE(std::string(file.name) + (ansi ? "" : ", turning UTF-16"));
      PieceCounts counts =
          ExpectPiecesLayOutLikeWholeText("in.txt", file.bytes, *t, false);
      EXPECT_GT(counts.ansi, 1u);  // decoded piece by piece
      EXPECT_EQ(counts.utf16 > 0, !ansi);
      EXPECT_EQ(counts.ansi_after_utf16 > 0, !ansi);  // back to ANSI
    }
  }
}

// More than a piece of text whose characters all have ANSI bytes, then a
// paragraph with characters without (an em space, a character beyond
// U+FFFF), which comes as UTF-16, and more paragraphs as ANSI bytes again.
TEST(InputLoader, RtfReadInPiecesLaysOutLikeWholeText) {
  std::string rtf = "{\\rtf1\\ansi ";
  for (int i = 0; i < 120000; ++i) {
    rtf += "Wort \\'fcber {\\b fett} Zeile" + std::to_string(i);
    rtf += i % 5 == 0 ? "\\par\r\n" : " ";
    if (i == 100000) {
      rtf += "Geviert\\u8195?Leerraum \\u-10179?\\u-8704? lacht\\par ";
    }
  }
  rtf += "}";
  std::u16string text;
  ASSERT_TRUE(ReadRtfText(rtf, text));
  PieceCounts counts =
      ExpectPiecesLayOutLikeWholeText("in.rtf", rtf, text, /*rtf=*/true);
  EXPECT_GT(counts.ansi, 1u);
  EXPECT_GT(counts.utf16, 0u);
  EXPECT_GT(counts.ansi_after_utf16, 0u);  // ANSI bytes again
}

}  // namespace
}  // namespace brlform
