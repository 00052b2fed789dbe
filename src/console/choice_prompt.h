// The one-character choice field: a default at the cursor, replaced by any
// allowed key, confirmed with Enter or cancelled with Escape.
#ifndef BRLFORM_CONSOLE_CHOICE_PROMPT_H_
#define BRLFORM_CONSOLE_CHOICE_PROMPT_H_

#include <string_view>

#include "console/console_io.h"

namespace brlform {

// Opens the choice field at the cursor of `io`, showing `default_choice`.
// An allowed key becomes the choice and is shown in the same cell; Enter
// returns the choice when it is allowed and does nothing otherwise; Escape
// returns `escape_result`; every other key is ignored. All three arguments
// are upper-cased, so the answer is upper-case. On return the field shows the
// last choice, the cursor stands on it, and no line end has been written.
char16_t AskChoice(ConsoleIo& io, std::u16string_view allowed,
                   char16_t default_choice, char16_t escape_result);

// AskChoice on the process's console, with the terminal kept in key mode for
// the whole question.
char16_t AskChoice(std::u16string_view allowed, char16_t default_choice,
                   char16_t escape_result);

}  // namespace brlform

#endif  // BRLFORM_CONSOLE_CHOICE_PROMPT_H_
