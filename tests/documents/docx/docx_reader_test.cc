// The text of DOCX documents made in the test: what is kept, what is left
// out, list labels, notes.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "documents/document_reader.h"
#include "input/file_kind.h"
#include "oracle/document_in_memory.h"
#include "oracle/package_builder.h"
#include "test_util.h"

namespace brlform {
namespace {

using testing::DocumentKindOf;
using testing::ReadDocumentText;

using testing::MakeDocx;
using testing::U8;
using testing::WordPart;

// Builds a w:p paragraph; w:pPr is written only when properties are given, so P("") is a paragraph
// with neither runs nor properties.
std::string P(std::string_view runs, std::string_view ppr = "") {
  std::string p = "<w:p>";
  if (!ppr.empty())
    p += "<w:pPr>" + std::string(ppr) + "</w:pPr>";
  return p + std::string(runs) + "</w:p>";
}
// Builds one run whose w:t keeps its blanks through xml:space="preserve", so leading and trailing
// blanks such as the one in " und" reach the reader.
std::string R(std::string_view text, std::string_view rpr = "") {
  std::string r = "<w:r>";
  if (!rpr.empty())
    r += "<w:rPr>" + std::string(rpr) + "</w:rPr>";
  return r + "<w:t xml:space=\"preserve\">" + std::string(text) +
         "</w:t></w:r>";
}

// Zips the body and any extra named parts with MakeDocx, checks that the package is detected as
// DOCX, then reads its text as DOCX. The detection check is an EXPECT, so the text is still read
// and compared when it fails.
std::string DocxText(std::string_view body,
                     const std::map<std::string, std::string>& parts = {}) {
  const std::string docx = MakeDocx(body, parts);
  EXPECT_EQ(DocumentKindOf(docx), DocumentKind::kDocx);
  return U8(ReadDocumentText(docx, DocumentKind::kDocx));
}

// Each paragraph ends with \n. A w:br gives \n, a page break \f and a w:tab \t, but tab stops
// inside w:pPr give nothing. A no-break hyphen becomes U+2011 and a soft hyphen vanishes.
// Symbol-font characters map to Unicode (F061 to α, 00B7 to •). A hidden or deleted paragraph mark
// drops the \n and joins the paragraph with the next, while a hidden run only loses its own text.
TEST(DocxReader, KeepsWhatAReaderSees) {
  struct Case {
    const char* name;
    std::string body;
    // Fields keep only their result, the runs between a complex field's separate and its end; a
    // field nested in the instruction leaves nothing. Table rows end with \n, cells are joined by
    // \t and a cell's paragraphs by \n, so an empty last cell leaves "\t\n". A Choice is kept when
    // the reader knows its Requires prefix (wps), otherwise the Fallback; a text box's paragraphs
    // stand on their own lines where the box is anchored.
    std::string expected;
  } cases[] = {
      {"paragraphs and an empty one", P(R("Eins")) + P("") + P(R("Zwei")),
       "Eins\n\nZwei\n"},
      {"runs join without a blank", P(R("Ab") + R("satz")), "Absatz\n"},
      {"tab, line break, carriage return, page break",
       P("<w:r><w:t>a</w:t><w:tab/><w:t>b</w:t><w:br/><w:t>c</w:t><w:cr/>"
         "<w:t>d</w:t><w:br w:type=\"page\"/><w:t>e</w:t></w:r>"),
       "a\tb\nc\nd\fe\n"},
      {"tab stops in the properties are no tabs",
       P(R("x"), "<w:tabs><w:tab w:val=\"left\" w:pos=\"720\"/></w:tabs>"),
       "x\n"},
      {"hyphens: no-break kept, soft dropped",
       P("<w:r><w:t>Rot</w:t><w:noBreakHyphen/><w:t>Kreuz</w:t></w:r>"
         "<w:r><w:t xml:space=\"preserve\"> "
         "Sil</w:t><w:softHyphen/><w:t>be</w:t>"
         "</w:r>"),
       "Rot\u2011Kreuz Silbe\n"},
      {"symbols of Symbol and Wingdings fonts",
       P("<w:r><w:sym w:font=\"Symbol\" w:char=\"F061\"/>"
         "<w:sym w:font=\"Symbol\" w:char=\"00B7\"/></w:r>"),
       "\u03B1\u2022\n"},
      {"hidden runs left out, their paragraph kept",
       P(R("sicht") + R("GEHEIM", "<w:vanish/>") + R("bar") +
         R("wieder", "<w:vanish w:val=\"0\"/>")),
       "sichtbarwieder\n"},
      {"hidden paragraph mark joins the next paragraph",
       P(R("erster "), "<w:rPr><w:vanish/></w:rPr>") + P(R("zweiter")),
       "erster zweiter\n"},
      {"tracked changes: insertions kept, deletions and moves away dropped",
       P(R("A ") + "<w:ins w:id=\"1\">" + R("neu ") + "</w:ins>" +
         "<w:del w:id=\"2\"><w:r><w:delText>alt </w:delText></w:r></w:del>" +
         "<w:moveFrom w:id=\"3\">" + R("weg ") + "</w:moveFrom>" +
         "<w:moveTo w:id=\"4\">" + R("hin") + "</w:moveTo>"),
       "A neu hin\n"},
      {"deleted paragraph mark joins",
       P(R("halb"), "<w:rPr><w:del w:id=\"5\"/></w:rPr>") + P(R("satz")),
       "halbsatz\n"},
      {"simple field: the result",
       P("<w:fldSimple w:instr=\" PAGE \">" + R("7") + "</w:fldSimple>"),
       "7\n"},
      {"complex fields, nested: results only",
       P("<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
         "<w:r><w:instrText> HYPERLINK \"http://x\" </w:instrText></w:r>"
         "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
         "<w:r><w:instrText>QUOTE</w:instrText></w:r>"
         "<w:r><w:t>CODE</w:t></w:r>"
         "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>"
         "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" +
         R("Link") + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>" +
         R(" danach")),
       "Link danach\n"},
      {"table: a row a line, cells by tabs, a cell's paragraphs kept",
       P(R("vor")) + "<w:tbl><w:tr><w:tc>" + P(R("a1")) + "</w:tc><w:tc>" +
           P(R("b1")) + P(R("b1 weiter")) + "</w:tc><w:tc>" + P("") +
           "</w:tc></w:tr><w:tr><w:tc>" + P(R("a2")) + "</w:tc><w:tc>" +
           P(R("b2")) + "</w:tc></w:tr></w:tbl>" + P(R("nach")),
       "vor\na1\tb1\nb1 weiter\t\na2\tb2\nnach\n"},
      {"alternate content: the choice understood",
       P("<mc:AlternateContent><mc:Choice Requires=\"wps\">" + R("Wahl") +
         "</mc:Choice><mc:Fallback>" + R("Ersatz") +
         "</mc:Fallback></mc:AlternateContent>"),
       "Wahl\n"},
      {"alternate content: the fallback when no choice is understood",
       P("<mc:AlternateContent xmlns:x=\"urn:unknown\">"
         "<mc:Choice Requires=\"x\">" +
         R("Wahl") + "</mc:Choice><mc:Fallback>" + R("Ersatz") +
         "</mc:Fallback></mc:AlternateContent>"),
       "Ersatz\n"},
      {"text box where it is anchored",
       P(R("vor ") + "<w:r><w:pict><v:shape><v:textbox><w:txbxContent>" +
         P(R("im Kasten")) +
         "</w:txbxContent></v:textbox></v:shape></w:pict></w:r>" + R("nach")),
       "vor \nim Kasten\nnach\n"},
      {"math text", P(R("x ") + "<m:oMath><m:r><m:t>a+b</m:t></m:r></m:oMath>"),
       "x a+b\n"},
      {"properties, content-control settings and sections hold no text",
       P("<w:sdt><w:sdtPr><w:alias w:val=\"A\"/><w:placeholder><w:docPart "
         "w:val=\"X\"/></w:placeholder></w:sdtPr><w:sdtContent>" +
         R("Inhalt") + "</w:sdtContent></w:sdt>") +
           "<w:sectPr><w:pgSz w:w=\"11906\"/></w:sectPr>",
       "Inhalt\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DocxText(c.body), c.expected);
  }
}

// Elements are matched by namespace, not by the w prefix, and the Strict namespaces count too: one
// document uses the prefix ns0 with the transitional namespace, the other w with the Strict one.
TEST(DocxReader, AnyPrefixAndStrictNamespaces) {
  const std::string document_ns0 =
      "<?xml version=\"1.0\"?><ns0:document xmlns:ns0=\"http://schemas."
      "openxmlformats.org/wordprocessingml/2006/main\"><ns0:body><ns0:p><ns0:r>"
      "<ns0:t>Hallo</ns0:t></ns0:r></ns0:p></ns0:body></ns0:document>";
  const std::string document_strict =
      "<?xml version=\"1.0\"?><w:document xmlns:w=\"http://purl.oclc.org/ooxml/"
      "wordprocessingml/main\"><w:body><w:p><w:r><w:t>Hallo</w:t></w:r></w:p>"
      "</w:body></w:document>";
  // Each document goes into its own minimal package, built without MakeDocx, holding only the
  // content types, the package relationships and the main part.
  for (const std::string& document : {document_ns0, document_strict}) {
    const std::string types =
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/"
        "content-types\"><Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument."
        "wordprocessingml.document.main+xml\"/></Types>";
    // The relationships part begins with a UTF-8 byte order mark and uses the Strict
    // officeDocument relationship type.
    const std::string rels =
        "\xEF\xBB\xBF<Relationships xmlns=\"http://schemas.openxmlformats.org/"
        "package/2006/relationships\"><Relationship Id=\"r\" Type=\"http://"
        "purl.oclc.org/ooxml/officeDocument/relationships/officeDocument\" "
        "Target=\"word/document.xml\"/></Relationships>";
    const std::string docx =
        testing::BuildZip({{"[Content_Types].xml", types},
                           {"_rels/.rels", rels},
                           {"word/document.xml", document}});
    // ASSERT ends the whole test when detection fails, so any remaining document is not checked
    // either.
    ASSERT_EQ(DocumentKindOf(docx), DocumentKind::kDocx);
    EXPECT_EQ(U8(ReadDocumentText(docx, DocumentKind::kDocx)), "Hallo\n");
  }
}

// Footnotes are numbered 1, 2, 3 in order of reference and endnotes i, ii by default, each with
// its own count; id 1, referenced twice, gets 1 and then 3. A note's text follows the paragraph
// holding its reference, led by its mark in place of w:footnoteRef, with one blank between them
// ("2 Ohne Blank."). The separator note never shows. A reference with customMarkFollows takes no
// number: the run's "*" is its mark. In a table, the note follows the whole row.
TEST(DocxReader, NotesFollowTheirParagraphWithTheirMark) {
  const std::string footnotes = WordPart(
      "footnotes",
      "<w:footnote w:type=\"separator\" w:id=\"-1\">" + P(R("-----")) +
          "</w:footnote>"
          "<w:footnote w:id=\"1\">" +
          P("<w:r><w:footnoteRef/></w:r>" + R(" Erste Fußnote.")) +
          "</w:footnote><w:footnote w:id=\"2\">" +
          P("<w:r><w:footnoteRef/></w:r>" + R("Ohne Blank.")) +
          P(R("Zweiter Absatz.")) + "</w:footnote><w:footnote w:id=\"3\">" +
          P(R("* Eigenes Zeichen.")) + "</w:footnote>");
  const std::string endnotes = WordPart(
      "endnotes", "<w:endnote w:id=\"1\">" +
                      P("<w:r><w:endnoteRef/></w:r>" + R(" Endnote.")) +
                      "</w:endnote>");
  const std::string body =
      P(R("Satz") + "<w:r><w:footnoteReference w:id=\"1\"/></w:r>" + R(" und") +
        "<w:r><w:footnoteReference w:id=\"2\"/></w:r>" + R(" Ende") +
        "<w:r><w:endnoteReference w:id=\"1\"/></w:r>") +
      P(R("Stern") +
        "<w:r><w:footnoteReference w:customMarkFollows=\"1\" "
        "w:id=\"3\"/><w:t>*</w:t></w:r>") +
      "<w:tbl><w:tr><w:tc>" +
      P(R("Zelle") + "<w:r><w:footnoteReference w:id=\"1\"/></w:r>") +
      "</w:tc><w:tc>" + P(R("b")) + "</w:tc></w:tr></w:tbl>";
  EXPECT_EQ(DocxText(body, {{"footnotes", footnotes}, {"endnotes", endnotes}}),
            "Satz1 und2 Endei\n"
            "1 Erste Fußnote.\n"
            "2 Ohne Blank.\nZweiter Absatz.\n"
            "i Endnote.\n"
            "Stern*\n"
            "* Eigenes Zeichen.\n"
            "Zelle3\tb\n"
            "3 Erste Fußnote.\n");
  // The document's own number formats and start values.
  const std::string settings = WordPart(
      "settings",
      "<w:footnotePr><w:numFmt w:val=\"lowerLetter\"/><w:numStart w:val=\"3\"/>"
      "</w:footnotePr><w:endnotePr><w:numFmt "
      "w:val=\"decimal\"/></w:endnotePr>");
  // settings.xml makes footnotes lowerLetter starting at 3 and endnotes decimal, so the first
  // footnote is c and the first endnote 1.
  EXPECT_EQ(DocxText(P(R("a") + "<w:r><w:footnoteReference w:id=\"1\"/></w:r>" +
                       "<w:r><w:endnoteReference w:id=\"1\"/></w:r>"),
                     {{"footnotes", footnotes},
                      {"endnotes", endnotes},
                      {"settings", settings}}),
            "ac1\nc Erste Fußnote.\n1 Endnote.\n");
  // The body's own section properties come last and hold for the whole
  // document, before settings.xml; those of a section ended inside it are
  // not followed; settings.xml's start value (3) stays where the body sets
  // none. Marks of notes that are missing count all the same.
  const std::string body_section =
      P(R("a") + "<w:r><w:footnoteReference w:id=\"1\"/></w:r>" +
        "<w:r><w:footnoteReference w:id=\"9\"/></w:r>" +
        "<w:r><w:footnoteReference w:id=\"2\"/></w:r>" +
        "<w:r><w:endnoteReference w:id=\"1\"/></w:r>") +
      P(R("b"),
        "<w:sectPr><w:footnotePr><w:numFmt w:val=\"upperRoman\"/>"
        "</w:footnotePr></w:sectPr>") +
      P(R("c") + "<w:r><w:footnoteReference w:id=\"1\"/></w:r>") +
      "<w:sectPr><w:footnotePr><w:numFmt w:val=\"chicago\"/></w:footnotePr>"
      "<w:endnotePr><w:numFmt w:val=\"custom\" w:format=\"α, β, γ, ...\"/>"
      "<w:numStart w:val=\"2\"/></w:endnotePr><w:pgSz w:w=\"11906\"/>"
      "</w:sectPr>";
  // Trace: footnotes take the chicago symbols from the body's final section properties and the
  // start 3 from settings.xml, so id 1 is ‡, the missing id 9 is § and adds no note text, and id 2
  // is **. After b, whose upperRoman section is ignored, id 1 again is ††. Endnotes use the custom
  // α, β, γ format with start 2, giving β.
  EXPECT_EQ(DocxText(body_section, {{"footnotes", footnotes},
                                    {"endnotes", endnotes},
                                    {"settings", settings}}),
            "a‡§**β\n"
            "‡ Erste Fußnote.\n"
            "** Ohne Blank.\nZweiter Absatz.\n"
            "β Endnote.\n"
            "b\n"
            "c††\n"
            "†† Erste Fußnote.\n");
  // The noncharacters that stand for marks while the body is read are no
  // text of a document, whether written as text or as a symbol.
  EXPECT_EQ(DocxText(P(R("x\uFDD1\uFDD5y") +
                       "<w:r><w:sym w:font=\"Arial\" w:char=\"FDD2\"/></w:r>"),
                     {{"footnotes", footnotes}}),
            "xy\n");
}

// The text goes on in pieces while the body is read: the marks of notes far
// from the body's end still follow its last section properties, at every
// place in the pieces.
TEST(DocxReader, NoteMarksOfALongBodyFollowItsLastSectionProperties) {
  const std::string footnotes = WordPart(
      "footnotes",
      "<w:footnote w:id=\"1\"><w:p><w:r><w:t>Note.</w:t></w:r></w:p>"
      "</w:footnote>");
  // Only the first six marks are used: i % 500 == 7 holds for i = 7, 507, 1007, 1507, 2007 and
  // 2507, and each reference to note 1 counts as a new note.
  const std::string marks[] = {"I", "II", "III", "IV", "V", "VI", "VII"};
  std::string body, expected;
  int note = 0;
  for (int i = 0; i < 3000; ++i) {
    const std::string words = "Absatz " + std::to_string(i) +
                              " mit genug Worten, um lang zu werden.";
    if (i % 500 == 7) {
      body += P(R(words) + "<w:r><w:footnoteReference w:id=\"1\"/></w:r>");
      expected += words + marks[note] + "\n" + marks[note] + " Note.\n";
      ++note;
    } else {
      body += P(R(words));
      expected += words + "\n";
    }
  }
  // The only section properties follow all 3000 paragraphs, so even the marks of paragraph 7
  // depend on properties that come far later in the body.
  body +=
      "<w:sectPr><w:footnotePr><w:numFmt w:val=\"upperRoman\"/>"
      "</w:footnotePr></w:sectPr>";
  // The expected text must exceed 100000 bytes, so a shorter sentence or count cannot quietly make
  // the body too small for the test to mean anything.
  ASSERT_GT(expected.size(), size_t{100000});
  // EXPECT_TRUE on == rather than EXPECT_EQ, so a failure does not print two texts of over 100000
  // bytes each.
  EXPECT_TRUE(DocxText(body, {{"footnotes", footnotes}}) == expected);
}

// Builds one w:lvl that starts at 1 with the given number format and label template, where %1
// stands for level 0's count, %2 for level 1's and so on; `more` adds elements such as w:suff,
// w:isLgl or w:lvlRestart inside the level.
std::string Level(int ilvl, std::string_view format, std::string_view text,
                  std::string_view more = "") {
  return "<w:lvl w:ilvl=\"" + std::to_string(ilvl) +
         "\"><w:start w:val=\"1\"/><w:numFmt w:val=\"" + std::string(format) +
         "\"/><w:lvlText w:val=\"" + std::string(text) + "\"/>" +
         std::string(more) + "</w:lvl>";
}

// Builds a list item: a paragraph whose w:numPr names level ilvl of numbering instance num.
std::string Item(int num, int ilvl, std::string_view text) {
  return P(R(text), "<w:numPr><w:ilvl w:val=\"" + std::to_string(ilvl) +
                        "\"/><w:numId w:val=\"" + std::to_string(num) +
                        "\"/></w:numPr>");
}

// A tab follows each label unless w:suff says space or nothing. A deeper level restarts when a
// shallower one counts on, so "eins b" continues with b after the level 2 items but "zwei a"
// starts again at a. numIds 1 and 3 share the counts of abstract 0: numId 3's start override gives
// 5, and numId 1 then goes on with 6.
TEST(DocxReader, ListLabelsComputedFromTheNumberingDefinitions) {
  const std::string numbering = WordPart(
      "numbering",
      "<w:abstractNum w:abstractNumId=\"0\">" + Level(0, "decimal", "%1.") +
          Level(1, "lowerLetter", "%1.%2)") +
          Level(2, "upperRoman", "(%3)", "<w:suff w:val=\"space\"/>") +
          "</w:abstractNum><w:abstractNum w:abstractNumId=\"1\">" +
          Level(0, "bullet", "\xEF\x82\xB7",
                "<w:rPr><w:rFonts w:ascii=\"Symbol\"/></w:rPr>") +
          Level(1, "lowerRoman", "%2", "<w:suff w:val=\"nothing\"/>") +
          "</w:abstractNum><w:abstractNum w:abstractNumId=\"2\">" +
          Level(0, "decimalZero", "%1") +
          Level(1, "upperLetter", "%1.%2", "<w:isLgl/>") +
          Level(2, "decimal", "%1-%2-%3", "<w:lvlRestart w:val=\"1\"/>") +
          "</w:abstractNum>"
          "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>"
          "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"1\"/></w:num>"
          "<w:num w:numId=\"3\"><w:abstractNumId w:val=\"0\"/>"
          "<w:lvlOverride w:ilvl=\"0\"><w:startOverride w:val=\"5\"/>"
          "</w:lvlOverride></w:num>"
          "<w:num w:numId=\"4\"><w:abstractNumId w:val=\"2\"/></w:num>"
          "<w:num w:numId=\"5\"><w:abstractNumId w:val=\"0\"/>"
          "<w:lvlOverride w:ilvl=\"0\"><w:lvl w:ilvl=\"0\"><w:start "
          "w:val=\"1\"/>"
          "<w:numFmt w:val=\"upperLetter\"/><w:lvlText w:val=\"%1:\"/></w:lvl>"
          "</w:lvlOverride></w:num>");
  const std::string styles = WordPart(
      "styles",
      "<w:style w:type=\"paragraph\" w:styleId=\"Liste\"><w:pPr><w:numPr>"
      "<w:numId w:val=\"1\"/></w:numPr></w:pPr></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Liste2\"><w:basedOn "
      "w:val=\"Liste\"/><w:pPr><w:numPr><w:ilvl w:val=\"1\"/></w:numPr></w:pPr>"
      "</w:style>");
  // numId 2's bullet is Symbol's F0B7 and shows as •. For numId 4, isLgl makes level 1's own label
  // all decimal (1.1) while level 2's label still shows level 1 as A; lvlRestart 1 restarts level
  // 2 only after a level 0 item, so "tief, nicht neu" is 2 and "tief, neu" is 1, with level 1
  // shown at its start A.
  const std::string body =
      Item(1, 0, "eins") + Item(1, 1, "eins a") + Item(1, 2, "drei") +
      Item(1, 2, "vier") + Item(1, 1, "eins b") + Item(1, 0, "zwei") +
      Item(1, 1, "zwei a") + P(R("ohne Nummer")) +
      // Another number of the same list counts on; one with a start
      // override begins again.
      Item(1, 0, "drei") + Item(3, 0, "fünf") + Item(1, 0, "sechs") +
      Item(2, 0, "Punkt") + Item(2, 1, "römisch") + Item(2, 1, "römisch") +
      Item(4, 0, "null") + Item(4, 1, "legal") + Item(4, 2, "tief") +
      Item(4, 1, "legal") + Item(4, 2, "tief, nicht neu") +
      Item(4, 0, "nächste") + Item(4, 2, "tief, neu") + Item(5, 0, "ersetzt") +
      P(R("aus der Formatvorlage"), "<w:pStyle w:val=\"Liste2\"/>") +
      Item(0, 0, "numId 0: keine");
  // numId 5 replaces level 0 by an upperLetter level, giving A:, and abstract 0's level 0 count
  // reads 1 afterwards, so the paragraph numbered through style Liste2 (numId 1 from Liste, ilvl 1
  // of its own) reads 1.a). numId 0 gives no label.
  EXPECT_EQ(DocxText(body, {{"numbering", numbering}, {"styles", styles}}),
            "1.\teins\n"
            "1.a)\teins a\n"
            "(I) drei\n"
            "(II) vier\n"
            "1.b)\teins b\n"
            "2.\tzwei\n"
            "2.a)\tzwei a\n"
            "ohne Nummer\n"
            "3.\tdrei\n"
            "5.\tfünf\n"
            "6.\tsechs\n"
            "\u2022\tPunkt\n"
            "irömisch\n"
            "iirömisch\n"
            "01\tnull\n"
            "1.1\tlegal\n"
            "01-A-1\ttief\n"
            "1.2\tlegal\n"
            "01-B-2\ttief, nicht neu\n"
            "02\tnächste\n"
            "02-A-1\ttief, neu\n"
            "A:\tersetzt\n"
            "1.a)\taus der Formatvorlage\n"
            "numId 0: keine\n");
}

TEST(DocxReader, ListStylesLendTheirLevels) {
  // Abstract number 1 takes its levels from the numbering style "Gliederung",
  // whose own number 2 refers to abstract number 0, which defines them.
  const std::string numbering = WordPart(
      "numbering",
      "<w:abstractNum w:abstractNumId=\"0\"><w:styleLink "
      "w:val=\"Gliederung\"/>" +
          Level(0, "upperRoman", "%1.") + Level(1, "decimal", "%1.%2") +
          "</w:abstractNum><w:abstractNum w:abstractNumId=\"1\">"
          "<w:numStyleLink w:val=\"Gliederung\"/></w:abstractNum>"
          "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"1\"/></w:num>"
          "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"0\"/></w:num>");
  const std::string styles =
      WordPart("styles",
               "<w:style w:type=\"numbering\" w:styleId=\"Gliederung\"><w:pPr>"
               "<w:numPr><w:numId w:val=\"2\"/></w:numPr></w:pPr></w:style>");
  // numId 1's items therefore take abstract 0's upperRoman and decimal levels: I., I.1 and II.
  EXPECT_EQ(
      DocxText(Item(1, 0, "eins") + Item(1, 1, "unter") + Item(1, 0, "zwei"),
               {{"numbering", numbering}, {"styles", styles}}),
      "I.\teins\nI.1\tunter\nII.\tzwei\n");
}

TEST(DocxReader, TextHiddenByItsStyleLeftOut) {
  // "Verborgen" hides its text, "Erbt" is based on it, "Zeigt" shows its
  // text again; "VerborgenerAbsatz" is a paragraph style that hides all.
  const std::string styles = WordPart(
      "styles",
      "<w:style w:type=\"character\" w:styleId=\"Verborgen\"><w:rPr>"
      "<w:vanish/></w:rPr></w:style>"
      "<w:style w:type=\"character\" w:styleId=\"Erbt\"><w:basedOn "
      "w:val=\"Verborgen\"/></w:style>"
      "<w:style w:type=\"character\" w:styleId=\"Zeigt\"><w:basedOn "
      "w:val=\"Verborgen\"/><w:rPr><w:vanish w:val=\"0\"/></w:rPr></w:style>"
      "<w:style w:type=\"character\" w:styleId=\"Geaendert\"><w:rPr><w:b/>"
      "<w:rPrChange w:id=\"1\"><w:rPr><w:vanish/></w:rPr></w:rPrChange>"
      "</w:rPr></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"VerborgenerAbsatz\">"
      "<w:rPr><w:vanish/></w:rPr></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Liste\"><w:basedOn "
      "w:val=\"VerborgenerAbsatz\"/><w:pPr><w:numPr><w:numId w:val=\"1\"/>"
      "</w:numPr></w:pPr></w:style>");
  const std::string numbering = WordPart(
      "numbering", "<w:abstractNum w:abstractNumId=\"0\">" +
                       Level(0, "decimal", "%1.") +
                       "</w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId "
                       "w:val=\"0\"/></w:num>");
  // Wraps a run that names a character style through w:rStyle.
  auto styled = [](std::string_view style, std::string_view text) {
    return R(text, "<w:rStyle w:val=\"" + std::string(style) + "\"/>");
  };
  const std::string hidden_paragraph =
      "<w:pStyle w:val=\"VerborgenerAbsatz\"/>";
  struct Case {
    const char* name;
    std::string body;
    // Geaendert's w:vanish lies only in w:rPrChange, the formatting before a tracked change, so D
    // stays; E's own w:vanish val=0 overrides its style. A hidden paragraph style drops the
    // paragraph's text and its \n, but a run shown against it keeps its text and a mark shown
    // against it keeps an empty line. Liste inherits the hidden style, so its item loses its label
    // as well.
    std::string expected;
  } cases[] = {
      {"character styles, inherited, shown again, and the run's own word",
       P(R("A") + styled("Verborgen", "weg") + R("B") + styled("Erbt", "weg") +
         styled("Zeigt", "C") + styled("Geaendert", "D") +
         R("E", "<w:rStyle w:val=\"Verborgen\"/><w:vanish w:val=\"0\"/>")),
       "ABCDE\n"},
      {"a hidden paragraph style hides the paragraph and its mark",
       P(R("vorher ")) + P(R("weg"), hidden_paragraph) + P(R("nachher")),
       "vorher \nnachher\n"},
      {"a run shown in a hidden paragraph keeps the text; the mark joins",
       P(R("weg") + R("sichtbar", "<w:vanish w:val=\"0\"/>"),
         hidden_paragraph) +
           P(R(" weiter")),
       "sichtbar weiter\n"},
      {"a mark shown against its style: an empty paragraph stays",
       P(R("eins"),
         "<w:pStyle w:val=\"VerborgenerAbsatz\"/><w:rPr>"
         "<w:vanish w:val=\"0\"/></w:rPr>") +
           P(R("zwei")),
       "\nzwei\n"},
      {"a numbered hidden paragraph shows no label",
       P(R("weg"), "<w:pStyle w:val=\"Liste\"/>") + P(R("da")), "da\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DocxText(c.body, {{"styles", styles}, {"numbering", numbering}}),
              c.expected);
  }
}

TEST(DocxReader, ListNumberFormatsBeyondLettersAndRomans) {
  // Word writes a format of its own as a choice for readers that know it,
  // and a plain one as the fallback.
  auto custom = [](int ilvl, std::string_view format,
                   std::string_view fallback) {
    // Builds a level whose custom format sits in an mc:Choice requiring w14, with a plain numFmt
    // as the fallback; the label is the level's number and a full stop.
    return "<w:lvl w:ilvl=\"" + std::to_string(ilvl) +
           "\"><w:start w:val=\"1\"/><mc:AlternateContent><mc:Choice "
           "Requires=\"w14\"><w:numFmt w:val=\"custom\" w:format=\"" +
           std::string(format) +
           "\"/></mc:Choice><mc:Fallback><w:numFmt w:val=\"" +
           std::string(fallback) +
           "\"/></mc:Fallback></mc:AlternateContent><w:lvlText w:val=\"%" +
           std::to_string(ilvl + 1) + ".\"/></w:lvl>";
  };
  struct Case {
    const char* name;
    // Zero-padded and Greek custom formats are known from their first sample; the unknown x, y, z
    // gives the fallback, and the custom case written without AlternateContent and with a leading
    // blank is still read as capital Greek.
    std::string level;
    std::string expected;  // the labels of items 1, 2, 3 and 16
  } cases[] = {
      {"custom zero-padded", custom(0, "001, 002, 003, ...", "decimal"),
       "001. 002. 003. 016."},
      {"custom Greek", custom(0, "α, β, γ, ...", "lowerLetter"), "α. β. γ. π."},
      {"custom not known: the fallback",
       custom(0, "x, y, z, ...", "upperRoman"), "I. II. III. XVI."},
      {"custom without the fallback",
       "<w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"custom\" "
       "w:format=\" Α, Β, Γ, ...\"/><w:lvlText w:val=\"%1.\"/></w:lvl>",
       "Α. Β. Γ. Π."},
      {"circled", Level(0, "decimalEnclosedCircle", "%1"), "① ② ③ ⑯"},
      {"Russian", Level(0, "russianLower", "%1)"), "а) б) в) р)"},
      {"Hebrew numerals", Level(0, "hebrew1", "%1."), "א. ב. ג. טז."},
      {"Hebrew letters", Level(0, "hebrew2", "%1."), "א. ב. ג. ע."},
      {"numbers in words: Arabic digits", Level(0, "ordinalText", "%1."),
       "1. 2. 3. 16."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string numbering =
        WordPart("numbering",
                 "<w:abstractNum w:abstractNumId=\"0\">" + c.level +
                     "</w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId "
                     "w:val=\"0\"/></w:num>");
    // Sixteen level 0 items show how each format goes past its first symbols: π is the sixteenth
    // Greek letter, р the sixteenth Russian one with ё and й skipped, and Hebrew numerals write 16
    // as טז.
    std::string body;
    for (int i = 1; i <= 16; ++i)
      body += Item(1, 0, "x");
    std::string labels;
    std::string text = DocxText(body, {{"numbering", numbering}});
    // For each item, line_start skips i-1 newlines to reach item i's line, and the label is what
    // comes before that line's first tab.
    for (int i : {1, 2, 3, 16}) {
      size_t line_start = 0;
      for (int line = 1; line < i; ++line)
        line_start = text.find('\n', line_start) + 1;
      const size_t tab = text.find('\t', line_start);
      if (!labels.empty())
        labels += ' ';
      labels += text.substr(line_start, tab - line_start);
    }
    EXPECT_EQ(labels, c.expected);
  }
}

}  // namespace
}  // namespace brlform
