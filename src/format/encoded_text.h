// Text files in UTF-8 or UTF-16: checked whole once, then decoded a piece at
// a time whenever they are read, so that the decoded text is never held.
#ifndef BRLFORM_FORMAT_ENCODED_TEXT_H_
#define BRLFORM_FORMAT_ENCODED_TEXT_H_

#include <cstdint>
#include <functional>
#include <string_view>

namespace brlform {

enum class TEncoding : std::uint8_t { kUtf8, kUtf16Le, kUtf16Be };

// Reads all of `bytes` (the file after its byte-order mark) and answers
// whether some character is above U+0020. Throws ELoadError for malformed
// UTF-8, for UTF-16 of a single byte, and for a NUL character, at which the
// text would end and the rest be lost. An odd last byte of UTF-16 is no part
// of the text.
bool CheckEncodedText(std::string_view bytes, TEncoding encoding);

// Decodes `bytes` a megabyte at a time and hands on the text in pieces, each
// but the last ending right after a line end (never between CR and LF):
// `ansi_piece(text, last)` for lines whose every character has an ANSI byte
// of the same layout, `utf16_piece(text, last)` for a line that holds a
// character without (and, where lines end in CR alone, for the rest of its
// megabyte). Throws ELoadError when the bytes are malformed after all (the
// file changed since it was checked).
void DecodeInPieces(
    std::string_view bytes, TEncoding encoding,
    const std::function<void(std::string_view, bool)>& ansi_piece,
    const std::function<void(std::u16string_view, bool)>& utf16_piece);

}  // namespace brlform

#endif  // BRLFORM_FORMAT_ENCODED_TEXT_H_
