// Strict UTF-8 decoding into UTF-16, with fast paths for runs of ASCII and
// for text that mixes ASCII with characters of two and three bytes.
#ifndef BRLFORM_TEXT_UTF8_DECODING_H_
#define BRLFORM_TEXT_UTF8_DECODING_H_

#include <cstddef>
#include <string>
#include <string_view>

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

// Whether DecodeUtf8 takes text in which characters beyond ASCII come close
// together in blocks of sixteen bytes on this processor (SSSE3); a test holds
// every x86-64 build on such a processor to it.
bool DecodesUtf8InBlocks();

}  // namespace brlform

#endif  // BRLFORM_TEXT_UTF8_DECODING_H_
