// Braille translation of paragraphs through liblouis, with an account of
// the characters for which the table has no rule.
// Layer: translation includes input, documents, console, system and text;
// never layout, cmdline or main.
#ifndef BRLFORM_TRANSLATION_TRANSLATOR_H_
#define BRLFORM_TRANSLATION_TRANSLATOR_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "translation/louis_library.h"

namespace brlform {

class Translator {
 public:
  // The cell put in for a character without rule where liblouis cannot
  // write its own escape: the full cell (dots 1 to 6), as Unicode Braille,
  // which the table translates into its display character.
  static constexpr char16_t kFullCell = u'\u283F';

  // Translates with the table list `tables` (as liblouis takes it).
  // REQUIRES: louis.TableLoads(tables).
  Translator(LouisLibrary& louis, std::string tables);

  // Appends the Braille of `text` to `out`: liblouis's translation of the
  // text as it stands, in the table's display characters. Characters
  // without rule keep liblouis's escape where the table writes one; where
  // liblouis fails on them instead, each becomes kFullCell. A text that
  // liblouis still fails on is translated word by word, and a word it fails
  // on is handed on as it stands: nothing is ever dropped.
  void Translate(std::u16string_view text, std::u16string& out);

  struct Unruled {
    char32_t character;
    size_t count;
  };
  // The characters without rule in the texts so far, in the order in which
  // they first came, each with the number of times it came.
  const std::vector<Unruled>& UnruledCharacters() const { return unruled_; }
  size_t UnruledTotal() const { return unruled_total_; }
  // Starts the account of characters without rule afresh, for a text that
  // is translated once more.
  void ForgetUnruled();

 private:
  // True when the table has a rule for `c`, as liblouis shows when it
  // translates the character alone.
  bool HasRule(char32_t c);
  // Counts the characters without rule in `text`; answers whether any.
  bool CountUnruled(std::u16string_view text);
  void TranslateWordByWord(std::u16string_view text, std::u16string& out);

  LouisLibrary& louis_;
  const std::string tables_;
  std::vector<std::uint8_t> rule_;  // per code point: 0 unknown, 1 yes, 2 no
  std::vector<Unruled> unruled_;
  std::unordered_map<char32_t, size_t> unruled_index_;
  size_t unruled_total_ = 0;
  std::u16string single_, single_dropped_, substituted_;
};

// The closing note on characters without rule: "Hinweis: 3 Zeichen ohne
// Übertragungsregel: ☃ (2), ★ (1)", each character once with its count,
// the first ten of them; empty when there was none.
std::u16string UnruledNotice(const Translator& translator);

}  // namespace brlform

#endif  // BRLFORM_TRANSLATION_TRANSLATOR_H_
