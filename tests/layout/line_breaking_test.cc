// The page formatter: the documented examples byte for byte, and its
// invariants over random input.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "layout/format_stage.h"
#include "layout/page_labels.h"
#include "oracle/page_sink.h"
#include "oracle/reference_layout.h"
#include "system/code_page.h"
#include "test_util.h"

namespace brlform {
namespace {

using testing::U16;
using testing::U8;

// A 15 by 5 page for the documented examples; a start number of 0 turns page numbering off, as in
// "numbering off".
LayoutSettings Narrow(int indent = 3, int start_number = 1) {
  LayoutSettings settings;
  settings.CharsPerLine = 15;
  settings.LinesPerPage = 5;
  settings.Indent = indent;
  settings.StartNumber = start_number;
  return settings;
}

TLineList FormatToList(const InputText& input, const LayoutSettings& settings) {
  TLineList out;
  TLineListSink sink(out);
  FormatPages(input, settings, sink);
  return out;
}

// CR LF goes between entries only, never after the last, so the result can be compared with Rows.
std::u16string Joined(const TLineList& lines) {
  std::u16string text;
  for (size_t i = 0; i < lines.Count(); ++i) {
    text += (i > 0 ? u"\r\n" : u"");
    text += lines.Line(i);
  }
  return text;
}

// The output as the file holds it: entries joined by CR LF.
std::string Format(const std::vector<std::string>& input,
                   const LayoutSettings& settings) {
  std::u16string text;
  for (const std::string& line : input) {
    // Each input line gets its own CR LF, including the last one.
    text += U16(line) + u"\r\n";
  }
  InputText in;
  in.SetText(text);
  return U8(Joined(FormatToList(in, settings)));
}

// Rows written with "·" for a space and "[FF]" for the form feed; a row that
// ends in a form feed is directly followed by the next one.
std::string Rows(const std::vector<std::string>& rows) {
  std::string text;
  for (size_t i = 0; i < rows.size(); ++i) {
    std::string row = rows[i];
    for (size_t p; (p = row.find("·")) != std::string::npos;) {
      // "·" (U+00B7) is two bytes in UTF-8, so two bytes are replaced by one blank.
      row.replace(p, 2, " ");
    }
    for (size_t p; (p = row.find("[FF]")) != std::string::npos;) {
      row.replace(p, 4, "\f");
    }
    // A row ending in a form feed takes no CR LF before the next row: {"x[FF]", "y"} gives "x\fy".
    bool after_form_feed = i > 0 && !text.empty() && text.back() == '\f';
    text += (i > 0 && !after_form_feed ? "\r\n" : "") + row;
  }
  return text;
}

// The label is '#' followed by each decimal digit as a letter, a to i for 1 to 9 and j for 0: 25
// gives "#be" and 100 gives "#ajj". The cases reach the largest int64.
TEST(LineBreaking, BrailleNumberWritesDigitsAsLetters) {
  struct Case {
    std::int64_t n;
    const char16_t* label;
  } cases[] = {{1, u"#a"},
               {9, u"#i"},
               {10, u"#aj"},
               {25, u"#be"},
               {100, u"#ajj"},
               {999, u"#iii"},
               {1000, u"#ajjj"},
               {1234567890, u"#abcdefghij"},
               {2147483647, u"#badgdhcfdg"},
               {2147483648, u"#badgdhcfdh"},
               {4294967296, u"#dbidifgbif"},
               {9223372036854775807, u"#ibbccgbjcfhedggehjg"}};
  for (const Case& c : cases) {
    EXPECT_EQ(BrailleNumber(c.n), c.label) << c.n;
  }
}

TEST(LineBreaking, DocumentedExamples) {
  // The sentence is cut into words on 15-column lines. On page 1's last row, "···bellte" (9
  // columns) leaves 6, of which the label "#a" takes 2, hence four blanks between them.
  const std::string hund =
      "Der Hund lief schnell ueber die Wiese und bellte laut.";
  // Twenty-six single letters and then twenty-six doubled ones, separated by blanks, make a text
  // that fills whole lines at indent 0.
  std::string letters;
  for (char c = 'a'; c <= 'z'; ++c) {
    letters += std::string(1, c) + " ";
  }
  for (char c = 'a'; c <= 'z'; ++c) {
    letters += std::string(2, c) + " ";
  }
  letters.pop_back();
  std::string spaced_letters;
  for (int i = 0; i < 300; ++i) {
    spaced_letters += std::string(1, static_cast<char>('a' + i % 26)) + " ";
  }
  spaced_letters.pop_back();

  struct Case {
    const char* name;
    std::vector<std::string> input;
    LayoutSettings settings;
    std::vector<std::string> rows;
  } cases[] = {
      {"two pages",
       {hund, "Ende."},
       Narrow(),
       {"Der·Hund·lief", "···schnell", "···ueber·die", "···Wiese·und",
        "···bellte····#a[FF]", "···laut.", "Ende.", "", "",
        "·············#b[FF]"}},
      {"numbering off",
       {hund, "Ende."},
       Narrow(3, 0),
       {"Der·Hund·lief", "···schnell", "···ueber·die", "···Wiese·und",
        "···bellte·laut.[FF]", "Ende.", "", "", "", "[FF]"}},
      {"rest exactly as wide as the line",
       {"Ein Satz mit 15"},
       Narrow(),
       {"Ein·Satz·mit·15", "", "", "", "·············#a[FF]"}},
      {"word longer than a line",
       {"Donaudampfschifffahrtsgesellschaft"},
       Narrow(),
       {"Donaudampfschif", "···ffahrtsgesel", "···lschaft", "",
        "·············#a[FF]"}},
      {"empty line at the top of a page dropped",
       {"Eins", "Zwei", "Drei", "Vier", "Fuenf", "", "Sechs"},
       Narrow(),
       {"Eins", "Zwei", "Drei", "Vier", "Fuenf········#a[FF]", "Sechs", "", "",
        "", "·············#b[FF]"}},
      {"empty line inside a page kept",
       {"Eins", "", "Zwei"},
       Narrow(),
       {"Eins", "", "Zwei", "", "·············#a[FF]"}},
      {"text filling its last page",
       {"A", "B", "C", "D", "E"},
       Narrow(),
       {"A", "B", "C", "D", "E············#a[FF]"}},
      {"start number 9",
       {"a", "b", "c", "d", "e", "f"},
       Narrow(3, 9),
       {"a", "b", "c", "d", "e············#i[FF]", "f", "", "", "",
        "············#aj[FF]"}},
      {"full last line with indent 0",
       {letters},
       Narrow(0),
       {"a·b·c·d·e·f·g·h", "i·j·k·l·m·n·o·p", "q·r·s·t·u·v·w·x",
        "y·z·aa·bb·cc·dd", "ee·ff·gg·hh··#a[FF]", "ii·jj·kk·ll·mm",
        "nn·oo·pp·qq·rr", "ss·tt·uu·vv·ww", "xx·yy·zz", "·············#b[FF]"}},
      {"continuation of spaces only",
       {std::string(15, 'a') + "  " + std::string(20, 'b')},
       Narrow(),
       {"aaaaaaaaaaaaaaa", "···", "···bbbbbbbbbbbb", "···bbbbbbbb",
        "·············#a[FF]"}},
      {"continuation of spaces only, indent 0",
       {std::string(15, 'a') + "  " + std::string(20, 'b')},
       Narrow(0),
       {"aaaaaaaaaaaaaaa", "", "bbbbbbbbbbbbbbb", "bbbbb",
        "·············#a[FF]"}},
      {"space runs",
       {"ab     cd", "a b  c   d"},
       Narrow(),
       {"ab···cd", "a·b··c···d", "", "", "·············#a[FF]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Format(c.input, c.settings), Rows(c.rows));
  }

  // Degenerate width: from page 100 on, a continuation line on a page's last
  // row has no room; the row carries the label alone.
  std::string out = Format({spaced_letters}, Narrow(9, 100));
  // Only rows that contain a form feed are the last rows of pages; the text before the feed is
  // that row.
  std::vector<std::string> rows = testing::SplitCrLf(out);
  int pages = 0;
  for (const std::string& row : rows) {
    size_t ff = row.find('\f');
    if (ff == std::string::npos) {
      continue;
    }
    std::string last_row = row.substr(0, ff);
    std::string label = U8(BrailleNumber(100 + pages));
    EXPECT_EQ(last_row, std::string(15 - label.size(), ' ') + label);
    ++pages;
  }
  EXPECT_GT(pages, 3);
}

// What every output must satisfy, whatever the input and settings.
void CheckInvariants(const std::vector<std::u16string>& input,
                     const LayoutSettings& s, const TLineList& out) {
  // Entries are joined with CR LF and the final CR LF is dropped, so the output has to end in a
  // form feed. Page by page, there must be exactly LinesPerPage rows, none wider than
  // CharsPerLine. With numbering on, counted from StartNumber, the last row ends in the label and
  // is full width whenever the label plus 2 fits in a line. Finally, the non-blank characters must
  // be those of the input in the same order: nothing lost, added or moved.
  std::u16string text;
  for (size_t i = 0; i < out.Count(); ++i) {
    text += out.Line(i);
    text += u"\r\n";
  }
  text.resize(text.size() - 2);
  ASSERT_EQ(text.back(), u'\f');
  // Pages: LinesPerPage rows each, the last one ending in label and FF.
  int page = s.StartNumber;
  std::u16string nonspace_out;
  size_t begin = 0;
  while (begin < text.size()) {
    size_t ff = text.find(u'\f', begin);
    ASSERT_NE(ff, std::u16string::npos);
    std::u16string_view page_text(text.data() + begin, ff - begin);
    std::vector<std::u16string_view> rows;
    size_t row_begin = 0;
    for (size_t end; (end = page_text.find(u"\r\n", row_begin)) !=
                     std::u16string_view::npos;
         row_begin = end + 2) {
      rows.push_back(page_text.substr(row_begin, end - row_begin));
    }
    rows.push_back(page_text.substr(row_begin));
    ASSERT_EQ(rows.size(), static_cast<size_t>(s.LinesPerPage));
    for (std::u16string_view row : rows) {
      ASSERT_LE(row.size(), static_cast<size_t>(s.CharsPerLine));
    }
    std::u16string_view last = rows.back();
    if (page > 0) {
      std::u16string label = BrailleNumber(page);
      ASSERT_GE(last.size(), label.size());
      ASSERT_EQ(last.substr(last.size() - label.size()), label);
      if (label.size() + 2 <= static_cast<size_t>(s.CharsPerLine)) {
        ASSERT_EQ(last.size(), static_cast<size_t>(s.CharsPerLine));
      }
      // The label is taken off the last row so that its characters are not counted as text.
      last.remove_suffix(label.size());
      ++page;
    }
    for (size_t r = 0; r < rows.size(); ++r) {
      std::u16string_view row = r + 1 == rows.size() ? last : rows[r];
      for (char16_t c : row) {
        if (c != u' ') {
          nonspace_out += c;
        }
      }
    }
    begin = ff + 1;
  }
  std::u16string nonspace_in;
  for (const std::u16string& line : input) {
    for (char16_t c : line) {
      if (c != u' ') {
        nonspace_in += c;
      }
    }
  }
  ASSERT_EQ(nonspace_out, nonspace_in);
}

// One setting in four has StartNumber 0, which turns numbering off. One in five is the narrowest
// layout with the largest indent and start numbers from 95, so labels grow from three characters
// to four during the text.
LayoutSettings RandomSettings(std::mt19937& random) {
  auto pick = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  LayoutSettings s;
  s.CharsPerLine = pick(kMinCharsPerLine, kMaxCharsPerLine);
  s.LinesPerPage = pick(kMinLinesPerPage, kMaxLinesPerPage);
  s.Indent = pick(kMinIndent, kMaxIndent);
  s.StartNumber = pick(0, 3) == 0 ? 0 : pick(1, kMaxStartNumber);
  if (pick(0, 4) == 0) {  // the narrowest layouts, where widths degenerate
    s.CharsPerLine = kMinCharsPerLine;
    s.LinesPerPage = kMinLinesPerPage;
    s.Indent = kMaxIndent;
    s.StartNumber = pick(95, kMaxStartNumber);
  }
  return s;
}

// Text as a user may bring it: words, space runs, tabs, blank lines, form
// feeds, every kind of line end.
std::u16string RandomText(std::mt19937& random) {
  auto pick = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  // The single blank is listed three times, so it makes up 3 of the 15 draws; the rest mix blank
  // runs, tabs, form feeds, vertical tabs and every line end.
  static const std::u16string kSeparators[] = {u" ",
                                               u" ",
                                               u" ",
                                               u"  ",
                                               u"     ",
                                               u"\t",
                                               u"\r\n",
                                               u"\n",
                                               u"\r",
                                               u"\r\n\r\n",
                                               u"\f",
                                               u"\v",
                                               u" \t  \t",
                                               u"\n \n\t\n\f\n\n\n\n\n\n\n\n\n",
                                               u"\t  \t \t\t    \t     \t  \t"};
  std::u16string text;
  int words = pick(0, 400);
  for (int w = 0; w < words; ++w) {
    // One word in nine may be up to 120 characters long, the others up to 10. Each word repeats
    // one letter, chosen by the word's position, and one character in six is ä.
    int length = pick(1, pick(0, 8) == 0 ? 120 : 10);
    for (int i = 0; i < length; ++i) {
      text += static_cast<char16_t>(pick(0, 5) == 0 ? u'\xE4' : u'a' + w % 26);
    }
    text += kSeparators[pick(0, std::size(kSeparators) - 1)];
  }
  return text;
}

// The whole text must format exactly like the reference layout of the reference paragraphs. When
// the reference finds no text, the expected output stays empty. The same text, in pieces of 1 to
// 50 characters with lines read in parts from 0 to 39 on, must give the same bytes again.
TEST(LineBreaking, SameAsPlainLayoutOnRandomText) {
  std::mt19937 random(20261216);
  for (int round = 0; round < 600; ++round) {
    LayoutSettings s = RandomSettings(random);
    std::u16string text = RandomText(random);
    SCOPED_TRACE("round " + std::to_string(round));
    TLineList paragraphs;
    std::u16string expected;
    if (testing::ReferenceParagraphs(text, paragraphs)) {
      expected = testing::ReferenceLayout(paragraphs, s);
    }
    InputText utf16;
    utf16.SetText(text);
    ASSERT_EQ(U8(Joined(FormatToList(utf16, s))), U8(expected));
    // The same text in pieces cut anywhere, its lines read in parts as
    // lines too long to be held whole are.
    const size_t piece = 1 + random() % 50, long_line = random() % 40;
    SCOPED_TRACE("pieces of " + std::to_string(piece) +
                 ", lines in parts from " + std::to_string(long_line));
    TLineList pieces;
    TLineListSink sink(pieces);
    FormatInPieces(text, s, sink, piece, long_line);
    ASSERT_EQ(U8(Joined(pieces)), U8(expected));
  }
}

TEST(LineBreaking, RandomInputKeepsPagesWidthsLabelsAndText) {
  std::mt19937 random(20261216);
  auto pick = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  for (int round = 0; round < 400; ++round) {
    LayoutSettings s = RandomSettings(random);
    // Input as the loader leaves it: trimmed lines, the last one not empty.
    std::vector<std::u16string> input(pick(1, 40));
    for (std::u16string& line : input) {
      int words = pick(0, 30);
      for (int w = 0; w < words; ++w) {
        if (!line.empty()) {
          line.append(pick(1, 3) == 1 ? pick(1, 6) : 1, u' ');
        }
        line.append(pick(1, pick(0, 5) == 0 ? 140 : 12), u'x' + w % 3);
      }
    }
    // The loader leaves no empty last line, so an empty one is given a single character.
    if (input.back().empty()) {
      input.back() = u"z";
    }
    std::u16string text;
    for (const std::u16string& line : input) {
      text += line + u"\n";
    }
    InputText in;
    in.SetText(text);
    SCOPED_TRACE("round " + std::to_string(round));
    CheckInvariants(input, s, FormatToList(in, s));
    // A fatal failure ends the loop so that later rounds do not add failures of their own.
    if (HasFatalFailure()) {
      return;
    }
  }
}

}  // namespace
}  // namespace brlform
