// Scoring a reader's text against the plain text an office suite exports
// from the same document: the expected words found in order, and the lines
// with text.
#ifndef BRLFORM_TESTS_ORACLE_CORPUS_SCORE_H_
#define BRLFORM_TESTS_ORACLE_CORPUS_SCORE_H_

#include <cstddef>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace brlform::testing {

std::vector<std::string> Lines(const std::string& text);

// `text` with each of `spaces` (UTF-8) turned into one blank.
std::string SpacesAsBlanks(std::string text,
                           std::initializer_list<std::string_view> spaces);

struct CorpusScore {
  std::size_t words = 0;
  std::size_t words_found = 0;
  int breaks = 0;
  int breaks_matched = 0;  // expected lines less the difference in lines
  double WordShare() const { return words ? 1.0 * words_found / words : 1; }
  double BreakShare() const {
    return breaks ? 1.0 * breaks_matched / breaks : 1;
  }
};

// How one corpus splits a text into words and counts its lines.
struct CorpusRules {
  std::function<std::vector<std::string>(const std::string&)> words;
  std::function<int(const std::string&)> lines;
};

// Where a reader differs from the export on purpose: the least shares of
// words and lines it must still reach, and why.
struct Allowance {
  double words;
  double breaks;
  const char* why;
};

// Reads every file in `folder` whose extension is one of `extensions`
// with `read` (its text in UTF-8) and scores it against NAME.expected.txt
// beside it; expects every file to reach its allowance (all words and
// lines where it has none). Answers the whole corpus's score.
CorpusScore ScoreCorpus(
    const std::filesystem::path& folder,
    std::initializer_list<std::string_view> extensions,
    const std::function<std::string(const std::filesystem::path&)>& read,
    const CorpusRules& rules,
    const std::map<std::string, Allowance>& allowances);

}  // namespace brlform::testing

#endif  // BRLFORM_TESTS_ORACLE_CORPUS_SCORE_H_
