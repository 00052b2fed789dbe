// Text made safe to show on a terminal: no control character in it can move
// the cursor, clear the screen or start an escape sequence.
#ifndef BRLFORM_CONSOLE_PRINTABLE_TEXT_H_
#define BRLFORM_CONSOLE_PRINTABLE_TEXT_H_

#include <string>
#include <string_view>

namespace brlform {

// `text` with every control character (U+0000 to U+001F, U+007F, U+0080 to
// U+009F) replaced by "?", except tab, CR and LF, which the program's own
// messages use. File names may hold any of them and are shown in messages.
std::u16string PrintableText(std::u16string_view text);

}  // namespace brlform

#endif  // BRLFORM_CONSOLE_PRINTABLE_TEXT_H_
