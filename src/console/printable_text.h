// Text made safe to show on a terminal: no control character in it can move
// the cursor, clear the screen or start an escape sequence.
#ifndef BRLFORM_CONSOLE_PRINTABLE_TEXT_H_
#define BRLFORM_CONSOLE_PRINTABLE_TEXT_H_

#include <string>
#include <string_view>

namespace brlform {

// `name` with every control character (U+0000 to U+001F, U+007F, U+0080 to
// U+009F) replaced by "?": a file name, or another text from outside, as it
// stands in a message. Line ends included, so that a name keeps to its line;
// tab included, because it shows as blanks up to the next tab stop, and the
// name seen would not be the name to type.
std::u16string PrintableName(std::u16string_view name);

// `text` as PrintableName makes it, but with CR and LF kept: the line ends
// of the program's own messages. No message of the program holds a tab.
std::u16string PrintableText(std::u16string_view text);

}  // namespace brlform

#endif  // BRLFORM_CONSOLE_PRINTABLE_TEXT_H_
