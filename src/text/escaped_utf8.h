// UTF-8 that carries any sequence of code units and any bytes: bytes that
// are no UTF-8 and lone surrogates are escaped, so that a name goes through
// text and back unchanged. The form of the system strings (see
// system/native_string.h).
#ifndef BRLFORM_TEXT_ESCAPED_UTF8_H_
#define BRLFORM_TEXT_ESCAPED_UTF8_H_

#include <string>
#include <string_view>

namespace brlform {

// How lone surrogates stand in escaped UTF-8.
enum class LoneSurrogates {
  // Only U+DC80 to U+DCFF, each as the byte 80 to FF it escapes; any other
  // lone surrogate is written "?". For bytes that come from the system.
  kByteEscapes,
  // Every lone surrogate as the three bytes its code point would take
  // (ED A0..BF 80..BF), and read back from them. For text that comes from
  // the program and may hold any code unit.
  kThreeBytes,
};

// Decodes escaped UTF-8. A byte that is not part of a valid sequence (nor,
// with kThreeBytes, of the three-byte form of a surrogate) becomes the lone
// surrogate U+DC80 + (byte - 0x80). Never fails.
std::u16string DecodeEscapedUtf8(std::string_view bytes, LoneSurrogates form);

// Encodes `text` as escaped UTF-8: surrogate pairs as the four bytes of
// their character, lone surrogates as `form` says. Never fails.
std::string EncodeEscapedUtf8(std::u16string_view text, LoneSurrogates form);

}  // namespace brlform

#endif  // BRLFORM_TEXT_ESCAPED_UTF8_H_
