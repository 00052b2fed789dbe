// Tests of the RTF reader on small hand-made documents: grammar, encodings,
// Unicode, skipped groups, structure, notes and broken input.
#include "documents/rtf/rtf_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "system/code_page.h"
#include "test_util.h"
#include "text/utf8_encoding.h"

namespace brlform {
namespace {

// The text of `rtf` in UTF-8, so that failures print readably.
std::string ReadUtf8(std::string_view rtf) {
  // EXPECT_TRUE records a failed read but lets the function go on and return whatever text was
  // read, so the caller's comparison still prints it; ASSERT_TRUE cannot be used here because it
  // only works in functions that return void.
  std::u16string text;
  EXPECT_TRUE(ReadRtfText(rtf, text));
  return EncodeUtf8(text);
}

// One table row for the test lists below: a label that SCOPED_TRACE prints on failure, the RTF
// input, and the text the reader must produce from it.
struct Case {
  const char* name;
  std::string rtf;
  std::string expected;  // UTF-8
};

// Reads each case whole, as a single string. The trace scope ends with each loop pass, so a
// failure names only the case that produced it.
void ExpectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadUtf8(c.rtf), c.expected);
  }
}

// The text of `rtf` read as the loader reads it: from a source that gives
// a few bytes at a time, handed on paragraph by paragraph.
std::u16string ReadAsLoaded(std::string_view rtf) {
  // Offset of the next byte to hand out. The source lambda captures it by reference, so each call
  // goes on where the last one stopped.
  size_t at = 0;
  RtfByteSource source = [&](char* buffer, size_t size) {
    size_t count = std::min({size, rtf.size() - at, size_t{3}});
    std::copy_n(rtf.data() + at, count, buffer);
    at += count;
    return count;
  };
  std::u16string text;
  // Every piece the reader hands on is appended in order, so `text` ends as the concatenation of
  // all pieces; returning true from the callback is all the shown code relies on.
  EXPECT_TRUE(ReadRtfText(source, 1, [&](std::u16string_view piece) {
    text += piece;
    return true;
  }));
  return text;
}

// The cases, read whole and as the loader reads them.
void ExpectCasesAsLoaded(const std::vector<Case>& cases) {
  // Each case must give the same expected text from both paths. The "as loaded" note tells a
  // failure of the piecewise path from one of the whole read.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadUtf8(c.rtf), c.expected);
    EXPECT_EQ(EncodeUtf8(ReadAsLoaded(c.rtf)), c.expected) << "as loaded";
  }
}

// A sample document from the shared folder; empty, with `why` set, when it
// is missing.
std::string ReadSample(const std::string& name, std::string& why) {
  // Built from the shared sample folder, the same place the corpus test reads from.
  const std::string path =
      std::string(BRLFORM_SHARED_DIR) + "/rtf-samples/" + name;
  // A non-empty message means the file is missing. It is kept in `why` for the caller to skip or
  // fail on. A later call that finds its file leaves `why` untouched, so one `why` can gather a
  // missing file across several calls.
  if (std::string missing = testing::MissingSamples(path); !missing.empty()) {
    why = missing;
    return "";
  }
  return testing::ReadFile(path);
}

// In "delimiting space belongs to the word", the first of the two blanks after \b0 only ends the
// control word and the second is text, giving "bold x". In the \bin5 case the five bytes after the
// delimiting blank, {}\'z, are skipped unparsed, so neither those braces nor that escape take
// effect.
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

// Groups that begin and end in running text, with the words between them
// that change nothing for the text, keep the state of every group: what a
// group sets ends with it, however the text around it runs.
TEST(RtfReader, KeepsGroupStatesThroughRunningText) {
  ExpectCasesAsLoaded({
      {"formatting groups keep their text", R"({\rtf1 a{\b b{\i c}}d})",
       "abcd"},
      {"hidden text in a group begun in running text",
       R"({\rtf1 a{\b b\v c}d})", "abd"},
      {"groups nested in running text end one by one",
       R"({\rtf1 {a{{{b}}}\v c}d{{\v e}}f})", "abdf"},
      {"a brace too many in running text", R"({\rtf1 a}}b{\v c}d})", "abd"},
      {"a skipped group after groups of running text",
       R"({\rtf1 {\i a}{{\*\foo x}b}c})", "abc"},
      {"unknown words with parameters", R"({\rtf1 a\fs24 b\cf-2 c\lang1031d})",
       "abcd"},
      {"words of their own characters", R"({\rtf1 a\tab\b b\emdash c})",
       "a\tb\u2014c"},
      {"underlining is no Unicode escape", R"({\rtf1 a\ul b\ulnone c\u252?d})",
       "abc\u00FCd"},
      {"a word stands in for \\uN", "{\\rtf1\\uc1 \\u8364\\b ?x}", "\u20AC?x"},
      {"binary data after a word", "{\\rtf1 a\\b \\bin2 {}b}", "ab"},
  });
}

// \cell and \nestcell give a tab and \row and \nestrow a line end, so each table row ends with a
// tab and then "\n". In the nested-row case the \nesttableprops and \nonesttables groups add
// nothing, which leaves "A\tB\t\nC\t\n".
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

// In "picture with binary data", \bin3 skips the three braces after its delimiting blank. The
// fourth brace closes \pict, and "b" is read again, giving "ab". The last case shows that a
// destination word outside any group hides nothing after it.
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
  // Trace of the first case: the \chftn in running text prints "1" after "Text". The note's own
  // \chftn starts its paragraph, and that paragraph is put after "Text1 more.", before "Next".
  ExpectCases({
      {"one note",
       R"({\rtf1 Text{\super\chftn}{\footnote{\super\chftn} Note.} more.\par Next\par})",
       "Text1 more.\n1 Note.\nNext\n"},
      {"two notes, two paragraphs",
       R"({\rtf1 A{\chftn{\footnote\chftn a\par b}}B{\chftn{\footnote\chftn c}}\par})",
       "A1B2\n1 a\nb\n2 c\n"},
      {"note in the last paragraph without \\par",
       R"({\rtf1 End{\chftn{\footnote\chftn x}}})", "End1\n1 x\n"},
  });
}

// Footnotes and endnotes are counted apart, in the formats, from the start
// values and with the restart rules the document sets. Each row: the
// document's settings, then a footnote, an endnote, another footnote and
// another endnote, a section break, and one more of each.
TEST(RtfReader, NumbersNotesAsTheDocumentSetsThem) {
  // The marks follow the header comment's order. Groups with \ftnalt are endnotes and the others
  // footnotes, with \sect between the second pair and the third.
  const std::string body =
      R"(A{\super\chftn}{\footnote{\super\chftn} f}B{\chftn{\footnote\ftnalt\chftn e}})"
      R"(C{\chftn{\footnote\chftn f}}D{\chftn{\footnote\ftnalt\chftn e}}\sect )"
      R"(E{\chftn{\footnote\chftn f}}F{\chftn{\footnote\ftnalt\chftn e}}\par})";
  // Builds the expected text from the six marks in reading order: the first paragraph with four
  // marks, then its four note paragraphs, then the paragraph after the section break and its two
  // notes.
  auto text = [](const char* a, const char* b, const char* c, const char* d,
                 const char* e, const char* f) {
    return std::string("A") + a + "B" + b + "C" + c + "D" + d + "\n" + a +
           " f\n" + b + " e\n" + c + " f\n" + d + " e\nE" + e + "F" + f + "\n" +
           e + " f\n" + f + " e\n";
  };
  // In "restart with each section", footnotes return to 1 and endnotes to their start value 5
  // after \sect. With \fet1 all six notes fall into one lettered series. \ftnrstpg counts straight
  // on, as these expected texts show.
  ExpectCasesAsLoaded({
      {"no settings: footnotes 1, 2, endnotes i, ii", R"({\rtf1 )" + body,
       text("1", "i", "2", "ii", "3", "iii")},
      {"Word's own settings", R"({\rtf1\ftnbj\aenddoc\ftnnar\aftnnrlc )" + body,
       text("1", "i", "2", "ii", "3", "iii")},
      {"endnotes in Arabic, counted on their own",
       R"({\rtf1\ftnnar\aftnnar\ftnrstcont\aftnrstcont )" + body,
       text("1", "1", "2", "2", "3", "3")},
      {"letters", R"({\rtf1\ftnnalc\aftnnauc )" + body,
       text("a", "A", "b", "B", "c", "C")},
      {"Roman", R"({\rtf1\ftnnruc\aftnnrlc\ftnstart4\aftnstart8 )" + body,
       text("IV", "viii", "V", "ix", "VI", "x")},
      {"symbols", R"({\rtf1\ftnnchi\aftnnar )" + body,
       text("*", "1", "\u2020", "2", "\u2021", "3")},
      {"start values", R"({\rtf1\ftnstart10\aftnstart3\aftnnar )" + body,
       text("10", "3", "11", "4", "12", "5")},
      {"restart with each section",
       R"({\rtf1\ftnrestart\aftnrestart\aftnnar\aftnstart5 )" + body,
       text("1", "5", "2", "6", "1", "5")},
      {"footnotes restart, endnotes go on",
       R"({\rtf1\ftnrestart\aftnrstcont )" + body,
       text("1", "i", "2", "ii", "1", "iii")},
      {"restart with each printed page: counted on",
       R"({\rtf1\ftnrstpg )" + body, text("1", "i", "2", "ii", "3", "iii")},
      {"endnotes only (\\fet1)", R"({\rtf1\fet1\aftnnalc )" + body,
       text("a", "b", "c", "d", "e", "f")},
      {"East Asian numerals as Arabic digits",
       R"({\rtf1\ftnndbnum\aftnnganada )" + body,
       text("1", "1", "2", "2", "3", "3")},
  });
}

// In "a note marked only inside counts there", the first note is an endnote with no mark in the
// running text, so it shows "i" only in its own paragraph. The later footnote still takes 1.
TEST(RtfReader, NumbersNotesOfEveryShape) {
  ExpectCasesAsLoaded({
      {"custom marks are text and not counted",
       R"({\rtf1 A{\super *}{\footnote{\super *} star}B{\chftn{\footnote\chftn one}}\par})",
       "A*B1\n* star\n1 one\n"},
      {"endnote found past formatting and bookmarks",
       R"({\rtf1 A{\cs15\super\chftn }{\*\bkmkend x}{\rtlch\fcs1 }{\*\footnote \ltrpar\pard\plain{\*\bkmkstart y}\ftnalt {\cs15\super\chftn } Text}\par})",
       "Ai\ni Text\n"},
      {"endnote found past a group of its own",
       R"({\rtf1 A{\super\chftn}{\footnote{\rtlch\fcs1 }{\b}\ftnalt{\super\chftn} x}\par})",
       "Ai\ni x\n"},
      {"a note that ends without \\ftnalt is a footnote",
       R"({\rtf1 A{\chftn}{\footnote{\b}}{\ftnalt}B{\chftn}{\footnote\ftnalt\chftn y}\par})",
       "A1Bi\ni y\n"},
      {"a mark with no note after it counts as a footnote",
       R"({\rtf1 A{\chftn} b\par C{\chftn{\footnote\chftn c}}\par})",
       "A1 b\nC2\n2 c\n"},
      {"a note without its own mark shows the reference's",
       R"({\rtf1 A{\chftn{\footnote\ftnalt plain}}\par})", "Ai\ni plain\n"},
      {"a note marked only inside counts there",
       R"({\rtf1 A{\footnote\ftnalt\chftn x}B{\chftn{\footnote\chftn y}}\par})",
       "AB1\ni x\n1 y\n"},
      {"the mark written twice at the start shows once",
       R"({\rtf1 A{\chftn{\footnote\chftn\pard\plain{\super\chftn}x}}\par})",
       "A1\n1 x\n"},
      {"the mark repeated in the note text",
       R"({\rtf1 A{\chftn{\footnote\chftn see note \chftn.}}\par})",
       "A1\n1 see note 1.\n"},
      {"huge start values",
       R"({\rtf1\ftnnalc\ftnstart2147483647 A{\chftn{\footnote\chftn x}}\par})",
       "A2147483647\n2147483647 x\n"},
  });
}

// A note's paragraph starts with its mark and one blank, whatever the
// writer put between them.
TEST(RtfReader, SetsNoteMarksApartFromTheirText) {
  // Wraps the note's inner RTF into a document whose footnote reference follows "Wort". Every
  // expected text therefore starts "Wort1\n1".
  auto note = [](const std::string& inside) {
    return R"({\rtf1 Wort{\super\chftn}{\footnote)" + inside + R"(}\par})";
  };
  // Whatever stands between mark and text, the note paragraph reads "1", then one blank, then the
  // text. The exception is a tab the writer wrote, which stays in place of the blank.
  ExpectCasesAsLoaded({
      {"mark right before the word",
       note(R"(\pard\plain{\super\chftn}Benannt nach)"),
       "Wort1\n1 Benannt nach\n"},
      {"mark and word in one group", note(R"(\chftn Benannt)"),
       "Wort1\n1 Benannt\n"},
      {"the writer's blank is the only one", note(R"({\super\chftn} Benannt)"),
       "Wort1\n1 Benannt\n"},
      {"the writer's blank in a group of its own",
       note(R"({\super\chftn}{\b  }{Benannt})"), "Wort1\n1 Benannt\n"},
      {"the writer's tab", note(R"(\chftn\tab Benannt)"),
       "Wort1\n1\tBenannt\n"},
      {"an escaped character first", note(R"(\chftn\'c4hre)"),
       "Wort1\n1 \u00C4hre\n"},
      {"a Unicode character first", note(R"(\chftn\u8222?Zitat\u8220?)"),
       "Wort1\n1 \u201EZitat\u201C\n"},
      {"a named character first", note(R"(\chftn\ldblquote x)"),
       "Wort1\n1 \u201Cx\n"},
      {"blanks and empty paragraphs before the mark",
       note(R"(\pard \par   \chftn x)"), "Wort1\n1 x\n"},
      {"mark shown when the note leaves it out", note(R"( Benannt)"),
       "Wort1\n1 Benannt\n"},
      {"only the first paragraph", note(R"(\chftn a\par b)"),
       "Wort1\n1 a\nb\n"},
      {"the note's text as UTF-16", note(R"(\chftn\u8195?x)"),
       "Wort1\n1 \u2003x\n"},
  });
}

// U+00AD is dropped however it is written: breaking lines is ours to do.
// A list table: list 7 numbered "1." with letters "1.a)" below, list 8 of
// Symbol bullets, and their \ls numbers 1 and 2.
constexpr std::string_view kListTable =
    "{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}"
    "{\\*\\listtable{\\list{\\listlevel\\levelnfc0\\levelstartat1\\levelfollow0"
    "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}"
    "{\\listlevel\\levelnfc4\\levelstartat1\\levelfollow1"
    "{\\leveltext\\'04\\'00.\\'01);}{\\levelnumbers\\'01\\'03;}}"
    "{\\listname ;}\\listid7}"
    "{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01\\u-3913 "
    "?;}\\f1}\\listid8}}"
    "{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}"
    "{\\listoverride\\listid8\\ls2}}";

// The list in kListTable whose level has \levelfollow0 is followed by a tab after its label. The
// level with \levelfollow1 is followed by a blank, as "2.a) Zwei a" shows.
TEST(RtfReader, ComputesListLabelsTheWriterLeftOut) {
  // Every case puts the same list table in front of its paragraphs.
  const std::string head = "{\\rtf1\\ansi" + std::string(kListTable);
  // In the first case, \ls1 and \ilvl persist from paragraph to paragraph until \pard. "Normal"
  // has no label, and "\pard\ls1 Vier" goes on counting at 4, so leaving the list does not restart
  // it.
  ExpectCases({
      {"levels, restarts, persisting paragraph properties",
       head + "\\pard\\ls1\\ilvl0 Eins\\par Zwei\\par\\ilvl1 Zwei a\\par"
              "\\ilvl1 Zwei b\\par\\ilvl0 Drei\\par\\ilvl1 Drei a\\par"
              "\\pard Normal\\par\\pard\\ls1 Vier\\par}",
       "1.\tEins\n2.\tZwei\n2.a) Zwei a\n2.b) Zwei b\n3.\tDrei\n"
       "3.a) Drei a\nNormal\n4.\tVier\n"},
      {"bullets of a symbol font", head + "\\pard\\ls2 Punkt\\par}",
       "\u2022\tPunkt\n"},
      {"a label the writer wrote is kept and counted, before or after \\ls",
       head + "{\\listtext\\pard\\plain 1.\\tab}\\pard\\ls1 Eins\\par"
              "\\pard\\ls1{\\listtext\\pard\\plain 2.\\tab}Zwei\\par"
              "\\pard\\ls1 Drei\\par}",
       "1.\tEins\n2.\tZwei\n3.\tDrei\n"},
      {"blanks before the first sign stay before the label",
       head + "\\pard\\ls1   Eins\\par}", "  1.\tEins\n"},
      {"unknown list numbers and levels show nothing",
       head + "\\pard\\ls9 Neun\\par\\pard\\ls1\\ilvl12 Tief\\par}",
       "Neun\nTief\n"},
  });
  // The label is the same however the reader's text is collected.
  const std::string rtf = head + "\\pard\\ls1 Eins\\par\\ls2 Punkt\\par}";
  // Checked against the whole read, not a literal, so that only agreement between the two paths is
  // tested here.
  EXPECT_EQ(EncodeUtf8(ReadAsLoaded(rtf)), ReadUtf8(rtf));
}

// Old-style \pn numbering, where the label is built from the number style, start value and the
// \pntxtb and \pntxta text around it.
TEST(RtfReader, ComputesParagraphNumbersTheWriterLeftOut) {
  const std::string head =
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}";
  // A body-level decimal list starting at 1, with "." after each number.
  const std::string dec =
      "\\pard{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta .}}";
  // Section defaults: level 1 in upper Roman, level 2 decimal. \pnprev puts level 1's label before
  // level 2's, giving "I.1.".
  const std::string outline =
      "{\\*\\pnseclvl1\\pnucrm\\pnstart1{\\pntxta .}}"
      "{\\*\\pnseclvl2\\pndec\\pnstart1\\pnprev{\\pntxta .}}";
  // In the first case the empty paragraph between "Neu" and "Nach leerem" gets no label and does
  // not break the count, so the next one is 2.
  ExpectCases({
      {"a simple list counts on, until a paragraph outside it",
       head + dec + "Eins\\par Zwei\\par\\pard Normal\\par" + dec +
           "Neu\\par\\par Nach leerem\\par}",
       "1.\tEins\n2.\tZwei\nNormal\n1.\tNeu\n\n2.\tNach leerem\n"},
      {"start value, letters, text before and after",
       head + "\\pard{\\*\\pn\\pnlvlbody\\pnlcltr\\pnstart3{\\pntxtb (}"
              "{\\pntxta )}}c\\par d\\par}",
       "(c)\tc\n(d)\td\n"},
      {"bullets of a symbol font",
       head + "\\pard{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb \\'b7}}Punkt\\par}",
       "\u2022\tPunkt\n"},
      {"labels the writer wrote are kept and counted",
       head + "{\\pntext\\pard\\plain 1)\\tab}\\pard{\\*\\pn\\pnlvlbody"
              "\\pnlcltr{\\pntxta )}}A\\par{\\pntext b)\\tab}B\\par C\\par}",
       "1)\tA\nb)\tB\nc)\tC\n"},
      {"a continued paragraph has no label and keeps the list going",
       head + dec + "A\\par\\pard{\\*\\pn\\pnlvlcont}weiter\\par" + dec +
           "B\\par}",
       "1.\tA\nweiter\n2.\tB\n"},
      {"outline levels: section defaults, the level above, restarts",
       head + outline +
           "\\pard{\\*\\pn\\pnlvl1}Eins\\par\\pard Text\\par"
           "\\pard{\\*\\pn\\pnlvl2}Unter\\par Unter\\par"
           "\\pard{\\*\\pn\\pnlvl1}Zwei\\par"
           "\\pard{\\*\\pn\\pnlvl2\\pnstart5}F\\'fcnf\\par}",
       "I.\tEins\nText\nI.1.\tUnter\nI.2.\tUnter\nII.\tZwei\nII.5.\tFünf\n"},
      {"a list of the list table comes first",
       head + std::string(kListTable) + "\\pard\\ls1" +
           "{\\*\\pn\\pnlvlbody\\pnucrm}Eins\\par}",
       "1.\tEins\n"},
  });
}

TEST(RtfReader, DropsEverySoftHyphen) {
  ExpectCasesAsLoaded({
      {"\\-", R"({\rtf1 Trenn\-strich\par})", "Trennstrich\n"},
      {"\\'ad", R"({\rtf1 Trenn\'adstrich\par})", "Trennstrich\n"},
      {"\\'ad in 1250 and 1251",
       R"({\rtf1\ansicpg1250 a\'adb\ansicpg1251 c\'add})", "abcd"},
      {"\\u173", R"({\rtf1 Trenn\u173-strich\par})", "Trennstrich\n"},
      {"\\u173 with \\'ad as stand-in", R"({\rtf1 Trenn\u173\'adstrich})",
       "Trennstrich"},
      {"raw byte", "{\\rtf1 Trenn\xADstrich}", "Trennstrich"},
      {"in a font of another code page",
       R"({\rtf1{\fonttbl{\f0\fcharset0 A;}{\f1\fcharset204 C;}}\f1 \'e0\'ad\'e1})",
       "аб"},
      {"in a UTF-16 paragraph", R"({\rtf1 \u8195?Trenn\'adstrich\par a\'adb})",
       "\u2003Trennstrich\nab"},
      {"in a note",
       R"({\rtf1 A{\chftn{\footnote\chftn Trenn\'ad\u173?strich}}})",
       "A1\n1 Trennstrich\n"},
      {"0xAD where it is another character", R"({\rtf1\mac a\'adb\pc c\'add})",
       "a\u2260bc\u00A1d"},
  });
}

// The same in documents from real writers.
TEST(RtfReader, ReadsNotesAndHyphensOfSampleDocuments) {
  // Both sample reads share one `why`, so a missing sample from either call skips or fails the
  // test.
  std::string why;
  const std::string various = ReadSample("tika_testRTFVarious.rtf", why);
  const std::string controls = ReadSample("tika_testRTFControls.rtf", why);
  BRLFORM_SKIP_OR_FAIL_IF_MISSING(why);
  // Each sample is checked through both the whole read and the piecewise read.
  for (const std::string& text :
       {ReadUtf8(various), EncodeUtf8(ReadAsLoaded(various))}) {
    EXPECT_NE(text.find("Footnote appears here1\n1 This is a footnote.\n"),
              std::string::npos)
        << text;
  }
  for (const std::string& text :
       {ReadUtf8(controls), EncodeUtf8(ReadAsLoaded(controls))}) {
    // The optional hyphen must vanish and leave the word joined on a line of its own.
    EXPECT_NE(text.find("\nThiswordhasanoptionalhyphen\n"), std::string::npos)
        << text;
  }
}

// Bytes are decoded by the code page of the current font's character set, or else by the
// document's code page.
TEST(RtfReader, DecodesCodePagesAndFonts) {
  // Font numbers 0 to 5 with different character sets. Font 3 adds \cpg, which the "\cpg overrides
  // \fcharset" case shows taking precedence.
  const std::string fonts =
      R"({\fonttbl{\f0\fcharset0 A;}{\f1\fcharset238 B;}{\f2\fcharset204 C;})"
      R"({\f3\fcharset0\cpg1251 D;}{\f4\fcharset161 E;}{\f5\fcharset222 F;}})";
  // In "\deff and \plain", \deff1 makes the Cyrillic font the default, so the first \'e8 is и. \f0
  // gives è, and \plain returns to the default font, giving и again.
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

// Shift-JIS lead bytes wait for their second byte, even across a formatting word. A lead byte with
// nothing valid after it becomes U+FFFD.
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

// Symbol and Wingdings bytes are mapped to Unicode signs. Marlett, though also \fcharset2, is
// decoded by the code page, so \'b7 is "·".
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
  // Read whole too: running text takes most escapes on a quick way that
  // pieces of a few bytes leave to the token loop; both must agree.
  ExpectCasesAsLoaded({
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
      {"delimiting space", R"({\rtf1 \u8222 ?x})", "„x"},
      {"a blank as stand-in", R"({\rtf1 \u8222  x})", "„x"},
      {"\\'hh as stand-in", R"({\rtf1 \u8222\'3fx})", "„x"},
      {"a byte above ASCII as stand-in", "{\\rtf1 \\u228\xE4x}", "äx"},
      {"a paragraph end as stand-in", R"({\rtf1 \u228\par x})", "äx"},
      {"soft hyphen and controls dropped", R"({\rtf1 a\u173?b\u12?c})",
       "abc"},
      {"\\ul is no \\u", R"({\rtf1 {\ul x}\u65?y})", "xAy"},
      {"\\u-0", R"({\rtf1 a\u-0?b})", "ab"},
  });
  // A lone surrogate stays as it is in the UTF-16 text.
  std::u16string text;
  // -10179 is read as 65536 - 10179 = 55357 = 0xD83D, a high surrogate. With no low surrogate
  // after it, it is kept unpaired. In the surrogate-pair case above, -8704 gives 0xDE00, and the
  // pair gives U+1F600.
  ASSERT_TRUE(ReadRtfText(R"({\rtf1 \u-10179?a})", text));
  EXPECT_EQ(text, std::u16string(u"\xD83D"
                                 u"a"));
}

TEST(RtfReader, RejectsDataThatIsNotRtf) {
  // Empty input, a cut-off header, upper-case RTF, a byte-order mark, a leading blank, and plain
  // text.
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
    // On refusal the output is emptied, so the old content never survives a failed read.
    EXPECT_FALSE(ReadRtfText(data, text));
    EXPECT_TRUE(text.empty());
  }
  // A header with no version digit is still accepted and yields empty text.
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

TEST(RtfReader, HandlesDeepNestingWithoutRecursion) {
  // Depth far beyond ordinary documents, for braces that are balanced, never closed, inside a
  // skipped group, or closing only.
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

TEST(RtfReader, ReadsTheFixtureWithNotesAndPageFurniture) {
  const std::string path =
      std::string(BRLFORM_TEST_DATA_DIR) + "/rtf/notes_and_furniture.rtf";
  // Unlike the shared samples, which may be skipped, this fixture must exist.
  ASSERT_TRUE(testing::FileExists(path)) << path;
  // The expected text shows the footnote moved after its paragraph, table rows ending in tabs, a
  // no-break space in "3 m", a list bullet, and a page break as "\f".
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
