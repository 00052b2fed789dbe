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
  TRunSettings settings;
  settings.InFile = testing::U16(dir.File("in.txt"));
  TFormatJob job;
  Loaded loaded{LoadInput(job, settings), job.InputEmpty, {}};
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
    TRunSettings settings;
    settings.InFile = testing::U16(name);
    TFormatJob job;
    EXPECT_FALSE(LoadInput(job, settings));
    EXPECT_FALSE(job.InputEmpty);
  }
}

}  // namespace
}  // namespace brlform

namespace brlform {
namespace {

// UTF-8 is decoded a megabyte at a time while it is laid out; pieces must
// join without a seam: lines, CR LF pairs, blank-line runs and characters
// cut across the boundaries give the same pages as the text held whole.
TEST(InputLoader, Utf8ReadInPiecesLaysOutLikeWholeText) {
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
  std::string utf8 = "\xEF\xBB\xBF" + testing::U8(text);
  testing::ScopedTempDir dir;
  testing::WriteFile(dir.File("in.txt"), utf8);
  TInputText loaded;
  loaded.LoadFile(testing::U16(dir.File("in.txt")), /*rtf=*/false);
  size_t ansi_pieces = 0, utf16_pieces = 0;
  loaded.ForEachPiece([&](std::string_view, bool) { ++ansi_pieces; },
                      [&](std::u16string_view, bool) { ++utf16_pieces; });
  ASSERT_GT(ansi_pieces, 1u);  // decoded piece by piece
  ASSERT_EQ(utf16_pieces, 0u);
  TInputText whole;
  whole.SetText(text);
  TRunSettings settings;
  TLineList from_file, from_whole;
  TLineListSink file_sink(from_file), whole_sink(from_whole);
  FormatPages(loaded, settings, file_sink);
  FormatPages(whole, settings, whole_sink);
  // Compared as written: the pieces hold o where the whole text holds o
  // with double acute, and both are written as o.
  ASSERT_EQ(from_file.Count(), from_whole.Count());
  std::string file_bytes, whole_bytes;
  AppendAnsi(from_file.Text(), file_bytes);
  AppendAnsi(from_whole.Text(), whole_bytes);
  EXPECT_TRUE(file_bytes == whole_bytes);
}

// More than a piece of text whose characters all have ANSI bytes, then
// characters without (an em space, a character beyond U+FFFF), so that the
// pieces turn from ANSI to UTF-16 in the middle of the document.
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
  testing::ScopedTempDir dir;
  testing::WriteFile(dir.File("in.rtf"), rtf);
  TInputText loaded;
  loaded.LoadFile(testing::U16(dir.File("in.rtf")), /*rtf=*/true);
  ASSERT_TRUE(loaded.HasText());
  size_t ansi_pieces = 0, utf16_pieces = 0;
  loaded.ForEachPiece(
      [&](std::string_view, bool) {
        EXPECT_EQ(utf16_pieces, 0u);  // never ANSI after UTF-16
        ++ansi_pieces;
      },
      [&](std::u16string_view, bool) { ++utf16_pieces; });
  ASSERT_GT(ansi_pieces, 1u);
  ASSERT_GT(utf16_pieces, 0u);

  std::u16string text;
  ASSERT_TRUE(ReadRtfText(rtf, text));
  TInputText whole;
  whole.SetText(text);
  TRunSettings settings;
  TLineList from_file, from_whole;
  TLineListSink file_sink(from_file), whole_sink(from_whole);
  FormatPages(loaded, settings, file_sink);
  FormatPages(whole, settings, whole_sink);
  ASSERT_EQ(from_file.Count(), from_whole.Count());
  std::string file_bytes, whole_bytes;
  AppendAnsi(from_file.Text(), file_bytes);
  AppendAnsi(from_whole.Text(), whole_bytes);
  EXPECT_TRUE(file_bytes == whole_bytes);
}

}  // namespace
}  // namespace brlform
