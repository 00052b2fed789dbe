// Page labels: a number as the Braille number sign and letters.
#include "layout/page_labels.h"

namespace brlform {

std::u16string BrailleNumber(std::int64_t n) {
  static constexpr char16_t kDigitLetters[] = u"jabcdefghi";
  char16_t digits[20];  // the digits of the largest std::int64_t
  size_t count = 0;
  for (std::int64_t rest = n; rest > 0; rest /= 10) {
    digits[count++] = kDigitLetters[rest % 10];
  }
  std::u16string label(1, u'#');
  while (count > 0) {
    label.push_back(digits[--count]);
  }
  return label;
}

}  // namespace brlform
