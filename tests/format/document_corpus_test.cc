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

#include "format/document_reader.h"
#include "test_util.h"
#include "text/utf8_encoding.h"

namespace brlform {
namespace {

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

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> Words(std::string text) {
  for (const std::string space : {"\u00A0", "\u2006", "\u3000", "\f"}) {
    for (std::size_t at; (at = text.find(space)) != std::string::npos;) {
      text[at] = ' ';
      text.erase(at + 1, space.size() - 1);
    }
  }
  std::vector<std::string> words;
  for (const std::string& line : Lines(text)) {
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
  for (std::string line : Lines(text)) {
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

std::size_t WordsInOrder(const std::vector<std::string>& expected,
                         const std::vector<std::string>& actual) {
  std::vector<std::size_t> row(actual.size() + 1, 0);
  for (const std::string& word : expected) {
    std::size_t diagonal = 0;
    for (std::size_t j = 0; j < actual.size(); ++j) {
      const std::size_t above = row[j + 1];
      row[j + 1] = word == actual[j] ? diagonal + 1 : std::max(row[j], above);
      diagonal = above;
    }
  }
  return row.back();
}

struct Score {
  std::size_t words = 0;
  std::size_t words_found = 0;
  int breaks = 0;
  int breaks_matched = 0;  // expected lines less the difference in lines
  double WordShare() const { return words ? 1.0 * words_found / words : 1; }
  double BreakShare() const {
    return breaks ? 1.0 * breaks_matched / breaks : 1;
  }
};

Score Compare(std::string expected, const std::string& actual) {
  // The export keeps soft hyphens (U+00AD); we drop them on purpose.
  for (std::size_t at; (at = expected.find("\u00AD")) != std::string::npos;) {
    expected.erase(at, 2);
  }
  Score score;
  const std::vector<std::string> expected_words = Words(expected);
  score.words = expected_words.size();
  score.words_found = WordsInOrder(expected_words, Words(actual));
  score.breaks = TextLines(expected);
  score.breaks_matched =
      std::max(0, score.breaks - std::abs(TextLines(actual) - score.breaks));
  return score;
}

// Where we differ from the export on purpose; every other document must
// match all its words and lines.
struct Allowance {
  double words;
  double breaks;
  const char* why;
};
const std::map<std::string, Allowance>& Allowances() {
  static const std::map<std::string, Allowance> allowances = {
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
  if (!fs::is_directory(folder)) {
    const char* ci = std::getenv("CI");
    if (ci != nullptr && std::string_view(ci) == "true") {
      FAIL() << "no sample documents in " << folder;
    }
    GTEST_SKIP() << "no sample documents in " << folder;
  }
  std::vector<fs::path> samples;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const fs::path extension = entry.path().extension();
    if (extension == ".docx" || extension == ".odt" || extension == ".fodt") {
      samples.push_back(entry.path());
    }
  }
  std::sort(samples.begin(), samples.end());
  ASSERT_FALSE(samples.empty());
  Score total;
  for (const fs::path& document : samples) {
    const std::string name = testing::FileNameOf(document.stem());
    SCOPED_TRACE(name);
    const std::string data = testing::ReadFile(testing::FileNameOf(document));
    const TDocumentKind kind = DocumentKindOf(data);
    ASSERT_NE(kind, TDocumentKind::kNone);
    ASSERT_NE(kind, TDocumentKind::kUnsupported);
    const std::u16string text = ReadDocumentText(data, kind);
    fs::path expected_path = document;
    expected_path.replace_extension(".expected.txt");
    const Score score =
        Compare(testing::ReadFile(testing::FileNameOf(expected_path)),
                EncodeUtf8(text));
    std::cout << "  " << name << ": words " << score.words_found << "/"
              << score.words << ", breaks " << score.breaks_matched << "/"
              << score.breaks << "\n";
    const auto allowance = Allowances().find(name);
    const Allowance needed = allowance != Allowances().end()
                                 ? allowance->second
                                 : Allowance{1, 1, "none"};
    EXPECT_GE(score.WordShare(), needed.words) << needed.why;
    EXPECT_GE(score.BreakShare(), needed.breaks) << needed.why;
    total.words += score.words;
    total.words_found += score.words_found;
    total.breaks += score.breaks;
    total.breaks_matched += score.breaks_matched;
  }
  std::cout << "Corpus of " << samples.size() << " documents: words matched "
            << 100 * total.WordShare() << " %, breaks matched "
            << 100 * total.BreakShare() << " %\n";
  EXPECT_GE(total.WordShare(), 0.95);
  EXPECT_GE(total.BreakShare(), 0.9);
}

}  // namespace
}  // namespace brlform
