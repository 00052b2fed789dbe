// The choice field's decisions, over the console seam.
#include "console/choice_prompt.h"

#include <string>

#include "console/key_decoder.h"
#include "console/key_input.h"
#include "system/char_case.h"

namespace brlform {

char16_t AskChoice(ConsoleIo& io, std::u16string_view allowed,
                   char16_t default_choice, char16_t escape_result) {
  // The allowed keys are upper-cased once, so the upper-cased key can be found in them. The cursor
  // is read before anything is written so that `show` can return to the field's cell.
  std::u16string choices(allowed);
  for (char16_t& c : choices) {
    c = UpperCaseChar(c);
  }
  const int column = io.WhereX();
  const int row = io.WhereY();
  char16_t choice = UpperCaseChar(default_choice);
  // The write moves the cursor one cell on, and GotoXY puts it back on the choice. Without a
  // window, WhereX gives 0 and GotoXY changes nothing.
  const auto show = [&] {
    io.Write(std::u16string_view(&choice, 1));
    io.GotoXY(column, row);
  };
  show();
  for (;;) {
    char16_t key = UpperCaseChar(io.ReadKey());
    if (key == kKeyEnter) {
      // If the default is not allowed, as with the blank of the overwrite question, Enter is
      // ignored until an allowed key has been chosen.
      if (choices.find(choice) != std::u16string::npos) {
        return choice;
      }
    } else if (key == kKeyEscape) {
      return UpperCaseChar(escape_result);
    } else if (choices.find(key) != std::u16string::npos) {
      choice = key;
      show();
    }
  }
}

char16_t AskChoice(std::u16string_view allowed, char16_t default_choice,
                   char16_t escape_result) {
  KeyModeScope key_mode;
  return AskChoice(SystemConsoleIo(), allowed, default_choice, escape_result);
}

}  // namespace brlform
