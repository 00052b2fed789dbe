// UTF-16 to UTF-8.
#include "format/utf8_encoding.h"

namespace brlform {

namespace {

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

void AppendCodePoint(char32_t code, std::string& out) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

}  // namespace

// Each unit becomes its own code point, except a high surrogate directly followed by a low one,
// which pair into one; a lone surrogate gives U+FFFD, so the output is always well-formed UTF-8.
std::string EncodeUtf8(std::u16string_view text) {
  std::string out;
  // One byte per unit is the least the output can need, since every unit, paired or not, yields at
  // least one byte.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (IsHighSurrogate(unit) && i + 1 < text.size() &&
        IsLowSurrogate(text[i + 1])) {
      // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written as the four
      // bytes F0 9F 98 80.
      AppendCodePoint(0x10000 + ((char32_t{unit} - 0xD800) << 10) +
                          (char32_t{text[i + 1]} - 0xDC00),
                      out);
      ++i;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      AppendCodePoint(0xFFFD, out);
    } else {
      AppendCodePoint(unit, out);
    }
  }
  return out;
}

}  // namespace brlform
