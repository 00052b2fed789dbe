// Paragraphs translated through liblouis; characters without rule counted
// and never dropped.
#include "translation/translator.h"

#include <utility>

#include "text/utf16.h"

namespace brlform {
namespace {

// rule_ holds one state for each possible code point, from 0 to U+10FFFF.
constexpr size_t kCodePoints = 0x110000;
constexpr std::uint8_t kUnknown = 0;
constexpr std::uint8_t kRule = 1;
constexpr std::uint8_t kNoRule = 2;
// The notice names at most this many different characters, while the total counts all of them.
constexpr size_t kNoticeCharacters = 10;

bool IsBlank(char16_t unit) {
  return unit == u' ' || unit == u'\t';
}

// The digits are built by putting each one in front. The do-while makes 0 give "0", and 305 gives
// "5", "05", "305".
std::u16string Decimal(size_t value) {
  std::u16string digits;
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
    value /= 10;
  } while (value > 0);
  return digits;
}

}  // namespace

Translator::Translator(LouisLibrary& louis, std::string tables)
    : louis_(louis), tables_(std::move(tables)), rule_(kCodePoints, kUnknown) {}

// Each code point is probed with liblouis at most once per translator; later calls only read the
// cached state.
bool Translator::HasRule(char32_t c) {
  std::uint8_t& known = rule_[c];
  if (known == kUnknown) {
    // Without rule, the character vanishes when undefined characters are
    // dropped, and liblouis fails on it or writes something for it
    // otherwise. (Alone, some characters that have rules fail in both modes,
    // as a capital with the tables that mark capitals.)
    std::u16string alone;
    AppendCodePoint(c, alone);
    single_.clear();
    single_dropped_.clear();
    const bool vanishes =
        louis_.Translate(tables_, alone, LouisLibrary::kNoUndefined,
                         single_dropped_) &&
        single_dropped_.empty();
    // The default-mode call runs only for a character that vanished in the dropping mode.
    const bool no_rule =
        vanishes && (!louis_.Translate(tables_, alone,
                                       LouisLibrary::kDefaultMode, single_) ||
                     !single_.empty());
    known = no_rule ? kNoRule : kRule;
  }
  return known == kRule;
}

bool Translator::CountUnruled(std::u16string_view text) {
  bool any = false;
  for (size_t i = 0; i < text.size();) {
    const char32_t c = NextCodePoint(text, i);
    if (HasRule(c)) {
      continue;
    }
    any = true;
    ++unruled_total_;
    // A new entry gets the current size as its index, so unruled_ keeps the order of first
    // appearance and the map points into it.
    auto [at, added] = unruled_index_.try_emplace(c, unruled_.size());
    if (added) {
      unruled_.push_back({c, 0});
    }
    ++unruled_[at->second].count;
  }
  return any;
}

void Translator::Translate(std::u16string_view text, std::u16string& out) {
  // Counting comes before the translation, so characters are counted even when liblouis succeeds
  // at once.
  const bool any_unruled = CountUnruled(text);
  if (louis_.Translate(tables_, text, LouisLibrary::kDefaultMode, out)) {
    return;
  }
  if (any_unruled) {
    // The table writes no escape for them: each becomes one full cell.
    substituted_.clear();
    // Each code point without rule, even a surrogate pair, becomes one kFullCell unit; characters
    // with a rule keep their original units.
    for (size_t i = 0; i < text.size();) {
      const size_t start = i;
      const char32_t c = NextCodePoint(text, i);
      if (HasRule(c)) {
        substituted_.append(text.substr(start, i - start));
      } else {
        substituted_.push_back(kFullCell);
      }
    }
    if (louis_.Translate(tables_, substituted_, LouisLibrary::kDefaultMode,
                         out)) {
      return;
    }
    // If liblouis fails again, the word-by-word pass works on the substituted text, so the full
    // cells stay in.
    text = substituted_;
  }
  TranslateWordByWord(text, out);
}

void Translator::TranslateWordByWord(std::u16string_view text,
                                     std::u16string& out) {
  // Each piece is a run of non-blanks with the blanks after it. For example, "ab  c" gives "ab  "
  // and then "c"; leading blanks form a piece of their own.
  size_t word = 0;
  while (word < text.size()) {
    size_t end = word;
    while (end < text.size() && !IsBlank(text[end])) {
      ++end;
    }
    while (end < text.size() && IsBlank(text[end])) {
      ++end;
    }
    const std::u16string_view piece = text.substr(word, end - word);
    if (!louis_.Translate(tables_, piece, LouisLibrary::kDefaultMode, out)) {
      // On failure, LouisLibrary::Translate leaves out unchanged, so only the source piece is
      // appended.
      out.append(piece);
    }
    word = end;
  }
}

std::u16string UnruledNotice(const Translator& translator) {
  if (translator.UnruledTotal() == 0) {
    return u"";
  }
  std::u16string notice = u"Hinweis: " + Decimal(translator.UnruledTotal()) +
                          u" Zeichen ohne Übertragungsregel: ";
  const auto& unruled = translator.UnruledCharacters();
  for (size_t i = 0; i < unruled.size() && i < kNoticeCharacters; ++i) {
    if (i > 0) {
      notice += u", ";
    }
    AppendCodePoint(unruled[i].character, notice);
    notice += u" (" + Decimal(unruled[i].count) + u")";
  }
  return notice;
}

// The rule_ cache is kept, because the same tables give each character the same answer.
void Translator::ForgetUnruled() {
  unruled_.clear();
  unruled_index_.clear();
  unruled_total_ = 0;
}

}  // namespace brlform
