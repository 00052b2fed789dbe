// Braille translation through liblouis, held to liblouis's own
// lou_translate: nothing added, nothing lost.
#include "translation/translator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/paragraphs.h"
#include "test_util.h"
#include "translation/louis_cli.h"
#include "translation/louis_library.h"
#include "translation/translating_handler.h"
#include "translation/translation_table.h"

namespace brlform {
namespace {

using testing::U16;
using testing::U8;

// German sentences with umlauts, ß, capitals, digits, dates, quotes,
// punctuation, abbreviations and words that Kurzschrift contracts.
const std::vector<std::string> kSentences = {
    "Größe: 12 Äpfel (süß).",
    "Die Straße ist vom 24.12.2025 bis 6.1.2026 gesperrt.",
    "„Guten Morgen“, sagte Frau Müller, „wie geht es Ihnen?“",
    "ÜBUNG MACHT DEN MEISTER!",
    "Er kam z. B. um 7:30 Uhr, d. h. pünktlich, usw.",
    "Wir haben und werden, wenn es geht, immer wieder Geschichten erzählen.",
    "Das Bundesverfassungsgericht entschied über die Beschwerde.",
    "Preis: 3,50 € oder 12 %; Nr. 4711 - Seite 3-5.",
    "Sie fragte: 'Wo ist das Haus?' – niemand wusste es.",
    "Schifffahrt, Äußerungen und Öffentlichkeit; ÖL, Übermut.",
    "1. Erstes Element der Liste",
    "Max Mustermann, Hauptstraße 5a, 10115 Berlin",
    "Mit\tTab und  zwei Blanks",
    "Der Hund lief schnell über die Wiese und bellte laut.",
};

// Converts the UTF-8 text to UTF-16 and translates it into a fresh string, so nothing from an
// earlier call is part of the result.
std::u16string Translated(Translator& translator, std::string_view text) {
  std::u16string out;
  translator.Translate(U16(text), out);
  return out;
}

// Each value of /T: opens a translator whose output must match the tool's, sentence by sentence,
// for the tables that value names.
TEST(Translation, SentencesAreLiblouisTranslations) {
  BRLFORM_REQUIRE_LOUIS();
  struct Case {
    const char16_t* value;  // of /T:
    const char* tables;     // what lou_translate gets
  } cases[] = {
      {u"0", "de-g0.utb"},
      {u"1", "de-g1.ctb"},
      {u"2", "de-g2.ctb"},
      {u"de-g2-detailed.ctb", "de-g2-detailed.ctb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tables);
    std::unique_ptr<Translator> translator = OpenTranslator(c.value);
    ASSERT_NE(translator, nullptr);
    const std::vector<std::string> expected =
        testing::LouTranslate(c.tables, kSentences);
    // A failed tool run gives an empty vector; asserting the size first stops the test before
    // expected[i] is read past its end.
    ASSERT_EQ(expected.size(), kSentences.size());
    for (size_t i = 0; i < kSentences.size(); ++i) {
      SCOPED_TRACE(kSentences[i]);
      EXPECT_EQ(U8(Translated(*translator, kSentences[i])), expected[i]);
    }
    // Every character of these sentences has a rule, so nothing may be counted as unruled.
    EXPECT_EQ(translator->UnruledTotal(), 0u);
  }
}

// Basisschrift fails on a character without rule: it becomes the full cell;
// Kurzschrift writes its own escape, which stays. Both are counted.
TEST(Translation, CharactersWithoutRuleAreKeptAndCounted) {
  BRLFORM_REQUIRE_LOUIS();
  const std::string sentence = "Ein ☃ und ★ im Schnee ☃.";
  // Three characters without rule, ☃ twice and ★ once, each named with its count.
  const std::string notice =
      "Hinweis: 3 Zeichen ohne Übertragungsregel: ☃ (2), ★ (1)";
  {
    SCOPED_TRACE("de-g0: full cell");
    std::unique_ptr<Translator> translator = OpenTranslator(u"0");
    ASSERT_NE(translator, nullptr);
    // The tool gets the sentence with the full cell already in place of each unruled character, so
    // equality shows that the translator puts it there itself.
    const std::vector<std::string> expected = testing::LouTranslate(
        "de-g0.utb", {"Ein \u283F und \u283F im Schnee \u283F."});
    ASSERT_EQ(expected.size(), 1u);
    EXPECT_EQ(U8(Translated(*translator, sentence)), expected[0]);
    EXPECT_EQ(U8(UnruledNotice(*translator)), notice);
  }
  {
    SCOPED_TRACE("de-g2: escape");
    std::unique_ptr<Translator> translator = OpenTranslator(u"2");
    ASSERT_NE(translator, nullptr);
    const std::vector<std::string> expected =
        testing::LouTranslate("de-g2.ctb", {sentence});
    ASSERT_EQ(expected.size(), 1u);
    const std::string braille = U8(Translated(*translator, sentence));
    EXPECT_EQ(braille, expected[0]);
    // The escape holds the character's code in hex and stays in the output rather than being
    // replaced.
    EXPECT_NE(braille.find("x2603"), std::string::npos);
    EXPECT_EQ(U8(UnruledNotice(*translator)), notice);
  }
}

TEST(Translation, NoticeNamesTheFirstTenCharacters) {
  BRLFORM_REQUIRE_LOUIS();
  std::unique_ptr<Translator> translator = OpenTranslator(u"2");
  ASSERT_NE(translator, nullptr);
  std::u16string text = u"a";
  // Twelve characters from U+2600 to U+260B, each twice, give 24. The character beyond the BMP is
  // the 25th and the 13th distinct one, counted once though it takes two units.
  for (char16_t c = u'\u2600'; c < u'\u260C'; ++c) {
    text += c;
    text += c;
  }
  text += u"\U0001F600";  // beyond the BMP, the thirteenth
  std::u16string out;
  translator->Translate(text, out);
  EXPECT_EQ(translator->UnruledTotal(), 25u);
  ASSERT_EQ(translator->UnruledCharacters().size(), 13u);
  // The thirteenth entry is held as a full code point, not as a surrogate unit.
  EXPECT_EQ(translator->UnruledCharacters()[12].character, U'\U0001F600');
  std::u16string expected = u"Hinweis: 25 Zeichen ohne Übertragungsregel: ";
  // Only U+2600 to U+2609, the first ten, are named, each with its count, separated by commas with
  // none after the last; the total still counts all 25.
  for (char16_t c = u'\u2600'; c < u'\u260A'; ++c) {
    expected += std::u16string(1, c) + u" (2)";
    if (c != u'\u2609') {
      expected += u", ";
    }
  }
  EXPECT_EQ(UnruledNotice(*translator), expected);
}

// The values 0, 1 and 2 expand to German tables with a readable name; any other value, "3" and
// "02" included, serves as both the table list and the name as it stands.
TEST(Translation, TablesByValue) {
  struct Case {
    const char16_t* value;
    const char16_t* tables;
    const char16_t* name;
  } cases[] = {
      {u"0", u"de-g0.utb", u"Basisschrift (de-g0.utb)"},
      {u"1", u"de-g1.ctb", u"Vollschrift (de-g1.ctb)"},
      {u"2", u"de-g2.ctb", u"Kurzschrift (de-g2.ctb)"},
      {u"3", u"3", u"3"},
      {u"02", u"02", u"02"},
      {u"de-g1.ctb,extra.cti", u"de-g1.ctb,extra.cti", u"de-g1.ctb,extra.cti"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.value));
    EXPECT_EQ(TableList(c.value), c.tables);
    EXPECT_EQ(TranslationName(c.value), c.name);
  }
}

// CheckTable has liblouis load the list. Short values, comma lists and full paths load. An empty
// list, an unknown file and "3", which passes through as a file name, do not.
TEST(Translation, TablesAreCheckedByLiblouis) {
  BRLFORM_REQUIRE_LOUIS();
  EXPECT_EQ(CheckTable(u"2"), TableCheck::kLoads);
  EXPECT_EQ(CheckTable(u"de-g1.ctb,de-g2-detailed.ctb"), TableCheck::kLoads);
  EXPECT_EQ(CheckTable(u"/usr/share/liblouis/tables/de-g0.utb"),
            TableCheck::kLoads);
  EXPECT_EQ(CheckTable(u""), TableCheck::kNotLoadable);
  EXPECT_EQ(CheckTable(u"gibt-es-nicht.ctb"), TableCheck::kNotLoadable);
  EXPECT_EQ(CheckTable(u"3"), TableCheck::kNotLoadable);
  // A list that does not load yields no translator.
  EXPECT_EQ(OpenTranslator(u"gibt-es-nicht.ctb"), nullptr);
}

// PieceEnd picks where a piece ends near `most`, never between the halves of a pair. A sentence
// end before a letter comes first, then a blank before a letter, then the last blank, else the
// limit itself. A run of blanks reaching past the limit goes with the piece: "ab   cd" with 3 ends
// at 5.
TEST(Translation, PiecesEndAfterBlanks) {
  struct Case {
    const char* name;
    std::u16string text;
    size_t most;
    size_t end;
  } cases[] = {
      {"after the last blank", u"abc def ghi", 9, 8},
      {"blank run goes with the piece", u"ab   cd", 3, 5},
      {"tab is a blank", u"ab\tcd", 4, 3},
      {"no blank: at the limit", u"abcdefgh", 4, 4},
      {"not inside a surrogate pair", u"abc\U0001F600xy", 4, 3},
      {"blank at the limit's end", u"abc def", 4, 4},
      {"sentence end first", u"Ab. Cd ef gh", 11, 4},
      {"sentence end before a letter only", u"Nr. 4711 - Seite", 15, 11},
      {"before a letter, not a dash", u"a - b - 1", 9, 4},
      {"any blank when no letter follows", u"1 - 2 - 3", 8, 8},
      {"umlaut is a letter", u"Ja. \u00c4pfel", 10, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // In "a - b - 1" with 9, the blank at 3 is the last one before a letter, so the end is 4. In
    // "1 - 2 - 3" with 8 no letter follows any blank, so the last blank, at 7, gives 8.
    EXPECT_EQ(PieceEnd(c.text, c.most), c.end);
  }
}

// What the translation stage hands on, put together again.
struct Collected {
  // Every line, part and empty line handed on, in order; a whole line or a line end adds one
  // newline.
  std::u16string text;
  // How many parts came, which tells whether a paragraph was handed on in more than one piece.
  int parts = 0;
  void Line(std::u16string_view line) { text.append(line).append(u"\n"); }
  void LineStart() {}
  void LinePart(std::u16string_view part) {
    text.append(part);
    ++parts;
  }
  void LineEnd() { text.append(u"\n"); }
  // Each empty line is one newline.
  void EmptyLines(size_t count) { text.append(count, u'\n'); }
};

// A paragraph too long for one call is translated in pieces cut at blanks;
// the result is the whole paragraph's translation, whether the paragraph
// comes whole or in parts.
TEST(Translation, LongParagraphInPiecesEqualsWholeTranslation) {
  BRLFORM_REQUIRE_LOUIS();
  std::u16string paragraph;
  // Grows past 20000 units, with three blanks after every fifth sentence, so pieces are also cut
  // at runs of blanks.
  for (int i = 0; paragraph.size() < 20000; ++i) {
    paragraph += U16(kSentences[i % kSentences.size()]);
    paragraph += i % 5 == 0 ? u"   " : u" ";
  }
  paragraph += u"Ende.";
  for (const char16_t* value : {u"0", u"2"}) {
    SCOPED_TRACE(U8(value));
    std::unique_ptr<Translator> translator = OpenTranslator(value);
    ASSERT_NE(translator, nullptr);
    std::u16string whole;
    translator->Translate(paragraph, whole);
    // One empty line separates the first short paragraph from the long one, and the text has no
    // final newline. The expected result still ends the last line with one, so the reader ends
    // every line, the last included.
    const std::u16string text = u"Kurz.\n\n" + paragraph + u"\nKurz.";
    const std::u16string expected = Translated(*translator, "Kurz.") + u"\n\n" +
                                    whole + u"\n" +
                                    Translated(*translator, "Kurz.") + u"\n";
    // A long_line of 65536 exceeds the paragraph, so the reader hands it on whole, while 3000
    // makes it hand the line on in parts. A piece of 65536 lets the translator take the paragraph
    // in a single call.
    struct Way {
      const char* name;
      size_t long_line;
      size_t piece;
    } ways[] = {
        {"whole lines, cut in pieces", size_t{1} << 16, 1000},
        {"lines in parts, cut in pieces", 3000, 777},
        {"lines in parts, one piece", 3000, size_t{1} << 16},
    };
    for (const Way& way : ways) {
      SCOPED_TRACE(way.name);
      Collected collected;
      TranslatingHandler<Collected> translating(*translator, collected,
                                                way.piece);
      ParagraphReader<TranslatingHandler<Collected>> reader(translating,
                                                            way.long_line);
      // Feeds the text in blocks of 4096 units, so block boundaries fall inside the long
      // paragraph.
      for (size_t at = 0; at < text.size(); at += 4096) {
        reader.Append(std::u16string_view(text).substr(at, 4096));
      }
      reader.Finish();
      EXPECT_EQ(collected.text, expected);
      // More than one part is handed on exactly when the piece size is below the paragraph's
      // length, whether the reader gave the line whole or in parts.
      EXPECT_EQ(collected.parts > 1, way.piece < paragraph.size());
    }
  }
}

}  // namespace
}  // namespace brlform
