// Finding one code unit in UTF-16 text, at memchr speed.
#ifndef BRLFORM_TEXT_UNIT_SEARCH_H_
#define BRLFORM_TEXT_UNIT_SEARCH_H_

#include <string_view>

#include "text/byte_scan.h"

namespace brlform {

// Position of the next `unit` at or after `from`, or text.size().
inline size_t FindUnit(std::u16string_view text, char16_t unit, size_t from) {
  if (from >= text.size()) {
    return text.size();
  }
  const char16_t* end = text.data() + text.size();
  return static_cast<size_t>(FindUnit16(text.data() + from, end, unit) -
                             text.data());
}

// Position of the last `unit` in `text`, or npos.
inline size_t FindLastUnit(std::u16string_view text, char16_t unit) {
  const char16_t* hit =
      FindLastUnit16(text.data(), text.data() + text.size(), unit);
  return hit == nullptr ? std::u16string_view::npos
                        : static_cast<size_t>(hit - text.data());
}

}  // namespace brlform

#endif  // BRLFORM_TEXT_UNIT_SEARCH_H_
