// The text of ODT and flat ODT documents made in the test.
#include <gtest/gtest.h>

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

using testing::MakeFlatOdt;
using testing::MakeOdt;
using testing::U8;

// Read both ways, as a package and as a flat ODT, which must agree.
std::string OdtText(std::string_view text, std::string_view styles = "") {
  // Both builders wrap the same body and styles, and each kind must be recognised from its bytes
  // alone before it is read.
  const std::string odt = MakeOdt(text, styles);
  const std::string flat = MakeFlatOdt(text, styles);
  EXPECT_EQ(DocumentKindOf(odt), DocumentKind::kOdt);
  EXPECT_EQ(DocumentKindOf(flat), DocumentKind::kFlatOdt);
  // The package reading is the one returned; the flat reading is only compared with it. EXPECT
  // rather than ASSERT lets a test report a disagreement and still check the returned text against
  // its own expectation.
  const std::string from_package =
      U8(ReadDocumentText(odt, DocumentKind::kOdt));
  EXPECT_EQ(U8(ReadDocumentText(flat, DocumentKind::kFlatOdt)), from_package);
  return from_package;
}

// Worked case for blanks: the leading blanks go, and the blank, newline and two blanks between a
// and b become one blank. text:c="3" gives exactly three, text:tab a tab, text:line-break a
// newline, and the trailing text:s still gives one blank, hence "a b   c\td\ne \n". A count of
// 99999999999, too big for 32 bits, is expected to give 1024 blanks. Each paragraph or heading
// ends in a newline, the empty one included.
TEST(OdtReader, KeepsWhatAReaderSees) {
  // In the table case the cell spanning two columns is read once and its covered cell adds
  // nothing. Cells of a row are joined by a tab and paragraphs within one cell by a newline, so
  // the second row gives "a\na2\tb". In the note case the citation stays where the note sits, and
  // the note body follows its paragraph, led by the citation and a blank, one line per note
  // paragraph.
  struct Case {
    const char* name;
    std::string text;
    std::string expected;
  } cases[] = {
      {"paragraphs, headings, an empty paragraph",
       "<text:h text:outline-level=\"1\">Titel</text:h><text:p/>"
       "<text:p>Satz <text:span>mit</text:span> Spanne</text:p>",
       "Titel\n\nSatz mit Spanne\n"},
      {"blanks collapse; text:s, text:tab and text:line-break count",
       "<text:p>  a \n  b<text:s text:c=\"3\"/>c<text:tab/>d<text:line-break/>"
       "e<text:s/></text:p>",
       "a b   c\td\ne \n"},
      {"single blanks at a paragraph's start and after a blank go",
       "<text:p> a <text:span> b</text:span> c\xC2\xAD</text:p>"
       "<text:p>d <text:span>e</text:span></text:p>",
       "a b c\nd e\n"},
      {"absurd blank runs are cut",
       "<text:p>a<text:s text:c=\"99999999999\"/>b</text:p>",
       "a" + std::string(1024, ' ') + "b\n"},
      {"soft hyphens dropped",
       "<text:p>Sil\xC2\xAD"
       "be</text:p>",
       "Silbe\n"},
      {"tracked deletions, annotations, hidden text left out",
       "<text:tracked-changes><text:changed-region xml:id=\"c1\">"
       "<text:deletion><text:p>gelöscht</text:p></text:deletion>"
       "</text:changed-region></text:tracked-changes>"
       "<text:p>A<text:change text:change-id=\"c1\"/>B"
       "<office:annotation><text:p>Kommentar</text:p></office:annotation>"
       "C<text:hidden-text text:string-value=\"x\" text:is-hidden=\"true\">"
       "versteckt</text:hidden-text>D</text:p>",
       "ABCD\n"},
      {"hidden paragraph left out",
       "<text:p>sichtbar</text:p><text:p><text:hidden-paragraph "
       "text:is-hidden=\"true\"/>unsichtbar</text:p><text:p>wieder</text:p>",
       "sichtbar\nwieder\n"},
      {"hidden section left out",
       "<text:section text:display=\"none\"><text:p>weg</text:p></text:section>"
       "<text:section><text:p>da</text:p></text:section>",
       "da\n"},
      {"labels a writer stored are no text: they are computed",
       "<text:h text:outline-level=\"1\"><text:number>7.</text:number>Titel"
       "</text:h>",
       "Titel\n"},
      {"fields: their shown value",
       "<text:p>Seite <text:page-number>3</text:page-number></text:p>",
       "Seite 3\n"},
      {"table: a row a line, covered cells once",
       "<table:table><table:table-column/><table:table-row>"
       "<table:table-cell table:number-columns-spanned=\"2\"><text:p>breit"
       "</text:p></table:table-cell><table:covered-table-cell/>"
       "</table:table-row><table:table-row><table:table-cell><text:p>a</text:p>"
       "<text:p>a2</text:p></table:table-cell><table:table-cell><text:p>b"
       "</text:p></table:table-cell></table:table-row></table:table>",
       "breit\na\na2\tb\n"},
      {"text box where it is anchored, drawing titles left out",
       "<text:p>vor <draw:frame><svg:title>Titel</svg:title><draw:text-box>"
       "<text:p>im Kasten</text:p></draw:text-box></draw:frame>nach</text:p>",
       "vor \nim Kasten\nnach\n"},
      {"notes after their paragraph, citation kept",
       "<text:p>Wort<text:note "
       "text:note-class=\"footnote\"><text:note-citation>"
       "1</text:note-citation><text:note-body><text:p>Die Note.</text:p>"
       "<text:p>Zweiter Absatz.</text:p></text:note-body></text:note> weiter"
       "</text:p><text:p>Ende<text:note text:note-class=\"endnote\">"
       "<text:note-citation text:label=\"*\">*</text:note-citation>"
       "<text:note-body><text:p>Stern.</text:p></text:note-body></text:note>"
       "</text:p>",
       "Wort1 weiter\n1 Die Note.\nZweiter Absatz.\nEnde*\n* Stern.\n"},
  };
  for (const Case& c : cases) {
    // Names the failing case in gtest's output, since all cases share one EXPECT.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OdtText(c.text), c.expected);
  }
}

// Style N numbers level 1 as 1, 2, 3 with a dot. Level 2 is a, b in parentheses, followed by a
// blank instead of a tab. Level 3 is upper Roman starting at 4 and shows all three levels. Style B
// gives bullets at two levels, the second tied to the Symbol font.
constexpr std::string_view kListStyles =
    "<text:list-style style:name=\"N\">"
    "<text:list-level-style-number text:level=\"1\" style:num-format=\"1\" "
    "style:num-suffix=\".\"/>"
    "<text:list-level-style-number text:level=\"2\" style:num-format=\"a\" "
    "style:num-prefix=\"(\" style:num-suffix=\")\">"
    "<style:list-level-properties><style:list-level-label-alignment "
    "text:label-followed-by=\"space\"/></style:list-level-properties>"
    "</text:list-level-style-number>"
    "<text:list-level-style-number text:level=\"3\" style:num-format=\"I\" "
    "text:display-levels=\"3\" style:num-suffix=\".\" text:start-value=\"4\"/>"
    "</text:list-style>"
    "<text:list-style style:name=\"B\">"
    "<text:list-level-style-bullet text:level=\"1\" "
    "text:bullet-char=\"\xE2\x80\xA2\"/>"
    "<text:list-level-style-bullet text:level=\"2\" "
    "text:bullet-char=\"\xEF\x82\xB7\"><style:text-properties "
    "style:font-name=\"Symbol\"/></text:list-level-style-bullet>"
    "</text:list-style>";

// Builds one list item per text, each holding a single paragraph; the caller supplies the
// enclosing text:list.
std::string Items(std::initializer_list<std::string_view> texts) {
  std::string items;
  for (std::string_view text : texts) {
    items += "<text:list-item><text:p>" + std::string(text) +
             "</text:p></text:list-item>";
  }
  return items;
}

// Trace: eins and zwei are 1 and 2, and the second paragraph of item 2 gets no label. The nested
// items a and b use level 2, and the item holding only a deeper list does not advance it, so tief
// shows 2.b.IV., with level 3 starting at 4. The list header gets no label. continue-numbering
// resumes at 3, a new list restarts at 1, and start-value 7 sets that item's number.
TEST(OdtReader, ListLabelsComputedFromTheListStyles) {
  const std::string text =
      "<text:list xml:id=\"L1\" text:style-name=\"N\">" + Items({"eins"}) +
      "<text:list-item><text:p>zwei</text:p><text:p>noch zwei</text:p>"
      "<text:list>" +
      Items({"a", "b"}) + "<text:list-item><text:list>" + Items({"tief"}) +
      "</text:list></text:list-item></text:list></text:list-item>"
      "<text:list-header><text:p>Kopf</text:p></text:list-header>"
      "</text:list>"
      "<text:p>dazwischen</text:p>"
      "<text:list text:style-name=\"N\" text:continue-numbering=\"true\">" +
      Items({"drei"}) +
      "</text:list>"
      "<text:list text:style-name=\"N\">" +
      Items({"neu"}) +
      "<text:list-item text:start-value=\"7\"><text:p>sieben</text:p>"
      "</text:list-item></text:list>"
      "<text:list text:style-name=\"B\">" +
      Items({"Punkt"}) + "<text:list-item><text:list>" + Items({"Symbol"}) +
      "</text:list></text:list-item></text:list>"
      "<text:list text:continue-list=\"L1\" text:style-name=\"N\">" +
      Items({"vier"}) + "</text:list>";
  // The Symbol-font bullet of level 2 is expected to come out as the same character as level 1's
  // bullet. The last list, tied to L1 by continue-list, goes on from 3, where L1's continuation
  // ended, to 4. The restarted list in between does not affect it.
  EXPECT_EQ(OdtText(text, kListStyles),
            "1.\teins\n"
            "2.\tzwei\nnoch zwei\n"
            "(a) a\n"
            "(b) b\n"
            "2.b.IV.\ttief\n"
            "Kopf\n"
            "dazwischen\n"
            "3.\tdrei\n"
            "1.\tneu\n"
            "7.\tsieben\n"
            "\u2022\tPunkt\n"
            "\u2022\tSymbol\n"
            "4.\tvier\n");
}

// Also shows that a text-family style named Liste, which points at B, is not taken for the
// paragraph style of the same name: the items get numbers, not bullets.
TEST(OdtReader, ListStyleGivenByTheParagraphStyle) {
  // "Liste" gives list style N; "Eigen" inherits it; "Keine" takes it away.
  const std::string styles =
      std::string(kListStyles) +
      "<style:style style:name=\"Liste\" style:family=\"paragraph\" "
      "style:list-style-name=\"N\"/>"
      "<style:style style:name=\"Eigen\" style:family=\"paragraph\" "
      "style:parent-style-name=\"Liste\"/>"
      "<style:style style:name=\"Keine\" style:family=\"paragraph\" "
      "style:parent-style-name=\"Liste\" style:list-style-name=\"\"/>"
      "<style:style style:name=\"Liste\" style:family=\"text\" "
      "style:list-style-name=\"B\"/>";
  // Wraps one paragraph with the given paragraph style in a list item; the list itself carries no
  // style unless the case adds one.
  auto item = [](std::string_view style, std::string_view text) {
    return "<text:list-item><text:p text:style-name=\"" + std::string(style) +
           "\">" + std::string(text) + "</text:p></text:list-item>";
  };
  // In the first case the nested Eigen item sits at level 2 of N, so it takes level 2's format,
  // (a) followed by a blank.
  struct Case {
    const char* name;
    std::string text;
    std::string expected;
  } cases[] = {
      {"a list without a style takes the paragraph's, inherited too",
       "<text:list>" + item("Liste", "eins") + item("Eigen", "zwei") +
           "<text:list-item><text:list>" + item("Eigen", "a") +
           "</text:list></text:list-item></text:list>",
       "1.\teins\n2.\tzwei\n(a) a\n"},
      {"the list's own style comes first",
       "<text:list text:style-name=\"B\">" + item("Liste", "Punkt") +
           "</text:list>",
       "\u2022\tPunkt\n"},
      {"an empty list style name, a style of another family: no label",
       "<text:list>" + item("Keine", "ohne") + item("Unbekannt", "auch") +
           "</text:list>",
       "ohne\nauch\n"},
      {"outside a list, and headings, the paragraph style gives no label",
       "<text:p text:style-name=\"Liste\">frei</text:p>"
       "<text:h text:outline-level=\"1\" text:style-name=\"Liste\">Titel"
       "</text:h>",
       "frei\nTitel\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OdtText(c.text, styles), c.expected);
  }
  // An automatic style of content.xml inherits from a style of styles.xml.
  const std::string odt = MakeOdt(
      "<text:list>" + item("P1", "eins") + item("P1", "zwei") + "</text:list>",
      styles,
      "<style:style style:name=\"P1\" style:family=\"paragraph\" "
      "style:parent-style-name=\"Eigen\"/>");
  // Read only as a package, through MakeOdt's third argument. The chain from P1 through Eigen to
  // Liste must still lead to list style N for both items to be numbered.
  EXPECT_EQ(U8(ReadDocumentText(odt, DocumentKind::kOdt)),
            "1.\teins\n2.\tzwei\n");
}

// Styles of the text and paragraph families are looked up apart: the text style Weg hides spans,
// the paragraph style Weg hides a whole paragraph, and Normal hides nothing.
TEST(OdtReader, TextHiddenByItsStyleLeftOut) {
  // "Weg" hides its text, "Erbt" inherits that, "Zeigt" shows it again.
  const std::string styles =
      "<style:style style:name=\"Weg\" style:family=\"text\">"
      "<style:text-properties text:display=\"none\"/></style:style>"
      "<style:style style:name=\"Erbt\" style:family=\"text\" "
      "style:parent-style-name=\"Weg\"/>"
      "<style:style style:name=\"Zeigt\" style:family=\"text\" "
      "style:parent-style-name=\"Weg\"><style:text-properties "
      "text:display=\"true\"/></style:style>"
      "<style:style style:name=\"Weg\" style:family=\"paragraph\">"
      "<style:text-properties text:display=\"none\"/></style:style>"
      "<style:style style:name=\"Normal\" style:family=\"paragraph\"/>";
  // The unstyled span inside Erbt is hidden with it, so hiding passes to nested spans. The hidden
  // paragraph leaves no empty line behind.
  EXPECT_EQ(
      OdtText("<text:p text:style-name=\"Normal\">A<text:span "
              "text:style-name=\"Weg\">versteckt</text:span>B<text:span "
              "text:style-name=\"Erbt\">auch <text:span>innen</text:span>"
              "</text:span>C<text:span text:style-name=\"Zeigt\">D</text:span>"
              "</text:p>"
              "<text:p text:style-name=\"Weg\">ganzer Absatz</text:p>"
              "<text:p>Ende</text:p>",
              styles),
      "ABCD\nEnde\n");
}

// The text goes on in pieces while the body is read, but a paragraph that
// turns out hidden at its end is left out however long it is, as are those
// that their style hides.
TEST(OdtReader, LongParagraphsHiddenAtTheirEndAreLeftOut) {
  // The paragraph style Weg hides the third paragraph, which is known from its start tag alone.
  const std::string styles =
      "<style:style style:name=\"Weg\" style:family=\"paragraph\">"
      "<style:text-properties text:display=\"none\"/></style:style>";
  // Builds "Wort 0 Wort 7 Wort 14 Wort 22 ...", where each number is the length reached so far,
  // until the text passes 100000 characters.
  std::string words;
  while (words.size() < 100000) {
    words += "Wort " + std::to_string(words.size()) + " ";
  }
  // Removes the blank left after the last number.
  words.pop_back();
  // The second paragraph is hidden only by the marker after all its words. The comparison sits in
  // EXPECT_TRUE rather than EXPECT_EQ, so a failure does not print strings of over 200000
  // characters.
  EXPECT_TRUE(
      OdtText("<text:p>vorher " + words + "</text:p><text:p>" + words +
                  "<text:hidden-paragraph text:is-hidden=\"true\"/></text:p>"
                  "<text:p text:style-name=\"Weg\">" +
                  words + "</text:p><text:p>nachher " + words + "</text:p>",
              styles) == "vorher " + words + "\nnachher " + words + "\n");
}

// Formats are given by their first numbers: Greek letters for level 1 and three digits with
// leading zeros for level 2. Trace: a and b are α) and β). The item holding the sublist does not
// advance level 1, so c shows β.001, with level 1 shown without its ) suffix and level 2 having no
// suffix of its own.
TEST(OdtReader, NumberFormatsNamedByTheirFirstNumbers) {
  const std::string styles =
      "<text:list-style style:name=\"G\"><text:list-level-style-number "
      "text:level=\"1\" style:num-format=\"α, β, γ, ...\" "
      "style:num-suffix=\")\"/><text:list-level-style-number text:level=\"2\" "
      "style:num-format=\"001, 002, 003, ...\" text:display-levels=\"2\"/>"
      "</text:list-style>";
  EXPECT_EQ(OdtText("<text:list text:style-name=\"G\">" + Items({"a", "b"}) +
                        "<text:list-item><text:list>" + Items({"c"}) +
                        "</text:list></text:list-item></text:list>",
                    styles),
            "α)\ta\nβ)\tb\nβ.001\tc\n");
}

// Level 1 numbers with a dot, level 2 shows both levels with no suffix, and level 3 has an empty
// format, so it gets no number.
TEST(OdtReader, HeadingsNumberedByTheOutlineStyle) {
  constexpr std::string_view kOutline =
      "<text:outline-style style:name=\"Outline\">"
      "<text:outline-level-style text:level=\"1\" style:num-format=\"1\" "
      "style:num-suffix=\".\"/>"
      "<text:outline-level-style text:level=\"2\" style:num-format=\"1\" "
      "text:display-levels=\"2\"/>"
      "<text:outline-level-style text:level=\"3\" style:num-format=\"\"/>"
      "</text:outline-style>";
  // Trace: Eins is 1. and Unter is 1.1. The unnumbered level-3 heading does not break level 2, so
  // the next Unter is 1.2. Kopf, a list header, gets no number and does not count, so Zwei is 2.,
  // and level 2 restarts under it at 2.1.
  EXPECT_EQ(
      OdtText("<text:h text:outline-level=\"1\">Eins</text:h>"
              "<text:h text:outline-level=\"2\">Unter</text:h>"
              "<text:h text:outline-level=\"3\">Ohne Nummer</text:h>"
              "<text:h text:outline-level=\"2\">Unter</text:h>"
              "<text:h text:outline-level=\"1\" text:is-list-header=\"true\">"
              "Kopf</text:h>"
              "<text:h text:outline-level=\"1\">Zwei</text:h>"
              "<text:h text:outline-level=\"2\">Unter</text:h>",
              kOutline),
      "1.\tEins\n1.1\tUnter\nOhne Nummer\n1.2\tUnter\nKopf\n2.\tZwei\n"
      "2.1\tUnter\n");
  // Without an outline style, headings have no numbers.
  EXPECT_EQ(OdtText("<text:h text:outline-level=\"1\">Titel</text:h>"),
            "Titel\n");
}

}  // namespace
}  // namespace brlform
