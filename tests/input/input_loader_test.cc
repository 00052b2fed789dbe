// The load stage on real files.
#include "input/input_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "documents/load_error.h"
#include "documents/rtf/rtf_reader.h"
#include "input/paragraphs.h"
#include "layout/page_formatter.h"
#include "oracle/ansi_text.h"
#include "oracle/page_sink.h"
#include "oracle/paragraph_list.h"
#include "system/file_services.h"
#include "test_util.h"

namespace brlform {
namespace {

struct Loaded {
  bool ok;
  bool input_empty;
  std::vector<std::string> lines;
};

std::vector<std::string> Lines(std::u16string_view text) {
  std::vector<std::string> lines;
  ForEachParagraph(text, [&](std::u16string_view line) {
    lines.push_back(testing::U8(line));
  });
  return lines;
}

// Loads `bytes` as LoadInput does; with `read_once`, as the run does when
// it writes the pages while it loads: the kept input's only reading, and
// the load finished where that leaves it undone.
Loaded Load(const testing::ScopedTempDir& dir, const std::string& bytes,
            bool read_once = false) {
  testing::WriteFile(dir.File("in.txt"), bytes);
  const std::u16string name = testing::U16(dir.File("in.txt"));
  TFormatJob job;
  Loaded loaded{read_once ? LoadInputKept(job, name) : LoadInput(job, name),
                job.InputEmpty, {}};
  if (loaded.ok && job.Input.Kept()) {
    std::u16string text;
    try {
      text = WholeText(job.Input);
    } catch (const ELoadError&) {
    }
    switch (job.Input.only_reading()) {
      case InputText::OnlyReading::kDone:
        return {true, false, Lines(text)};
      case InputText::OnlyReading::kBroken:
        return {false, false, {}};
      default:
        loaded = {LoadKeptInput(job), job.InputEmpty, {}};
        break;
    }
  }
  if (loaded.ok) {
    loaded.lines = Lines(WholeText(job.Input));
  }
  return loaded;
}

// The size of the pieces in which the loader reads a file's text.
constexpr size_t kPiece = size_t{1} << 17;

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
      // Each read as strict UTF-8, in whichever piece of the file it stands.
      {"UTF-8 overlong", "\xEF\xBB\xBF" "a\xC0\x80", false, false, {}},
      {"UTF-8 surrogate", "\xEF\xBB\xBF" "a\xED\xA0\x80", false, false, {}},
      {"UTF-8 beyond U+10FFFF",
       "\xEF\xBB\xBF"
       "a\xF4\x90\x80\x80",
       false,
       false,
       {}},
      {"UTF-8 cut short at the end", "\xEF\xBB\xBF" "ab\xE2\x80", false, false,
       {}},
      {"UTF-8 character across pieces of the file",
       "\xEF\xBB\xBF" + std::string(kPiece - 1, 'a') + "\xE2\x82\xAC",
       true,
       false,
       {std::string(kPiece - 1, 'a') + "\xE2\x82\xAC"}},
      {"UTF-8 malformed across pieces of the file",
       "\xEF\xBB\xBF" + std::string(kPiece - 1, 'a') + "\xE2(b",
       false,
       false,
       {}},
      {"UTF-8 malformed far into the file",
       "\xEF\xBB\xBF" + std::string(3 * kPiece, 'a') + "\xC3(",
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
    Loaded once = Load(dir, c.bytes, /*read_once=*/true);
    EXPECT_EQ(once.ok, c.ok);
    EXPECT_EQ(once.input_empty, c.input_empty);
    EXPECT_EQ(once.lines, c.lines);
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

// Counts the pieces a text comes in and the largest of them.
class PieceCounter final : public TextTarget {
 public:
  char16_t* Room(size_t count) override {
    room_.resize(count);
    return room_.data();
  }
  void Commit(size_t count) override {
    ++pieces;
    largest = std::max(largest, count);
  }
  void Finish() override {}

  size_t pieces = 0;
  size_t largest = 0;

 private:
  std::u16string room_;
};

// Loads `bytes` as the file `name` and lays it out, piece by piece, as the
// program does; expects the pages that `text` held whole gives, as written.
// Answers how the text came.
PieceCounter ExpectPiecesLayOutLikeWholeText(const std::string& name,
                                             const std::string& bytes,
                                             const std::u16string& text) {
  testing::ScopedTempDir dir;
  testing::WriteFile(dir.File(name), bytes);
  InputText loaded;
  loaded.LoadFile(std::make_unique<InputFile>(testing::U16(dir.File(name))));
  EXPECT_TRUE(loaded.HasText());
  PieceCounter counts;
  loaded.Read(counts);
  InputText whole;
  whole.SetText(text);
  LayoutSettings settings;
  TLineList from_file, from_whole;
  TLineListSink file_sink(from_file), whole_sink(from_whole);
  FormatPagesTo(loaded, settings, file_sink);
  FormatPagesTo(whole, settings, whole_sink);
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

// Files are read and decoded a piece at a time while they are laid out;
// pieces must join without a seam: lines, CR LF pairs, blank-line runs and
// characters cut across the boundaries give the same pages as the text held
// whole, in every encoding, with characters whose output byte differs from
// their code unit (an em space, one beyond U+FFFF) now and then.
TEST(InputLoader, FilesReadInPiecesLayOutLikeWholeText) {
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
  std::string ansi;
  AppendAnsi(text, ansi);
  std::u16string ansi_text;
  AppendAnsiDecoded(ansi, ansi_text);
  for (const std::u16string* t : {&text, &late, &often}) {
    const struct {
      const char* name;
      std::string bytes;
      const std::u16string& text;
    } files[] = {
        {"UTF-8", "\xEF\xBB\xBF" + testing::U8(*t), *t},
        {"UTF-16 LE", Utf16Bytes(*t, false), *t},
        {"UTF-16 BE", Utf16Bytes(*t, true) + "x", *t},  // an odd last byte
        {"ANSI", ansi, ansi_text},
    };
    for (const auto& file : files) {
      SCOPED_TRACE(file.name);
      PieceCounter counts =
          ExpectPiecesLayOutLikeWholeText("in.txt", file.bytes, file.text);
      EXPECT_GT(counts.pieces, 10u);  // decoded piece by piece
      EXPECT_LE(counts.largest, size_t{1} << 17);
    }
  }
}

// RTF text is handed on in pieces too, with an em space and a character
// beyond U+FFFF in one paragraph.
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
  PieceCounter counts = ExpectPiecesLayOutLikeWholeText("in.rtf", rtf, text);
  EXPECT_GT(counts.pieces, 10u);
}

// The document itself is read in windows of 256 KiB: what stands across
// their edges reads as it does in a document held whole. Each filler is
// longer than a window, so that the text after it stands across an edge at
// many offsets.
TEST(InputLoader, RtfAcrossTheWindowsOfItsData) {
  const std::string fillers[] = {
      // binary data that looks like RTF, skipped whole
      "\\bin3000000 " + std::string(1000000, '{') + std::string(1000000, '\\') +
          std::string(1000000, 'x'),
      // line ends in the data, which are no text
      std::string(1500000, '\n'),
      // one run of text
      std::string(1500000, 'a'),
      // escapes and control words one after another
      [] {
        std::string words;
        while (words.size() < 1500000) {
          words += "\\'e4\\b\\b0\\u8364?{\\i}";
        }
        return words;
      }(),
  };
  for (size_t i = 0; i < std::size(fillers); ++i) {
    SCOPED_TRACE("filler " + std::to_string(i));
    std::string rtf = "{\\rtf1\\ansi Anfang\\par ";
    for (int k = 0; k < 3; ++k) {
      rtf += fillers[i] + " \\'fc\\u8195?{\\b Wort}\\par\r\n";
    }
    rtf += "Ende}";
    std::u16string text;
    ASSERT_TRUE(ReadRtfText(rtf, text));
    ASSERT_NE(text.find(u"Wort"), std::u16string::npos);
    ExpectPiecesLayOutLikeWholeText("in.rtf", rtf, text);
  }
}

// A control word or parameter longer than a window of the data is skipped
// whole, as a short one is: none of its letters or digits becomes text, and
// its value counts all of its digits. Each stands at several offsets to the
// windows' edges.
TEST(InputLoader, RtfControlWordsLongerThanAWindowAreSkippedWhole) {
  const size_t kLong = 2'500'000;
  const struct {
    const char* name;
    std::string word;
    std::u16string expected;  // the text between "Vor " and " Nach"
  } cases[] = {
      {"a name", "\\" + std::string(kLong, 'a') + " ", u""},
      {"a name and a parameter",
       "\\" + std::string(kLong, 'b') + "-" + std::string(kLong, '7') + " ",
       u""},
      {"a parameter", "\\fs" + std::string(kLong, '9') + " ", u""},
      {"leading zeros", "\\u" + std::string(kLong, '0') + "196?", u"\u00C4"},
      {"binary data", "\\bin" + std::string(kLong, '0') + "3 x}y", u""},
      {"inside an ignored group", "{\\*\\" + std::string(kLong, 'c') + "9 weg}",
       u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (size_t shift : {0, 1, 2, 70000}) {
      SCOPED_TRACE(shift);
      const std::string rtf = "{\\rtf1\\ansi " + std::string(shift, '\n') +
                              "Vor " + c.word + " Nach\\par}";
      std::u16string text;
      ASSERT_TRUE(ReadRtfText(rtf, text));
      EXPECT_EQ(text, u"Vor " + c.expected + u" Nach\n");
      ExpectPiecesLayOutLikeWholeText("in.rtf", rtf, text);
    }
  }
}

}  // namespace
}  // namespace brlform
