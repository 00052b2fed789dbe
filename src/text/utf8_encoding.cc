// UTF-16 to UTF-8.
#include "text/utf8_encoding.h"

#include "text/utf16.h"
#include "text/utf8.h"

namespace brlform {

std::string EncodeUtf8(std::u16string_view text) {
  std::string out;
  // Every UTF-16 unit gives at least one byte, and a surrogate pair gives four bytes for two
  // units, so the output is never shorter than this reservation.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (IsHighSurrogate(unit) && i + 1 < text.size() &&
        IsLowSurrogate(text[i + 1])) {
      // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
      AppendUtf8(0x10000 + ((char32_t{unit} - 0xD800) << 10) +
                     (char32_t{text[i + 1]} - 0xDC00),
                 out);
      // The low surrogate has been used with its partner, so it is skipped.
      ++i;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      AppendUtf8(0xFFFD, out);
    } else {
      AppendUtf8(unit, out);
    }
  }
  return out;
}

}  // namespace brlform
