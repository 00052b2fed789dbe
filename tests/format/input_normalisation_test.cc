// Normalising loaded text: the documented cases, and random text against the
// step-by-step procedure (trim the whole text, set it, trim each line,
// replace form feeds, vertical tabs and tabs, set it again).
#include "format/input_normalisation.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "format/trimming.h"
#include "test_util.h"

namespace brlform {
namespace {

// Copies the list's lines, in order, into a vector, so two results compare with EXPECT_EQ and
// print line by line when they differ.
std::vector<std::u16string> Lines(const TLineList& list) {
  std::vector<std::u16string> lines;
  for (size_t i = 0; i < list.Count(); ++i) {
    lines.emplace_back(list.Line(i));
  }
  return lines;
}

// Builds a new string instead of replacing in place, since the replacement, such as "\r\n" for one
// form feed, can be longer than the unit it replaces.
std::u16string ReplaceAll(std::u16string text, char16_t from,
                          std::u16string_view to) {
  std::u16string out;
  for (char16_t c : text) {
    if (c == from) {
      out += to;
    } else {
      out += c;
    }
  }
  return out;
}

// The procedure as a sequence of whole-text passes.
bool StepByStep(const std::u16string& text, std::vector<std::u16string>& out) {
  TLineList list;
  list.SetText(text);
  // Trimming the whole text first drops the blank lines around it: "\r\n\r\n  Hallo  \r\n" leaves
  // "Hallo" before any line is counted.
  list.SetText(Trim(list.Text()));
  // Nothing but blanks and line ends: `out` stays untouched, and NormaliseInput must answer false
  // too.
  if (list.Text().empty()) {
    return false;
  }
  size_t count = list.Count();
  // Lines are trimmed before form feeds become line ends, so blanks beside a form feed stay: "a \f
  // b" gives "a " and " b".
  for (size_t i = 0; i < count; ++i) {
    list.Replace(i, Trim(list.Line(i)));
  }
  std::u16string all = list.Text();
  all = ReplaceAll(all, u'\f', u"\r\n");
  all = ReplaceAll(all, u'\v', u"\r\n");
  all = ReplaceAll(all, u'\t', u" ");
  // Setting the text again splits it at the line ends the replacements made.
  list.SetText(all);
  out = Lines(list);
  return true;
}

TEST(InputNormalisation, DocumentedCases) {
  struct Case {
    const char* name;
    std::u16string text;
    std::vector<std::u16string> lines;  // empty: no text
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TLineList list;
    std::u16string text = c.text;
    // The answer says whether text was left; a case with no expected lines stands for false.
    EXPECT_EQ(NormaliseInput(std::move(text), list), !c.lines.empty());
    EXPECT_EQ(Lines(list), c.lines);
  }
}

TEST(InputNormalisation, SameAsStepByStepOnRandomText) {
  // Blank and line feed appear twice to come up more often; CR, form feed, vertical tab, a control
  // character and a non-ASCII letter reach every rule.
  const char16_t alphabet[] = {u'a',  u'b',  u' ',  u' ',  u'\t',   u'\r',
                               u'\n', u'\n', u'\f', u'\v', u'\x01', u'\xFC'};
  // The fixed seed gives the same 3000 texts on each run, so a failure repeats.
  std::mt19937 random(42);
  for (int round = 0; round < 3000; ++round) {
    std::u16string text;
    int length = std::uniform_int_distribution<int>(0, 40)(random);
    for (int i = 0; i < length; ++i) {
      text += alphabet[random() % std::size(alphabet)];
    }
    SCOPED_TRACE(testing::U8(text));
    std::vector<std::u16string> expected;
    bool expected_text = StepByStep(text, expected);
    TLineList list;
    std::u16string copy = text;
    // ASSERT stops at the first differing text, whose trace names it; lines are compared only when
    // text remains, as StepByStep then leaves `expected` empty.
    ASSERT_EQ(NormaliseInput(std::move(copy), list), expected_text);
    if (expected_text) {
      ASSERT_EQ(Lines(list), expected);
    }
  }
}

}  // namespace
}  // namespace brlform
