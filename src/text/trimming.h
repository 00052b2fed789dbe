// Trimming: every code unit at or below U+0020 (the blank and all control
// characters, NUL included) removed from both ends. Works on UTF-16 text and
// on ANSI bytes, whose characters from 0x80 on are all above the blank.
#ifndef BRLFORM_TEXT_TRIMMING_H_
#define BRLFORM_TEXT_TRIMMING_H_

#include <string_view>

namespace brlform {

inline bool IsBlankOrControl(char16_t unit) {
  return unit <= u' ';
}
inline bool IsBlankOrControl(char unit) {
  return static_cast<unsigned char>(unit) <= ' ';
}

// True when some code unit of `text` is above U+0020.
template <typename Unit>
bool ContainsText(std::basic_string_view<Unit> text) {
  for (Unit unit : text) {
    if (!IsBlankOrControl(unit)) {
      return true;
    }
  }
  return false;
}

template <typename Unit>
std::basic_string_view<Unit> Trim(std::basic_string_view<Unit> text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsBlankOrControl(text[begin])) {
    ++begin;
  }
  while (end > begin && IsBlankOrControl(text[end - 1])) {
    --end;
  }
  return text.substr(begin, end - begin);
}

inline std::u16string_view Trim(std::u16string_view text) {
  return Trim<char16_t>(text);
}

}  // namespace brlform

#endif  // BRLFORM_TEXT_TRIMMING_H_
