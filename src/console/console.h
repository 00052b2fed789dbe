// The process's console: its window size, and the writer for every text the
// program shows.
// Layer: console includes system and text only; documents stands beside it.
#ifndef BRLFORM_CONSOLE_CONSOLE_H_
#define BRLFORM_CONSOLE_CONSOLE_H_

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace brlform {

// A write to the standard output that the system refused. `code` is the
// system's error number; the message is the one the failure report shows.
class EInOutError : public std::runtime_error {
 public:
  explicit EInOutError(int code)
      : std::runtime_error("E/A-Fehler " + std::to_string(code)), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

struct ConsoleProperties {
  int InputHandle = 0;          // descriptor keys are read from
  int OutputHandle = 1;         // descriptor text is written to
  bool NoConsoleWindow = true;  // output is no terminal, or it has no size
  std::int16_t WindowCols = 0;  // 0 when NoConsoleWindow
  std::int16_t WindowRows = 0;  // 0 when NoConsoleWindow
};

// The console as ConsoleInit found it at start-up.
const ConsoleProperties& ConsoleState();

// Reads the window size once; later resizes are not seen.
void ConsoleInit();

// Processed output off (`raw` true) or on: the output terminal's
// post-processing of line ends. No change when the output is no terminal.
void SetRawOutput(bool raw);

// Processed input on or off: whether the input terminal turns Ctrl+C and its
// kin into signals. No change when the input is no terminal.
void SetProcessedInput(bool on);

// Writes `text` to the standard output in the character set of the user's
// locale (UTF-8 where the locale is C or POSIX); characters the set lacks
// become "?", and so do control characters other than CR and LF (see
// PrintableText). Throws EInOutError when the system refuses the write.
void ConWrite(std::u16string_view text);

// ConWrite of `text` followed by CR LF, in one write.
void ConWriteLn(std::u16string_view text);

// The cursor's column and row on the terminal, counted from 1, asked anew at
// every call. 0 when NoConsoleWindow, when the standard input is no terminal
// (the terminal's answer could not be read), or when the terminal does not
// answer within about 300 ms.
int WhereX();
int WhereY();

// Moves the cursor to column `x`, row `y`, counted from 1. A position below
// 1, or an output without a console window, changes nothing.
void GotoXY(std::int16_t x, std::int16_t y);

}  // namespace brlform

#endif  // BRLFORM_CONSOLE_CONSOLE_H_
