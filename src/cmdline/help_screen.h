// The help screen, paged to the height of the console window.
#ifndef BRLFORM_CMDLINE_HELP_SCREEN_H_
#define BRLFORM_CMDLINE_HELP_SCREEN_H_

#include <string>
#include <string_view>
#include <vector>

#include "console/console_io.h"

namespace brlform {

// Writes lines and pauses with "Taste drücken zum Fortsetzen..." and a key
// press before a text that would fill the window. The line counter starts
// at 4 for the lines above the help (banner and blank lines).
class HelpPager {
 public:
  // `no_window`: the output has no console window and never pauses.
  HelpPager(ConsoleIo& io, bool no_window, int window_rows)
      : io_(io), no_window_(no_window), window_rows_(window_rows) {}

  // Writes `text` and CR LF, after a pause when the counter reaches the
  // window's rows minus 2. `text` may hold CR LF line breaks of its own;
  // each counts as a line.
  void PagedWriteLn(std::u16string_view text);

 private:
  ConsoleIo& io_;
  bool no_window_;
  int window_rows_;
  int counter_ = 4;
};

// The seventeen texts of the help screen, with `program_name` in the syntax
// line and the examples.
std::vector<std::u16string> HelpTexts(std::u16string_view program_name);

// Writes the help screen on the process's console, preceded by the error
// beep when `with_beep`.
void ShowHelp(bool with_beep);

}  // namespace brlform

#endif  // BRLFORM_CMDLINE_HELP_SCREEN_H_
