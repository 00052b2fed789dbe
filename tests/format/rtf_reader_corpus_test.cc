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

#include "format/rtf_reader.h"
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

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

// The words of `text`, split at blanks, tabs and line ends; Unicode spaces
// (no-break, six-per-em, ideographic) separate words too.
std::vector<std::string> Words(std::string text) {
  for (const std::string space : {"\u00A0", "\u2006", "\u3000"}) {
    for (std::size_t at; (at = text.find(space)) != std::string::npos;) {
      text[at] = ' ';
      text.erase(at + 1, space.size() - 1);
    }
  }
  std::vector<std::string> words;
  for (const std::string& line : Lines(text)) {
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
  for (const std::string& line : Lines(text)) {
    const bool row = !line.empty() && line.back() == '\t';
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, row ? '\t' : '\n');) {
      count += cell.find_first_not_of(" \t\f") != std::string::npos;
    }
  }
  return count;
}

// Length of the longest common subsequence: the expected words found in order.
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
  // The export keeps optional hyphens (U+00AD); we drop them on purpose.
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

// Where we differ from the export on purpose; every other file must match
// all its words and lines.
struct Allowance {
  double words;
  double breaks;
  const char* why;
};
const std::map<std::string, Allowance>& Allowances() {
  static const std::map<std::string, Allowance> allowances = {
      {"pandoc_formatting", {0.95, 1, "hidden text (\\v) is left out"}},
      {"tika_testRTFVarious",
       {1, 0.93, "footnote and text box are kept, as paragraphs of their own"}},
  };
  return allowances;
}

TEST(RtfReaderCorpus, MatchesTheWordsAndBreaksOfLibreOfficeExports) {
  const fs::path folder = fs::path(BRLFORM_SHARED_DIR) / "rtf-samples";
  if (const std::string why = testing::MissingSamples(folder.string());
      !why.empty()) {
    if (testing::CiRun()) {
      FAIL() << why;
    }
    GTEST_SKIP() << why;
  }
  std::vector<fs::path> samples;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".rtf") {
      samples.push_back(entry.path());
    }
  }
  std::sort(samples.begin(), samples.end());
  ASSERT_FALSE(samples.empty());
  Score total;
  for (const fs::path& rtf : samples) {
    const std::string name = rtf.stem().string();
    SCOPED_TRACE(name);
    std::u16string text;
    ASSERT_TRUE(ReadRtfText(testing::ReadFile(rtf.string()), text));
    fs::path expected_path = rtf;
    expected_path.replace_extension(".expected.txt");
    const Score score =
        Compare(testing::ReadFile(expected_path.string()), EncodeUtf8(text));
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
  EXPECT_GE(total.WordShare(), 0.97);
  EXPECT_GE(total.BreakShare(), 0.95);
}

}  // namespace
}  // namespace brlform
