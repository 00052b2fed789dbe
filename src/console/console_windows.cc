// Console output on Windows: a console gets the text as UTF-16 through
// WriteConsoleW, a redirected output gets it in the system's ANSI code page.
#include "console/console_windows.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "console/console.h"
#include "console/printable_text.h"

namespace brlform {
namespace {

ConsoleProperties console_state;

HANDLE InputHandle() {
  return GetStdHandle(STD_INPUT_HANDLE);
}

HANDLE OutputHandle() {
  return GetStdHandle(STD_OUTPUT_HANDLE);
}

// Switches bit `flag` of the console mode of `handle`; nothing changes
// where the handle is no console.
void SwitchModeBit(HANDLE handle, DWORD flag, bool on) {
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) {
    SetConsoleMode(handle, on ? (mode | flag) : (mode & ~flag));
  }
}

void WriteToConsole(HANDLE console, std::u16string_view text) {
  while (!text.empty()) {
    DWORD written = 0;
    const DWORD piece = static_cast<DWORD>(std::min<size_t>(text.size(), 8192));
    if (!WriteConsoleW(console, text.data(), piece, &written, nullptr) ||
        written == 0) {
      throw EInOutError(static_cast<int>(GetLastError()));
    }
    text.remove_prefix(written);
  }
}

// The text in the ANSI code page, converted as a whole by the system
// (similar characters where it knows them, else its default character).
void WriteToFile(HANDLE file, std::u16string_view text) {
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int length = static_cast<int>(text.size());
  const int size = WideCharToMultiByte(CP_ACP, 0, wide, length, nullptr, 0,
                                       nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide, length, bytes.data(), size, nullptr,
                      nullptr);
  std::string_view rest(bytes);
  while (!rest.empty()) {
    DWORD written = 0;
    if (!WriteFile(file, rest.data(), static_cast<DWORD>(rest.size()), &written,
                   nullptr)) {
      throw EInOutError(static_cast<int>(GetLastError()));
    }
    rest.remove_prefix(written);
  }
}

struct CursorCell {
  int col = 0;
  int row = 0;
};

CursorCell CursorPosition() {
  CursorCell cell;
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!console_state.NoConsoleWindow &&
      GetConsoleScreenBufferInfo(OutputHandle(), &info)) {
    cell.col = info.dwCursorPosition.X + 1;
    cell.row = info.dwCursorPosition.Y + 1;
  }
  return cell;
}

}  // namespace

bool InputIsConsole() {
  DWORD mode = 0;
  return GetConsoleMode(InputHandle(), &mode) != 0;
}

bool OutputIsConsole() {
  DWORD mode = 0;
  return GetConsoleMode(OutputHandle(), &mode) != 0;
}

const ConsoleProperties& ConsoleState() {
  return console_state;
}

void ConsoleInit() {
  console_state = ConsoleProperties{};
  CONSOLE_SCREEN_BUFFER_INFO info;
  // An output that is no console (a file, a pipe) has no window at all.
  if (GetConsoleScreenBufferInfo(OutputHandle(), &info) &&
      info.dwMaximumWindowSize.X > 0 && info.dwMaximumWindowSize.Y > 0) {
    console_state.NoConsoleWindow = false;
    console_state.WindowCols =
        static_cast<std::int16_t>(info.srWindow.Right - info.srWindow.Left + 1);
    console_state.WindowRows =
        static_cast<std::int16_t>(info.srWindow.Bottom - info.srWindow.Top + 1);
  }
}

void SetRawOutput(bool raw) {
  SwitchModeBit(OutputHandle(), ENABLE_PROCESSED_OUTPUT, !raw);
}

void SetProcessedInput(bool on) {
  SwitchModeBit(InputHandle(), ENABLE_PROCESSED_INPUT, on);
}

void ConWrite(std::u16string_view text) {
  if (text.empty()) {
    return;
  }
  // File names in messages may hold control characters.
  const std::u16string printable = PrintableText(text);
  HANDLE output = OutputHandle();
  if (OutputIsConsole()) {
    WriteToConsole(output, printable);
  } else {
    WriteToFile(output, printable);
  }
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
  SetConsoleCursorPosition(OutputHandle(), COORD{static_cast<SHORT>(x - 1),
                                                 static_cast<SHORT>(y - 1)});
}

}  // namespace brlform
