// Console output on Windows: a console gets the text as UTF-16 through
// WriteConsoleW, a redirected output gets it in the system's ANSI code page.
#include "console/console_windows.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "console/console.h"
#include "console/console_platform.h"

namespace brlform {
namespace {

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

}  // namespace

bool InputIsConsole() {
  DWORD mode = 0;
  return GetConsoleMode(InputHandle(), &mode) != 0;
}

bool OutputIsConsole() {
  DWORD mode = 0;
  return GetConsoleMode(OutputHandle(), &mode) != 0;
}

// An output that is no console (a file, a pipe) has no window at all.
bool ReadWindowSize(std::int16_t& cols, std::int16_t& rows) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(OutputHandle(), &info) ||
      info.dwMaximumWindowSize.X <= 0 || info.dwMaximumWindowSize.Y <= 0) {
    return false;
  }
  cols =
      static_cast<std::int16_t>(info.srWindow.Right - info.srWindow.Left + 1);
  rows =
      static_cast<std::int16_t>(info.srWindow.Bottom - info.srWindow.Top + 1);
  return true;
}

void SetRawOutput(bool raw) {
  SwitchModeBit(OutputHandle(), ENABLE_PROCESSED_OUTPUT, !raw);
}

void SetProcessedInput(bool on) {
  SwitchModeBit(InputHandle(), ENABLE_PROCESSED_INPUT, on);
}

void WritePrintableText(std::u16string_view text) {
  HANDLE output = OutputHandle();
  if (OutputIsConsole()) {
    WriteToConsole(output, text);
  } else {
    WriteToFile(output, text);
  }
}

bool ReadCursorPosition(int& col, int& row) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(OutputHandle(), &info)) {
    return false;
  }
  col = info.dwCursorPosition.X + 1;
  row = info.dwCursorPosition.Y + 1;
  return true;
}

void MoveCursor(std::int16_t x, std::int16_t y) {
  SetConsoleCursorPosition(OutputHandle(), COORD{static_cast<SHORT>(x - 1),
                                                 static_cast<SHORT>(y - 1)});
}

}  // namespace brlform
