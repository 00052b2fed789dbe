// Reads RTF documents written by many word processors and compares their
// words and paragraph breaks with the plain text that LibreOffice exports
// from them (NAME.expected.txt beside NAME.rtf).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "documents/rtf/rtf_reader.h"
#include "oracle/corpus_score.h"
#include "test_util.h"
#include "text/utf8_encoding.h"

namespace brlform {
namespace {

namespace fs = std::filesystem;

// The export shows list bullets in its own signs ("•", "◦", "▪") where the
// writer chose others ("o", "➢", "●"); any of them counts as a bullet.
bool IsBullet(const std::string& word) {
  static const std::set<std::string> kBullets = {
      "•", "◦", "▪", "●", "➢", "✓", "⁃", "-", "–", "o", "\uF0FC"};
  return kBullets.count(word) != 0;
}

// The words of `text`, split at blanks, tabs and line ends; Unicode spaces
// (no-break, six-per-em, ideographic) separate words too.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  for (const std::string& line : testing::Lines(
           testing::SpacesAsBlanks(text, {"\u00A0", "\u2006", "\u3000"}))) {
    std::istringstream in(line);
    bool first = true;
    for (std::string word; in >> word; first = false) {
      words.push_back(first && IsBullet(word) ? "•" : word);
    }
  }
  return words;
}

// Lines with text. A line that ends with a tab is a table row (every cell
// ends with a tab); the export makes a line of each cell, so its cells count.
int TextLines(const std::string& text) {
  int count = 0;
  for (const std::string& line : testing::Lines(text)) {
    const bool row = !line.empty() && line.back() == '\t';
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, row ? '\t' : '\n');) {
      count += cell.find_first_not_of(" \t\f") != std::string::npos;
    }
  }
  return count;
}

// Where we differ from the export on purpose; every other file must match
// all its words and lines.
const std::map<std::string, testing::Allowance>& Allowances() {
  static const std::map<std::string, testing::Allowance> allowances = {
      {"pandoc_formatting", {0.95, 1, "hidden text (\\v) is left out"}},
      {"tika_testRTFVarious",
       {1, 0.93, "footnote and text box are kept, as paragraphs of their own"}},
  };
  return allowances;
}

TEST(RtfReaderCorpus, MatchesTheWordsAndBreaksOfLibreOfficeExports) {
  const fs::path folder = fs::path(BRLFORM_SHARED_DIR) / "rtf-samples";
  BRLFORM_SKIP_OR_FAIL_IF_MISSING(testing::MissingSamples(folder.string()));
  const testing::CorpusScore total = testing::ScoreCorpus(
      folder, {".rtf"},
      [](const fs::path& rtf) {
        std::u16string text;
        EXPECT_TRUE(
            ReadRtfText(testing::ReadFile(testing::FileNameOf(rtf)), text));
        return EncodeUtf8(text);
      },
      {Words, TextLines}, Allowances());
  EXPECT_GE(total.WordShare(), 0.97);
  EXPECT_GE(total.BreakShare(), 0.95);
}

}  // namespace
}  // namespace brlform
