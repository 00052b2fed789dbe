// UTF-16 code units: which are halves of a surrogate pair, and how they
// stand in bytes.
// Layer: text, the bottom: the standard library only, no operating system.
#ifndef BRLFORM_TEXT_UTF16_H_
#define BRLFORM_TEXT_UTF16_H_

#include <string>
#include <string_view>

namespace brlform {

inline bool IsHighSurrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
inline bool IsLowSurrogate(char32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}
inline bool IsSurrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDFFF;
}

// The code unit in the two bytes at `at`, in the given byte order.
inline char16_t ReadUtf16Unit(const char* at, bool big_endian) {
  auto first = static_cast<unsigned char>(at[0]);
  auto second = static_cast<unsigned char>(at[1]);
  return big_endian ? static_cast<char16_t>((first << 8) | second)
                    : static_cast<char16_t>((second << 8) | first);
}

// The code point that starts at `i` in `text`, moving `i` past it; a lone
// surrogate is its own code point.
inline char32_t NextCodePoint(std::u16string_view text, size_t& i) {
  char32_t unit = text[i++];
  if (IsHighSurrogate(unit) && i < text.size() && IsLowSurrogate(text[i])) {
    unit = 0x10000 + ((unit - 0xD800) << 10) + (text[i++] - 0xDC00);
  }
  return unit;
}

// Appends `cp` in UTF-16; a value beyond U+10FFFF becomes U+FFFD.
inline void AppendCodePoint(char32_t cp, std::u16string& out) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else if (cp <= 0x10FFFF) {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  } else {
    out.push_back(u'\uFFFD');
  }
}

}  // namespace brlform

#endif  // BRLFORM_TEXT_UTF16_H_
