// Tests of the RTF reader on small hand-made documents: grammar, encodings,
// Unicode, skipped groups, structure, notes and broken input.
#include "format/rtf_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "text/utf8_encoding.h"
#include "test_util.h"

namespace brlform {
namespace {

// The text of `rtf` in UTF-8, so that failures print readably.
std::string ReadUtf8(std::string_view rtf) {
  // A false result from ReadRtfText is a non-fatal failure and the text is still returned, so one
  // bad case does not stop the rest of a list.
  std::u16string text;
  EXPECT_TRUE(ReadRtfText(rtf, text));
  return EncodeUtf8(text);
}

struct Case {
  const char* name;
  std::string rtf;
  std::string expected;  // UTF-8
};

// Every case runs even after a failure, and SCOPED_TRACE labels each failure with its case name,
// since all cases share one EXPECT_EQ.
void ExpectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadUtf8(c.rtf), c.expected);
  }
}

// A control word ends at the first non-letter and takes one delimiting space with it, so "\b0  x"
// keeps a single blank. Signed parameters are consumed. \'hh reads hex in either case. Raw CR and
// LF in the source give no text, but a backslash before one ends a paragraph. \bin5 skips five raw
// bytes, so the braces and \' inside them are never parsed.
TEST(RtfReader, ParsesGroupsWordsAndSymbols) {
  ExpectCases({
      {"plain text", R"({\rtf1 Hello})", "Hello"},
      {"delimiting space belongs to the word", R"({\rtf1 \b bold\b0  x})",
       "bold x"},
      {"signed parameter", R"({\rtf1 \fi-360\li720 a})", "a"},
      {"word ended by punctuation", R"({\rtf1 \b;x})", ";x"},
      {"escaped braces and backslash", R"({\rtf1 \{ \} \\})", "{ } \\"},
      {"hex byte, either case", R"({\rtf1 \'e4\'C4})", "äÄ"},
      {"source line ends are no text", "{\\rtf1 a\r\nb\nc\rd}", "abcd"},
      {"unknown words ignored, their groups kept",
       R"({\rtf1 {\foo bar} \unknownword12 baz})", "bar baz"},
      {"ignorable unknown group skipped", R"({\rtf1 a{\*\foo x{y}\par}b})",
       "ab"},
      {"binary data skipped unread", "{\\rtf1 a\\bin5 {}\\'z}b}", "ab"},
      {"backslash before line end ends a paragraph", "{\\rtf1 a\\\nb\\\r\nc}",
       "a\nb\nc"},
  });
}

// Structural words become plain characters. Paragraph, section and row ends, \line and \nestrow
// each give a line end. \page gives a form feed. \tab and both cell ends give a tab. In the
// nested-table case, the \nonesttables group's text is left out.
TEST(RtfReader, MarksStructureAndNamedCharacters) {
  ExpectCases({
      {"paragraph ends", R"({\rtf1 a\par b\sect c\row d})", "a\nb\nc\nd"},
      {"line and page breaks", R"({\rtf1 a\line b\page c})", "a\nb\fc"},
      {"tabs and cells", R"({\rtf1 a\tab b\cell c\nestcell d\nestrow})",
       "a\tb\tc\td\n"},
      {"dashes and quotes",
       R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})",
       "—–•‘’“”"},
      {"spaces", R"({\rtf1 a\emspace b\enspace c\qmspace d\~e})",
       "a\u2003b\u2002c\u2005d\u00A0e"},
      {"non-breaking hyphen kept, optional hyphen dropped",
       R"({\rtf1 non\_breaking op\-tional})", "non\u2011breaking optional"},
      {"list labels kept",
       R"({\rtf1 {\listtext 1.\tab}One\par{\pntext\'b7\tab}Two\par})",
       "1.\tOne\n·\tTwo\n"},
      {"nested table rows",
       R"({\rtf1 A\nestcell B\nestcell{\*\nesttableprops\trowd\nestrow}{\nonesttables A B\par}C\cell\row})",
       "A\tB\t\nC\t\n"},
  });
}

TEST(RtfReader, SkipsGroupsThatAreNoDocumentText) {
  ExpectCases({
      {"font, colour and style tables",
       R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red0;}{\stylesheet{\s0 Normal;}}a})",
       "a"},
      {"document information", R"({\rtf1{\info{\title T}{\author A}}a})", "a"},
      {"picture", R"({\rtf1 a{\pict\pngblip 89504e47}b})", "ab"},
      {"picture with binary data", "{\\rtf1 a{\\pict\\bin3 }}}}b}", "ab"},
      {"list tables",
       R"({\rtf1{\*\listtable{\list{\listname L;}}}{\*\listoverridetable{\listoverride}}a})",
       "a"},
      {"field code skipped, result kept",
       R"({\rtf1 see {\field{\*\fldinst HYPERLINK "x"}{\fldrslt the link}} now})",
       "see the link now"},
      {"field code without \\*",
       R"({\rtf1 {\field{\fldinst PAGE}{\fldrslt 7}}})", "7"},
      {"object data skipped, result kept",
       R"({\rtf1 {\object\objemb{\*\objclass Excel}{\*\objdata 0102}{\result shown}}})",
       "shown"},
      {"hidden text", R"({\rtf1 a{\v secret}b\v c\v0 d})", "abd"},
      {"\\plain ends hidden text", R"({\rtf1 \v a\plain b})", "b"},
      {"tracked deletion", R"({\rtf1 a{\deleted gone}b})", "ab"},
      {"headers and footers",
       R"({\rtf1{\header H}{\headerl H}{\headerf H}{\footer F}{\footerr F}a})",
       "a"},
      {"comments",
       R"({\rtf1 super{\*\atnid X}{\*\atnauthor Y}\chatn{\*\annotation note}word})",
       "superword"},
      {"text box text kept, shape data and duplicate skipped",
       R"({\rtf1 {\shp{\*\shpinst{\sp{\sn fillColor}{\sv 255}}{\shptxt box}}{\shprslt dup}}})",
       "box"},
      {"Unicode half of \\upr", R"({\rtf1 {\upr{ansi}{\*\ud{uni}}}})", "uni"},
      {"Word's own tables",
       R"({\rtf1{\*\themedata 0102}{\*\colorschememapping 3c}{\*\datastore 01}{\*\latentstyles\lsdstimax376{\lsdlockedexcept a;}}{\*\rsidtbl \rsid1}{\*\generator Word;}{\*\xmlnstbl{\xmlns1 http://x}}a})",
       "a"},
      {"destination word at top level does not hide the document",
       R"({\rtf1 a\pict b})", "ab"},
  });
}

// Footnotes are kept, each as a paragraph of its own after the paragraph
// that refers to it; \chftn gives the note's number in both places.
TEST(RtfReader, MovesFootnotesBehindTheirParagraph) {
  // A note's paragraphs are held until the referring paragraph ends, or until the end of the text
  // when no \par follows. A \par inside a note splits it: "a\par b" gives the lines "1a" and "b".
  ExpectCases({
      {"one note",
       R"({\rtf1 Text{\super\chftn}{\footnote{\super\chftn} Note.} more.\par Next\par})",
       "Text1 more.\n1 Note.\nNext\n"},
      {"two notes, two paragraphs",
       R"({\rtf1 A{\chftn{\footnote\chftn a\par b}}B{\chftn{\footnote\chftn c}}\par})",
       "A1B2\n1a\nb\n2c\n"},
      {"note in the last paragraph without \\par",
       R"({\rtf1 End{\chftn{\footnote\chftn x}}})", "End1\n1x\n"},
  });
}

// \'hh bytes decode by the code page in force. That is 1252 by default, or the one set by
// \ansicpg, \mac, \pc, \pca or the current font's \fcharset, with \cpg outranking \fcharset. With
// \deff1, font 1 applies before any \f and again after \plain, so \'e8 gives и, then è under \f0,
// then и.
TEST(RtfReader, DecodesCodePagesAndFonts) {
  const std::string fonts =
      R"({\fonttbl{\f0\fcharset0 A;}{\f1\fcharset238 B;}{\f2\fcharset204 C;})"
      R"({\f3\fcharset0\cpg1251 D;}{\f4\fcharset161 E;}{\f5\fcharset222 F;}})";
  ExpectCases({
      {"default is 1252", R"({\rtf1 \'80\'e8\'81})", "€è\u0081"},
      {"\\ansicpg", R"({\rtf1\ansi\ansicpg1250 \'9a\'e8})", "šč"},
      {"\\mac", R"({\rtf1\mac \'8a})", "ä"},
      {"\\pc", R"({\rtf1\pc \'9b})", "¢"},
      {"\\pca", R"({\rtf1\pca \'9b})", "ø"},
      {"unknown code page keeps the previous",
       R"({\rtf1\ansicpg1250\ansicpg4711 \'9a})", "š"},
      {"font character sets, restored at group end",
       "{\\rtf1" + fonts + R"(\f0\'e8{\f1\'e8}{\f2\'e8}\'e8})", "èčиè"},
      {"\\cpg overrides \\fcharset", "{\\rtf1" + fonts + R"(\f3\'e8})", "и"},
      {"Greek and Thai", "{\\rtf1" + fonts + R"(\f4\'e1\f5\'a1})", "αก"},
      {"raw 8-bit text", "{\\rtf1" + fonts + "\\f2 \xe8}", "и"},
      {"\\deff and \\plain",
       R"({\rtf1\deff1{\fonttbl{\f0\fcharset0 A;}{\f1\fcharset204 B;}}\'e8\f0\'e8\plain\'e8})",
       "иèи"},
      {"font entry with inner groups and no entry groups",
       R"({\rtf1{\fonttbl\f0\fcharset0 A;\f1\fcharset204{\*\panose 0}B;}\f1\'e8})",
       "и"},
  });
}

TEST(RtfReader, PairsDoubleByteCharacters) {
  const std::string japanese =
      R"({\rtf1\ansi{\fonttbl{\f0\fcharset0 A;}{\f1\fcharset128 M;}}\f1 )";
  ExpectCases({
      {"both bytes as \\'hh", japanese + R"(\'82\'a0})", "あ"},
      {"second byte literal", japanese + R"(\'83A})", "ア"},
      {"second byte escaped backslash", japanese + R"(\'95\\})", "表"},
      {"lead byte split by a formatting word", japanese + R"(\'82\b\'a0})",
       "あ"},
      {"single-byte katakana", japanese + R"(\'b1})", "ｱ"},
      {"lead byte at the end", japanese + R"(\'82})", "\uFFFD"},
      {"lead byte before a Unicode character", japanese + R"(\'82\u65?})",
       "\uFFFDA"},
      {"\\uc2 skips both bytes", japanese + R"(\uc2\u12354\'82\'a0 x})",
       "あ x"},
      {"\\ansicpg936", R"({\rtf1\ansicpg936 \'b0\'a1})", "啊"},
      {"\\ansicpg949", R"({\rtf1\ansicpg949 \'b0\'a1})", "가"},
      {"\\ansicpg950", R"({\rtf1\ansicpg950 \'a4\'40})", "一"},
  });
}

// Bytes in a \fcharset2 font named Symbol or Wingdings map through that font's table, even when a
// \panose group stands before the name. A byte in another such font decodes as an ordinary
// code-page byte.
TEST(RtfReader, MapsSymbolFonts) {
  const std::string fonts =
      R"({\rtf1{\fonttbl{\f0\fcharset0 A;}{\f1\fcharset2 Symbol;})"
      R"({\f2\fcharset2{\*\panose 0}Wingdings;}{\f3\fcharset2 Marlett;}})";
  ExpectCases({
      {"Symbol", fonts + R"({\f1\'b7 a\'a3}})", "• α≤"},
      {"Symbol as private-use Unicode", fonts + R"({\f1\u-3913?}})", "•"},
      {"Wingdings bullet", fonts + R"({\f2\'a7}})", "▪"},
      {"other symbol font kept as is", fonts + R"({\f3\'b7})", "·"},
  });
}

TEST(RtfReader, DecodesUnicodeEscapes) {
  ExpectCases({
      {"fallback skipped", R"({\rtf1 \u8220?hi\u8221?})", "“hi”"},
      {"negative value", R"({\rtf1 \u-3913?})", "\uF0B7"},
      {"\\uc0", R"({\rtf1\uc0 \u228 x})", "äx"},
      {"\\uc2 counts a \\'hh as one", R"({\rtf1 {\uc2\u228\'e8a}b})", "äb"},
      {"\\uc is kept per group", R"({\rtf1 {\uc2 x}\u228?y})", "xäy"},
      {"fallback inside a text run", R"({\rtf1\uc3\u228 abcd})", "äd"},
      {"a control word counts as one", R"({\rtf1 \u228\emdash x})", "äx"},
      {"fallback ends with the group", R"({\rtf1 {\uc5\u228}b})", "äb"},
      {"surrogate pair from two escapes", R"({\rtf1 \u-10179?\u-8704?})", "😀"},
      {"character beyond the BMP", R"({\rtf1 \u128512?})", "😀"},
      {"out of range", R"({\rtf1 \u99999999999?x})", "\uFFFDx"},
      {"inside hidden text", R"({\rtf1 {\v\u228?}b})", "b"},
  });
  // A lone surrogate stays as it is in the UTF-16 text.
  std::u16string text;
  // The unpaired high surrogate is checked on the UTF-16 string itself, because it has no valid
  // UTF-8 form.
  ASSERT_TRUE(ReadRtfText(R"({\rtf1 \u-10179?a})", text));
  EXPECT_EQ(text, std::u16string(u"\xD83D"
                                 u"a"));
}

TEST(RtfReader, RejectsDataThatIsNotRtf) {
  // Only data that starts exactly with "{\rtf" is read: no upper case, no byte-order mark and no
  // leading blank. On rejection the output is emptied, not left with its old contents.
  const char* const cases[] = {
      "",
      "{\\rt",
      "{\\RTF1 a}",
      "\xEF\xBB\xBF{\\rtf1 a}",
      " {\\rtf1 a}",
      "plain text",
  };
  for (const char* data : cases) {
    SCOPED_TRACE(data);
    std::u16string text = u"old";
    EXPECT_FALSE(ReadRtfText(data, text));
    EXPECT_TRUE(text.empty());
  }
  // The bare header alone is accepted and gives empty text.
  std::u16string text = u"old";
  EXPECT_TRUE(ReadRtfText("{\\rtf", text));
  EXPECT_TRUE(text.empty());
}

TEST(RtfReader, RecoversFromBrokenInput) {
  ExpectCases({
      {"missing closing braces", R"({\rtf1 {\b a{\i b)", "ab"},
      {"extra closing braces", R"({\rtf1 a}}}b})", "ab"},
      {"\\' at the end", R"({\rtf1 a\')", "a"},
      {"\\'4 at the end", R"({\rtf1 a\'4)", "a"},
      {"\\' without hex digits", R"({\rtf1 a\'zq})", "azq"},
      {"backslash at the end", "{\\rtf1 a\\", "a"},
      {"negative \\bin", R"({\rtf1 \bin-5 x})", "x"},
      {"\\bin beyond the end", R"({\rtf1 a\bin99999999 bcd})", "a"},
      {"huge \\uc", R"({\rtf1\uc1000000\u228 abc}d)", "äd"},
      {"huge parameters",
       R"({\rtf1\f99999999999999\fcharset-99999999999 \ansicpg99999999999 a})",
       "a"},
      {"\\u without number", R"({\rtf1 \u x})", "x"},
      {"\\* at top level", R"({\rtf1 \*a})", "a"},
      {"very long control word",
       "{\\rtf1 \\" + std::string(100000, 'x') + std::string(100000, '9') +
           " a}",
       "a"},
  });
}

// Each of 100000 levels of braces, whether balanced, never closed, inside an ignorable group or
// only closing, must read as shallow nesting does.
TEST(RtfReader, HandlesDeepNestingWithoutRecursion) {
  constexpr int kDepth = 100000;
  const std::string open(kDepth, '{');
  const std::string close(kDepth, '}');
  ExpectCases({
      {"balanced", "{\\rtf1 " + open + "deep" + close + " end}", "deep end"},
      {"never closed", "{\\rtf1 " + open + "deep", "deep"},
      {"inside a skipped group",
       "{\\rtf1 a{\\*\\x " + open + "hidden" + close + "}b}", "ab"},
      {"closing braces only", "{\\rtf1 a" + close + "b", "ab"},
  });
}

// A missing fixture fails with its path. The expected text combines a footnote placed after its
// paragraph, table rows whose cells each end in a tab, a no-break space, a bullet label and a form
// feed.
TEST(RtfReader, ReadsTheFixtureWithNotesAndPageFurniture) {
  const std::string path =
      std::string(BRLFORM_TEST_DATA_DIR) + "/rtf/notes_and_furniture.rtf";
  ASSERT_TRUE(testing::FileExists(path)) << path;
  EXPECT_EQ(ReadUtf8(testing::ReadFile(path)),
            "Kapitel 1\n"
            "Die Bücher standen im Regal1 und auf dem Tisch.\n"
            "1 Aus Eichenholz.\n"
            "Name\tWert\t\n"
            "Länge\t3\u00A0m\t\n"
            "•\tErster Punkt\n"
            "Siehe Seite 12.\n"
            "\f"
            "Ende.\n");
}

}  // namespace
}  // namespace brlform
