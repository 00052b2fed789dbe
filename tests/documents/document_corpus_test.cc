// Reads DOCX, ODT and flat ODT documents written by many word processors
// and compares their words and paragraph breaks with the plain text that
// LibreOffice exports from them (NAME.expected.txt beside each).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "documents/document_reader.h"
#include "input/file_kind.h"
#include "oracle/corpus_score.h"
#include "oracle/document_in_memory.h"
#include "test_util.h"
#include "text/utf8_encoding.h"

namespace brlform {
namespace {

using testing::DocumentKindOf;
using testing::ReadDocumentText;

namespace fs = std::filesystem;

// Bullets: the export shows its own signs ("•", "◦", "▪") where the writer
// chose others ("●○■", "o", "§" of Wingdings, a symbol font's private-use
// sign); they are left out of the comparison.
bool IsBullet(const std::string& word) {
  static const std::set<std::string> kBullets = {
      "•", "◦", "▪", "●", "○",      "■",     "o",
      "-", "–", "·", "§", "\uF0B7", "\uF0A7"};
  return kBullets.count(word) != 0;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  for (const std::string& line : testing::Lines(testing::SpacesAsBlanks(
           text, {"\u00A0", "\u2006", "\u3000", "\f"}))) {
    std::istringstream in(line);
    for (std::string word; in >> word;) {
      if (!IsBullet(word))
        words.push_back(word);
    }
  }
  return words;
}

// Lines with text. The export makes a line of each table cell; our table
// row is one line with its cells between tabs, so the cells count. A list
// label ("1.", "a)", "•") ends with a tab in our text and with a blank in
// the export: a short first piece before a tab is taken for one, which
// miscounts a table whose first cell is a short word.
int TextLines(const std::string& text) {
  int count = 0;
  for (std::string line : testing::Lines(text)) {
    const size_t tab = line.find('\t');
    if (tab != std::string::npos && tab <= 8 && line.find(' ') > tab) {
      line.erase(0, tab + 1);
    }
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) {
      count += cell.find_first_not_of(" \f") != std::string::npos;
    }
  }
  return count;
}

// Where we differ from the export on purpose; every other document must
// match all its words and lines.
const std::map<std::string, testing::Allowance>& Allowances() {
  static const std::map<std::string, testing::Allowance> allowances = {
      {"docxrs_hidden", {0.66, 1, "hidden text (w:vanish) is left out"}},
      {"odfdo_tracked_changes",
       {0.77, 1, "tracked deletions are left out, the export keeps them"}},
      {"odfdo_variable",
       {0.93, 1,
        "fields show the value the document stored; the export computes page "
        "numbers and variables anew without pages"}},
      {"pandoc_notes",
       {1, 0,
        "a footnote and an endnote are kept as paragraphs of their own, two "
        "lines more in a text of two"}},
      {"pandoc_tableWithSpans",
       {1, 0.75,
        "rows whose first cell is a short word count as list items here"}},
      {"pandoc_special_punctuation",
       {0.83, 1, "a word that is only a soft hyphen is dropped"}},
      {"pandoc_track_changes_move",
       {0.69, 0.75, "moved text shows once, at its new place"}},
      {"pandoc_unicode",
       {0.8, 1,
        "symbols of the Symbol font become the signs they show (the export "
        "keeps the font's codes)"}},
      {"poi_delins",
       {0.7, 0.85, "tracked deletions are left out, the export keeps them"}},
      {"poi_form_footnotes",
       {0.99, 0.9,
        "the footnote is kept; check boxes of the Symbol font show"}},
      {"tika_testODFwithOOo3",
       {0.86, 0.8,
        "the footnote and the text box are kept; a tracked deletion is left "
        "out"}},
      {"tika_testWORD_features",
       {0.88, 0.5,
        "tracked deletions and moved-away text are left out, hidden text "
        "too"}},
      {"tika_testWORD_numbered_list",
       {0.85, 0.74,
        "labels as Word shows them (\"Some-1-CrazyFormat\" where the export "
        "writes \"1.\"), the text box and the footnote are kept"}},
      {"tika_testWORD_override_list_numbering",
       {0.95, 0.85,
        "labels as Word shows them, which the items state (1.b.III, "
        "2.18.2.1, 0th, 01..1); the export computes some otherwise"}},
      {"tika_testWORD_various",
       {0.95, 0.85, "the text box and the footnote are kept"}},
      {"libreoffice_tdf160253_ordinary_numbering",
       {0.85, 0.75, "the endnote is kept as a paragraph of its own"}},
      {"odfdo_dormeur_notes",
       {0.95, 0.8, "footnotes and the endnote are kept as paragraphs"}},
  };
  return allowances;
}

TEST(DocumentCorpus, MatchesTheWordsAndBreaksOfLibreOfficeExports) {
  const fs::path folder = fs::path(BRLFORM_SHARED_DIR) / "doc-samples";
  BRLFORM_SKIP_OR_FAIL_IF_MISSING(testing::MissingSamples(folder.string()));
  const testing::CorpusScore total = testing::ScoreCorpus(
      folder, {".docx", ".odt", ".fodt"},
      [](const fs::path& document) {
        const std::string data =
            testing::ReadFile(testing::FileNameOf(document));
        const DocumentKind kind = DocumentKindOf(data);
        EXPECT_NE(kind, DocumentKind::kNone);
        EXPECT_NE(kind, DocumentKind::kUnsupported);
        return EncodeUtf8(ReadDocumentText(data, kind));
      },
      {Words, TextLines}, Allowances());
  EXPECT_GE(total.WordShare(), 0.95);
  EXPECT_GE(total.BreakShare(), 0.9);
}

}  // namespace
}  // namespace brlform
