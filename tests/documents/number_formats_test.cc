// Tests of note numbering: number formats, and footnotes and endnotes counted
// apart with their start values and restart rules.
#include "documents/number_formats.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "documents/note_numbering.h"
#include "test_util.h"

namespace brlform {
namespace {

using F = NumberFormat;

// Letter formats repeat the letter for each round of the alphabet: 27 is aa, 53 is AAA, and 780 =
// 30 × 26 is thirty z's; 781 would need a thirty-first, so it falls back to Arabic digits, as do
// Roman 4000, symbol 121, Hebrew numeral 1000 and circled 21. Greek has 24 letters a round and
// Cyrillic 28. Hebrew numerals write 15 and 16 as טו and טז; 0 and -3 give plain digits.
TEST(NoteNumbering, FormatsNumbers) {
  struct Case {
    std::int64_t number;
    NumberFormat format;
    const char* expected;  // UTF-8
  };
  const Case cases[] = {
      {1, F::kArabic, "1"},
      {1234567890123, F::kArabic, "1234567890123"},
      {1, F::kLowerAlpha, "a"},
      {26, F::kLowerAlpha, "z"},
      {27, F::kLowerAlpha, "aa"},
      {28, F::kUpperAlpha, "BB"},
      {53, F::kUpperAlpha, "AAA"},
      {780, F::kLowerAlpha, "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzz"},
      {781, F::kLowerAlpha, "781"},
      {1, F::kLowerRoman, "i"},
      {4, F::kLowerRoman, "iv"},
      {9, F::kUpperRoman, "IX"},
      {14, F::kLowerRoman, "xiv"},
      {49, F::kUpperRoman, "XLIX"},
      {1994, F::kLowerRoman, "mcmxciv"},
      {3999, F::kUpperRoman, "MMMCMXCIX"},
      {4000, F::kUpperRoman, "4000"},
      {1, F::kSymbols, "*"},
      {4, F::kSymbols, "§"},
      {6, F::kSymbols, "††"},
      {121, F::kSymbols, "121"},
      {7, F::kArabicZero3, "007"},
      {1234, F::kArabicZero3, "1234"},
      {42, F::kArabicZero5, "00042"},
      {1, F::kLowerGreek, "α"},
      {24, F::kLowerGreek, "ω"},
      {25, F::kUpperGreek, "ΑΑ"},
      {10, F::kLowerCyrillic, "к"},
      {28, F::kUpperCyrillic, "Я"},
      {29, F::kLowerCyrillic, "аа"},
      {22, F::kHebrewLetters, "ת"},
      {23, F::kHebrewLetters, "אא"},
      {1, F::kHebrewNumerals, "א"},
      {11, F::kHebrewNumerals, "יא"},
      {15, F::kHebrewNumerals, "טו"},
      {16, F::kHebrewNumerals, "טז"},
      {20, F::kHebrewNumerals, "כ"},
      {115, F::kHebrewNumerals, "קטו"},
      {499, F::kHebrewNumerals, "תצט"},
      {999, F::kHebrewNumerals, "תתקצט"},
      {1000, F::kHebrewNumerals, "1000"},
      {1, F::kCircled, "①"},
      {20, F::kCircled, "⑳"},
      {21, F::kCircled, "21"},
      {3, F::kParenthesized, "⑶"},
      {20, F::kFullStop, "⒛"},
      {0, F::kCircled, "0"},
      {0, F::kLowerRoman, "0"},
      {-3, F::kUpperAlpha, "-3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.number) + " in format " +
                 std::to_string(static_cast<int>(c.format)));
    EXPECT_EQ(testing::U8(FormatNumber(c.number, c.format)), c.expected);
  }
}

// A format is known from its first number only: "I" is Roman because it is no first letter,
// Cyrillic А and Latin A differ by code point, and "b", which starts no format, or an empty sample
// gives nullopt.
TEST(NoteNumbering, KnowsFormatsByTheirFirstNumber) {
  EXPECT_EQ(NumberFormatOfSample(u"001"), F::kArabicZero3);
  EXPECT_EQ(NumberFormatOfSample(u"α"), F::kLowerGreek);
  EXPECT_EQ(NumberFormatOfSample(u"А"), F::kUpperCyrillic);  // Cyrillic
  EXPECT_EQ(NumberFormatOfSample(u"A"), F::kUpperAlpha);     // Latin
  EXPECT_EQ(NumberFormatOfSample(u"①"), F::kCircled);
  EXPECT_EQ(NumberFormatOfSample(u"I"), F::kUpperRoman);
  EXPECT_EQ(NumberFormatOfSample(u"b"), std::nullopt);
  EXPECT_EQ(NumberFormatOfSample(u""), std::nullopt);
}

// Marks of `count` notes of `kind`.
std::vector<std::string> Next(NoteNumbering& numbering, NoteKind kind,
                              int count) {
  std::vector<std::string> marks;
  for (int i = 0; i < count; ++i) {
    // Each call takes the next mark of `kind`, so the marks come out in the order asked for.
    marks.push_back(testing::U8(numbering.Next(kind)));
  }
  return marks;
}

using Marks = std::vector<std::string>;

// By default footnotes are Arabic and endnotes lower Roman, each with its own count, and
// StartSection restarts neither.
TEST(NoteNumbering, CountsFootnotesAndEndnotesApart) {
  NoteNumbering numbering;
  EXPECT_EQ(Next(numbering, NoteKind::kFootnote, 2), (Marks{"1", "2"}));
  EXPECT_EQ(Next(numbering, NoteKind::kEndnote, 2), (Marks{"i", "ii"}));
  EXPECT_EQ(Next(numbering, NoteKind::kFootnote, 1), (Marks{"3"}));
  numbering.StartSection();  // counted through by default
  EXPECT_EQ(Next(numbering, NoteKind::kEndnote, 1), (Marks{"iii"}));
}

// Footnotes start at c (3 in lower letters) and return to c after StartSection because they
// restart each section; the endnotes' each-page restart is not triggered by StartSection, so they
// go on to 3.
TEST(NoteNumbering, FollowsFormatStartAndRestart) {
  NoteNumbering numbering;
  numbering.SetFormat(NoteKind::kFootnote, F::kLowerAlpha);
  numbering.SetStart(NoteKind::kFootnote, 3);
  numbering.SetRestart(NoteKind::kFootnote, NoteRestart::kEachSection);
  numbering.SetFormat(NoteKind::kEndnote, F::kArabic);
  numbering.SetStart(NoteKind::kEndnote, -7);  // counts as 1
  numbering.SetRestart(NoteKind::kEndnote, NoteRestart::kEachPage);
  EXPECT_EQ(Next(numbering, NoteKind::kFootnote, 2), (Marks{"c", "d"}));
  EXPECT_EQ(Next(numbering, NoteKind::kEndnote, 2), (Marks{"1", "2"}));
  numbering.StartSection();
  EXPECT_EQ(Next(numbering, NoteKind::kFootnote, 1), (Marks{"c"}));
  EXPECT_EQ(Next(numbering, NoteKind::kEndnote, 1), (Marks{"3"}));
}

}  // namespace
}  // namespace brlform
