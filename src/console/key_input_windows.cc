// Key input on Windows: key-down events of the console, or redirected input
// read as bytes.
#include <windows.h>

#include <utility>

#include "console/console_windows.h"
#include "console/key_decoder.h"
#include "console/key_input.h"

namespace brlform {
namespace {

HANDLE InputHandle() {
  return GetStdHandle(STD_INPUT_HANDLE);
}

// A byte handed back by the decoder, read first by the next key; -1: none.
int unread_byte = -1;

// The redirected standard input, a byte at a time. It never times out: a
// file ends, and a pipe's writer decides when there is more.
class StandardInput : public ByteSource {
 public:
  int NextByte(int) override {
    if (unread_byte >= 0) {
      return std::exchange(unread_byte, -1);
    }
    unsigned char byte = 0;
    DWORD read = 0;
    if (!ReadFile(InputHandle(), &byte, 1, &read, nullptr) || read == 0) {
      return kByteEnded;
    }
    return byte;
  }
  void Unread(unsigned char byte) override { unread_byte = byte; }
};

// Key-down events with a character; Escape and Enter by their keys.
char16_t ReadConsoleKey() {
  HANDLE input = InputHandle();
  for (;;) {
    INPUT_RECORD record;
    DWORD count = 0;
    if (!ReadConsoleInputW(input, &record, 1, &count)) {
      return kKeyEscape;  // a console that cannot be read ends the question
    }
    if (count != 1 || record.EventType != KEY_EVENT ||
        !record.Event.KeyEvent.bKeyDown) {
      continue;
    }
    switch (record.Event.KeyEvent.wVirtualKeyCode) {
      case VK_ESCAPE:
        return kKeyEscape;
      case VK_RETURN:
        return kKeyEnter;
      default:
        break;
    }
    const wchar_t unit = record.Event.KeyEvent.uChar.UnicodeChar;
    if (unit != 0) {
      return static_cast<char16_t>(unit);
    }
  }
}

// The input mode before the outermost key-mode scope, for the scope's end
// and for Ctrl+C, which ends the process on a thread of the system's own.
int key_mode_depth = 0;
DWORD saved_input_mode = 0;

BOOL WINAPI RestoreInputMode(DWORD) {
  SetConsoleMode(InputHandle(), saved_input_mode);
  return FALSE;  // the system's handling follows and ends the process
}

}  // namespace

char16_t ReadKey() {
  if (!InputIsConsole()) {
    StandardInput input;
    return DecodeStreamKey(input);
  }
  KeyModeScope key_mode;
  return ReadConsoleKey();
}

// Line input and echo off, so that a key typed during the question shows
// only in the choice field; processed input stays as it is.
KeyModeScope::KeyModeScope() : switched_(false) {
  DWORD mode = 0;
  if (!GetConsoleMode(InputHandle(), &mode)) {
    return;
  }
  if (key_mode_depth++ == 0) {
    saved_input_mode = mode;
    SetConsoleCtrlHandler(RestoreInputMode, TRUE);
    SetConsoleMode(
        InputHandle(),
        mode & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT));
  }
  switched_ = true;
}

KeyModeScope::~KeyModeScope() {
  if (switched_ && --key_mode_depth == 0) {
    SetConsoleMode(InputHandle(), saved_input_mode);
    SetConsoleCtrlHandler(RestoreInputMode, FALSE);
  }
}

}  // namespace brlform
