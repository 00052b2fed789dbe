// The console's decisions, the same on every platform: when there is a
// window to ask or move in, and what a line is. The platform reads, writes
// and moves.
#include "console/console.h"

#include <string>

#include "console/console_platform.h"
#include "console/printable_text.h"

namespace brlform {
namespace {

ConsoleProperties console_state;

struct CursorCell {
  int col = 0;
  int row = 0;
};

// Asked anew every time; 0, 0 without a window or an answer.
CursorCell CursorPosition() {
  CursorCell cell;
  if (console_state.NoConsoleWindow ||
      !ReadCursorPosition(cell.col, cell.row)) {
    return CursorCell{};
  }
  return cell;
}

}  // namespace

const ConsoleProperties& ConsoleState() {
  return console_state;
}

void ConsoleInit() {
  console_state = ConsoleProperties{};
  std::int16_t cols = 0;
  std::int16_t rows = 0;
  if (ReadWindowSize(cols, rows)) {
    console_state.NoConsoleWindow = false;
    console_state.WindowCols = cols;
    console_state.WindowRows = rows;
  }
}

void ConWrite(std::u16string_view text) {
  if (text.empty()) {
    return;
  }
  // File names in messages may hold escape sequences and other control
  // characters.
  WritePrintableText(PrintableText(text));
}

void ConWriteLn(std::u16string_view text) {
  std::u16string line(text);
  line += u"\r\n";
  ConWrite(line);
}

int WhereX() {
  return CursorPosition().col;
}

int WhereY() {
  return CursorPosition().row;
}

void GotoXY(std::int16_t x, std::int16_t y) {
  if (x < 1 || y < 1 || console_state.NoConsoleWindow) {
    return;
  }
  MoveCursor(x, y);
}

}  // namespace brlform
