// The system's ANSI code page (Windows-1252 on POSIX), the code page of
// text files without byte-order mark and of the output.
#ifndef BRLFORM_SYSTEM_CODE_PAGE_H_
#define BRLFORM_SYSTEM_CODE_PAGE_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace brlform {

// UTF-16 code unit of every ANSI byte. Every byte gives a character; the
// five bytes the code page leaves undefined (81 8D 8F 90 9D) give U+0081 and
// so on.
const std::array<char16_t, 256>& AnsiDecodeTable();

// Appends the characters of the ANSI bytes `ansi` to `out`.
void AppendAnsiDecoded(std::string_view ansi, std::u16string& out);

// The ANSI byte written for `unit`: its own byte where the code page has the
// character, else a similar character's, else "?". REQUIRES: `unit` is no
// surrogate.
char AnsiByte(char16_t unit);

// Writes `text` in the ANSI code page to `out`, which has room for
// text.size() bytes, and answers the number of bytes written (fewer where a
// surrogate pair became one "?").
size_t EncodeAnsi(std::u16string_view text, char* out);

// Appends `text` in the ANSI code page to `out`. A character the code page
// lacks becomes a similar one where there is an obvious one (o for o with
// double acute), otherwise "?"; a surrogate pair becomes one "?", a lone
// surrogate too. Never fails.
void AppendAnsi(std::u16string_view text, std::string& out);

enum class TAnsiDecoding { kDone, kMalformed, kNotAnsi };

// Decodes strict UTF-8 straight into the ANSI bytes that would be written
// for it (see AnsiByte), into `out`, which has room for bytes.size() bytes,
// with their number in `written`, for text that is laid out the same either
// way:
// every character in the Basic Multilingual Plane (one UTF-16 code unit, one
// byte) and none that is not a blank or control character but would be
// written as one. kNotAnsi when the text is not of that kind; kMalformed
// as DecodeUtf8 fails.
TAnsiDecoding DecodeUtf8AsAnsi(std::string_view bytes, char* out,
                               size_t& written);

// The same, and where it stopped: on kNotAnsi `read` is where the character
// without byte begins, and `written` counts the bytes before it; on kDone
// both count all.
TAnsiDecoding DecodeUtf8AsAnsi(std::string_view bytes, char* out,
                               size_t& written, size_t& read);

namespace code_page_internal {
// The answers of SameLayoutAnsiByte, kept as they are found: 0 for not yet
// known, 1 for none (no such byte is above the blank), else the byte.
extern std::uint8_t same_layout_bytes[0x10000];
// Finds the answer for `unit`, which may ask iconv, and keeps it.
int LearnSameLayoutAnsiByte(char16_t unit);
}  // namespace code_page_internal

// The ANSI byte of `unit` when laying out that byte gives the same lines as
// laying out `unit` itself, else -1: a surrogate (a pair is two code units
// but one byte), and a character that is no blank or control character but
// would be written as one. After the first time for a character, a load.
inline int SameLayoutAnsiByte(char16_t unit) {
  if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
    return unit;  // where the ANSI code page and Unicode agree
  }
  const std::uint8_t known = code_page_internal::same_layout_bytes[unit];
  if (known == 0) {
    return code_page_internal::LearnSameLayoutAnsiByte(unit);
  }
  return known == 1 ? -1 : known;
}

}  // namespace brlform

#endif  // BRLFORM_SYSTEM_CODE_PAGE_H_
