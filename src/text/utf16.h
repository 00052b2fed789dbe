// UTF-16 code units: which are halves of a surrogate pair, and how they
// stand in bytes.
#ifndef BRLFORM_TEXT_UTF16_H_
#define BRLFORM_TEXT_UTF16_H_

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

}  // namespace brlform

#endif  // BRLFORM_TEXT_UTF16_H_
