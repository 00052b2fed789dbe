/*
 * Scores a reader's text from sample documents against the plain text exported beside each sample.
 * ScoreCorpus collects the files with the given extensions in sorted order and reads each with the
 * caller's function. Compare then counts the expected words found in order, as a longest common
 * subsequence over the words CorpusRules splits out, and how close the line counts are. Each
 * sample must reach its Allowance, or the full share where it has none. The scores of each sample
 * and of the whole corpus are printed.
 */
#include "oracle/corpus_score.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "test_util.h"

namespace brlform::testing {

namespace {

// Length of the longest common subsequence: the expected words found in
// order.
std::size_t WordsInOrder(const std::vector<std::string>& expected,
                         const std::vector<std::string>& actual) {
  // One rolling row of the subsequence table: row[j + 1] is the match for the expected words so
  // far against actual[0..j], and `diagonal` keeps the previous row's value at j before it is
  // overwritten; expected {a, b} against actual {b, a} gives 1.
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

CorpusScore Compare(std::string expected, const std::string& actual,
                    const CorpusRules& rules) {
  // The export keeps soft hyphens (U+00AD); the readers drop them on
  // purpose.
  for (std::size_t at; (at = expected.find("\u00AD")) != std::string::npos;) {
    // U+00AD takes two bytes in UTF-8, so two bytes are erased each time.
    expected.erase(at, 2);
  }
  CorpusScore score;
  const std::vector<std::string> expected_words = rules.words(expected);
  score.words = expected_words.size();
  score.words_found = WordsInOrder(expected_words, rules.words(actual));
  score.breaks = rules.lines(expected);
  // The expected line count less the absolute difference, floored at zero: 10 expected and 12 read
  // give 8, while 10 and 25 give 0.
  score.breaks_matched =
      std::max(0, score.breaks - std::abs(rules.lines(actual) - score.breaks));
  return score;
}

}  // namespace

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

std::string SpacesAsBlanks(std::string text,
                           std::initializer_list<std::string_view> spaces) {
  for (std::string_view space : spaces) {
    // Each occurrence keeps its first byte as a blank and loses the rest, and the search starts
    // again from the beginning each time.
    for (std::size_t at; (at = text.find(space)) != std::string::npos;) {
      text[at] = ' ';
      text.erase(at + 1, space.size() - 1);
    }
  }
  return text;
}

CorpusScore ScoreCorpus(
    const std::filesystem::path& folder,
    std::initializer_list<std::string_view> extensions,
    const std::function<std::string(const std::filesystem::path&)>& read,
    const CorpusRules& rules,
    const std::map<std::string, Allowance>& allowances) {
  namespace fs = std::filesystem;
  std::vector<fs::path> samples;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string extension = FileNameOf(entry.path().extension());
    if (std::find(extensions.begin(), extensions.end(), extension) !=
        extensions.end()) {
      samples.push_back(entry.path());
    }
  }
  // Sorting makes the order of samples and printed lines the same whatever order the directory
  // lists them in.
  std::sort(samples.begin(), samples.end());
  EXPECT_FALSE(samples.empty()) << "no samples in " << folder;
  CorpusScore total;
  for (const fs::path& sample : samples) {
    const std::string name = FileNameOf(sample.stem());
    SCOPED_TRACE(name);
    fs::path expected_path = sample;
    // Only the last extension is replaced: "brief.docx" is scored against "brief.expected.txt".
    expected_path.replace_extension(".expected.txt");
    const CorpusScore score =
        Compare(ReadFile(FileNameOf(expected_path)), read(sample), rules);
    std::cout << "  " << name << ": words " << score.words_found << "/"
              << score.words << ", breaks " << score.breaks_matched << "/"
              << score.breaks << "\n";
    const auto allowance = allowances.find(name);
    // A sample without an allowance needs a share of 1 for both words and lines.
    const Allowance needed = allowance != allowances.end()
                                 ? allowance->second
                                 : Allowance{1, 1, "none"};
    EXPECT_GE(score.WordShare(), needed.words) << needed.why;
    EXPECT_GE(score.BreakShare(), needed.breaks) << needed.why;
    // The totals add up counts rather than shares, so larger samples weigh more in the corpus
    // share.
    total.words += score.words;
    total.words_found += score.words_found;
    total.breaks += score.breaks;
    total.breaks_matched += score.breaks_matched;
  }
  std::cout << "Corpus of " << samples.size() << " documents: words matched "
            << 100 * total.WordShare() << " %, breaks matched "
            << 100 * total.BreakShare() << " %\n";
  return total;
}

}  // namespace brlform::testing
