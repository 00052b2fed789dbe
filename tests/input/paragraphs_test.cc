// Reading a loaded text as paragraphs: the documented cases, and random text
// against the whole-text passes, given whole and in pieces cut anywhere, with
// long lines read in parts.
#include "input/paragraphs.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "oracle/paragraph_list.h"
#include "oracle/reference_layout.h"
#include "test_util.h"

namespace brlform {
namespace {

// The paragraphs with tabs turned into blanks, as the formatter reads them.
std::vector<std::u16string> Paragraphs(std::u16string_view text, bool& any,
                                       size_t piece = std::u16string::npos,
                                       size_t long_line = size_t{1} << 20) {
  // ForEachParagraph hands each line to the callback as a view, and a view cannot be changed, so
  // each line is copied before its tabs become blanks; the function's result, true when the text
  // holds any paragraph, is passed back through `any`.
  std::vector<std::u16string> lines;
  any = ForEachParagraph(
      text,
      [&](std::u16string_view line) {
        std::u16string copy(line);
        std::replace(copy.begin(), copy.end(), u'\t', u' ');
        lines.push_back(copy);
      },
      long_line, piece);
  return lines;
}

// Each case runs in nine ways: pieces of 1, 2 or the whole text, each with lines read in parts
// from 1, 3 or 2^20 characters on. All nine must give the same lines, and `any` must be true
// exactly when the case expects at least one line. For example, four CR LF pairs between "Eins"
// and "Zwei" keep three empty lines between the two paragraphs.
TEST(Paragraphs, DocumentedCases) {
  struct Case {
    const char* name;
    std::u16string text;
    std::vector<std::u16string> lines;  // none: no text
  } cases[] = {
      {"empty", u"", {}},
      {"blanks, tabs and empty lines only", u" \t\r\n\r\n \f\n", {}},
      {"surrounding blank lines", u"\r\n\r\n\r\n  Hallo  \r\n\r\n", {u"Hallo"}},
      {"blank lines between paragraphs kept",
       u"Eins\r\n\r\n\r\n\r\nZwei",
       {u"Eins", u"", u"", u"", u"Zwei"}},
      {"form feed splits", u"Ende.\fAnfang", {u"Ende.", u"Anfang"}},
      {"vertical tab splits", u"Ende.\vAnfang", {u"Ende.", u"Anfang"}},
      {"pieces keep their blanks", u"a \f b", {u"a ", u" b"}},
      {"two form feeds", u"a\f\fb", {u"a", u"", u"b"}},
      {"line of a form feed only", u"a\n\f\nb", {u"a", u"", u"b"}},
      {"form feed at a line end", u"a\f\nb", {u"a", u"b"}},
      {"tabs", u"\ta\tb\n\ta\t\tb", {u"a b", u"a  b"}},
      {"tab next to a form feed", u"a\t\fb", {u"a ", u"b"}},
      {"control character inside kept",
       u"a\x01"
       u"b\x01",
       {u"a\x01"
        u"b"}},
      {"LF CR", u"a\n\rb", {u"a", u"", u"b"}},
      {"CR alone", u"a\rb\r", {u"a", u"b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With pieces of 1 or 2 characters, a CR LF pair or a tab beside a form feed can be cut apart,
    // so line ends and splits are also checked where they straddle a cut.
    for (size_t piece : {size_t{1}, size_t{2}, std::u16string::npos}) {
      for (size_t long_line : {size_t{1}, size_t{3}, size_t{1} << 20}) {
        SCOPED_TRACE(std::to_string(piece) + " " + std::to_string(long_line));
        bool any = false;
        EXPECT_EQ(Paragraphs(c.text, any, piece, long_line), c.lines);
        EXPECT_EQ(any, !c.lines.empty());
      }
    }
  }
}

TEST(Paragraphs, SameAsWholeTextPassesOnRandomText) {
  // Blank and LF each appear twice, so they are drawn twice as often as the other characters. The
  // fixed seed makes every round reproducible, and lengths from 0 to 40 include the empty text.
  const char16_t alphabet[] = {u'a',  u'b',  u' ',  u' ',  u'\t',   u'\r',
                               u'\n', u'\n', u'\f', u'\v', u'\x01', u'\xFC'};
  std::mt19937 random(42);
  for (int round = 0; round < 3000; ++round) {
    std::u16string text;
    int length = std::uniform_int_distribution<int>(0, 40)(random);
    for (int i = 0; i < length; ++i) {
      text += alphabet[random() % std::size(alphabet)];
    }
    SCOPED_TRACE(testing::U8(text));
    TLineList reference;
    // The reference's result, whether there is any text, is compared with `any` for both the whole
    // text and the text in pieces.
    bool expected_any = testing::ReferenceParagraphs(text, reference);
    std::vector<std::u16string> expected;
    for (size_t i = 0; i < reference.Count(); ++i) {
      expected.emplace_back(reference.Line(i));
    }
    bool any = false;
    ASSERT_EQ(Paragraphs(text, any), expected);
    ASSERT_EQ(any, expected_any);
    // The piece size is at least 1, from 1 to 12, while the long-line limit runs from 0 to 11, so
    // a limit of zero is also exercised.
    const size_t piece = 1 + random() % 12, long_line = random() % 12;
    SCOPED_TRACE("pieces of " + std::to_string(piece) +
                 ", lines in parts from " + std::to_string(long_line));
    ASSERT_EQ(Paragraphs(text, any, piece, long_line), expected);
    ASSERT_EQ(any, expected_any);
  }
}

}  // namespace
}  // namespace brlform
