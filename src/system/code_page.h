// The system's ANSI code page (Windows-1252 on POSIX), the code page of
// text files without byte-order mark and of the output.
#ifndef BRLFORM_SYSTEM_CODE_PAGE_H_
#define BRLFORM_SYSTEM_CODE_PAGE_H_

#include <array>
#include <cstddef>
#include <string_view>

namespace brlform {

// UTF-16 code unit of every ANSI byte. Every byte gives a character; the
// five bytes the code page leaves undefined (81 8D 8F 90 9D) give U+0081 and
// so on.
const std::array<char16_t, 256>& AnsiDecodeTable();

// Writes `text` in the ANSI code page to `out`, which has room for
// text.size() bytes, and answers the number of bytes written (fewer where a
// surrogate pair became one "?"). A character the code page lacks becomes a
// similar one where there is an obvious one (o for o with double acute),
// otherwise "?"; a surrogate pair becomes one "?", a lone surrogate too.
// Never fails.
size_t EncodeAnsi(std::u16string_view text, char* out);

// True when the ANSI code page is Windows-1252, where every unit of ASCII
// and of U+00A0 to U+00FF is its own byte (see NarrowLatin1), so that a
// writer may narrow such text itself and leave the rest to EncodeAnsi.
bool AnsiKeepsLatin1();

}  // namespace brlform

#endif  // BRLFORM_SYSTEM_CODE_PAGE_H_
