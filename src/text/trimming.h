// Trimming: every code unit at or below U+0020 (the blank and all control
// characters, NUL included) removed from both ends.
#ifndef BRLFORM_TEXT_TRIMMING_H_
#define BRLFORM_TEXT_TRIMMING_H_

#include <string_view>

namespace brlform {

inline bool IsBlankOrControl(char16_t unit) {
  return unit <= u' ';
}

// True when some code unit of `text` is above U+0020.
inline bool ContainsText(std::u16string_view text) {
  for (char16_t unit : text) {
    if (!IsBlankOrControl(unit)) {
      return true;
    }
  }
  return false;
}

// The same for the bytes of ANSI or UTF-8 text, whose characters from 0x80
// on are all above the blank.
inline bool ContainsText(std::string_view bytes) {
  for (char byte : bytes) {
    if (static_cast<unsigned char>(byte) > ' ') {
      return true;
    }
  }
  return false;
}

inline std::u16string_view Trim(std::u16string_view text) {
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

}  // namespace brlform

#endif  // BRLFORM_TEXT_TRIMMING_H_
