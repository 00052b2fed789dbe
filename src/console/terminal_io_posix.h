// The standard input as a source of key bytes, and the terminal modes the
// console switches. Private to the console's POSIX files.
#ifndef BRLFORM_CONSOLE_TERMINAL_IO_POSIX_H_
#define BRLFORM_CONSOLE_TERMINAL_IO_POSIX_H_

#include "console/key_decoder.h"
#include "console/key_input.h"

namespace brlform {

bool InputIsTerminal();
bool OutputIsTerminal();

// The next byte of the standard input: bytes kept by an earlier cursor
// query first. Waits at most `timeout_ms` (no limit when negative); answers
// kByteTimedOut, or kByteEnded at the end of the input or on a read error.
int ReadInputByte(int timeout_ms);

// Hands `byte` back: the next ReadInputByte answers it first.
void UnreadInputByte(unsigned char byte);

// Asks the terminal for the cursor position (ESC [ 6 n) and waits about
// 300 ms for the answer ESC [ row ; col R. Other bytes that arrive meanwhile
// are kept for ReadInputByte. Answers false, with row and col 0, when either
// standard input or output is no terminal or no answer comes.
bool QueryCursorPosition(int& row, int& col);

// Switches output post-processing (OPOST) of the output terminal, and the
// signal keys (ISIG) of the input terminal. No change when the descriptor is
// no terminal; failures are ignored.
void SetOutputProcessing(bool on);
void SetInputSignals(bool on);

}  // namespace brlform

#endif  // BRLFORM_CONSOLE_TERMINAL_IO_POSIX_H_
