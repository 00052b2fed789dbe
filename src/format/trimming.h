// Trimming: every code unit at or below U+0020 (the blank and all control
// characters, NUL included) removed from both ends.
#ifndef BRLFORM_FORMAT_TRIMMING_H_
#define BRLFORM_FORMAT_TRIMMING_H_

#include <string_view>

namespace brlform {

inline bool IsBlankOrControl(char16_t unit) {
  return unit <= u' ';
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

#endif  // BRLFORM_FORMAT_TRIMMING_H_
