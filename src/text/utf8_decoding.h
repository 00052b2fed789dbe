// Strict UTF-8 decoding into UTF-16, with a fast path for runs of ASCII.
#ifndef BRLFORM_TEXT_UTF8_DECODING_H_
#define BRLFORM_TEXT_UTF8_DECODING_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "text/byte_scan.h"
#include "text/utf8.h"

namespace brlform {

// Decodes `bytes` as strict UTF-8 into `out` (replacing its content).
// Answers false on a malformed sequence (overlong forms, surrogates, code
// points beyond U+10FFFF, a truncated sequence at the end).
bool DecodeUtf8(std::string_view bytes, std::u16string& out);

// The same into `out`, which has room for bytes.size() units, with their
// number in `written`.
bool DecodeUtf8(std::string_view bytes, char16_t* out, size_t& written);

// True when `bytes` are strict UTF-8 (see DecodeUtf8).
bool IsWellFormedUtf8(std::string_view bytes);

enum class Utf8Result { kDone, kMalformed, kStopped };

namespace utf8_internal {

// DecodeUtf8 with its two ways. Where the processor has SSSE3 (nearly every
// x86-64 one), it takes sixteen bytes at a time (DecodesInBlocks answers
// whether); the other way, a character at a time between runs of ASCII, is
// there for the rest and for the tests.
bool DecodesInBlocks();
bool DecodeUtf8ByCharacters(std::string_view bytes, char16_t* out,
                            size_t& written);

// The length of the sequence at bytes[i] and its code point, as
// Utf8Sequence, with two-byte sequences, the umlauts among them, checked
// here. REQUIRES: i < bytes.size().
inline size_t NextSequence(std::string_view bytes, size_t i, char32_t& cp) {
  auto lead = static_cast<unsigned char>(bytes[i]);
  if (lead >= 0xC2 && lead <= 0xDF && i + 1 < bytes.size() &&
      (static_cast<unsigned char>(bytes[i + 1]) & 0xC0) == 0x80) {
    cp = ((lead & 0x1Fu) << 6) |
         (static_cast<unsigned char>(bytes[i + 1]) & 0x3Fu);
    return 2;
  }
  return Utf8Sequence(bytes, i, cp);
}

// Runs of ASCII are copied as they are; the characters between them go
// one by one to `emit`, which answers false to stop. `written` and `read`
// tell how far it got.
template <typename Emit>
Utf8Result Decode(std::string_view bytes, char16_t* out, size_t& written,
                  size_t& read, Emit&& emit) {
  const char* data = bytes.data();
  char16_t* dest = out;
  Utf8Result result = Utf8Result::kDone;
  size_t i = 0;
  while (i < bytes.size() && result == Utf8Result::kDone) {
    i = static_cast<size_t>(CopyAscii(data + i, data + bytes.size(), dest) -
                            data);
    // A text in another script has one character after another.
    while (i < bytes.size() && static_cast<unsigned char>(data[i]) >= 0x80) {
      char32_t cp;
      size_t length = NextSequence(bytes, i, cp);
      if (length == 0) {
        result = Utf8Result::kMalformed;
        break;
      }
      if (!emit(cp, dest)) {
        result = Utf8Result::kStopped;
        break;
      }
      i += length;
    }
  }
  written = static_cast<size_t>(dest - out);
  read = i;
  return result;
}

}  // namespace utf8_internal
}  // namespace brlform

#endif  // BRLFORM_TEXT_UTF8_DECODING_H_
