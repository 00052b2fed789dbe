// What each platform supplies to the console (console.cc): the window, the
// writer and the cursor of the standard output. Private to the console's
// files.
#ifndef BRLFORM_CONSOLE_CONSOLE_PLATFORM_H_
#define BRLFORM_CONSOLE_CONSOLE_PLATFORM_H_

#include <cstdint>
#include <string_view>

namespace brlform {

// The size of the console window the standard output shows in, in columns
// and rows; false when the output is no terminal or console, or has no
// size.
bool ReadWindowSize(std::int16_t& cols, std::int16_t& rows);

// Writes `text`, which PrintableText made, to the standard output as the
// platform shows text (see ConWrite). Throws EInOutError when the system
// refuses the write.
void WritePrintableText(std::u16string_view text);

// The cursor's column and row, counted from 1; false when they cannot be
// had.
bool ReadCursorPosition(int& col, int& row);

// Moves the cursor to column `x`, row `y`, counted from 1.
// REQUIRES: x >= 1, y >= 1, and the output has a console window.
void MoveCursor(std::int16_t x, std::int16_t y);

}  // namespace brlform

#endif  // BRLFORM_CONSOLE_CONSOLE_PLATFORM_H_
