// UTF-16 code units: which are halves of a surrogate pair.
#ifndef BRLFORM_SYSTEM_UTF16_H_
#define BRLFORM_SYSTEM_UTF16_H_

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

}  // namespace brlform

#endif  // BRLFORM_SYSTEM_UTF16_H_
