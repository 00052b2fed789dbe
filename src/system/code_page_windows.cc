// The ANSI code page on Windows: the system's own (GetACP), converted by the
// system, best fit included, as every Windows program of this kind writes
// its text.
#include <windows.h>

#include "system/code_page_platform.h"

namespace brlform {

char16_t DecodeAnsiByte(unsigned char byte) {
  const char in = static_cast<char>(byte);
  wchar_t unit = 0;
  return MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, &in, 1, &unit, 1) ==
                 1
             ? static_cast<char16_t>(unit)
             : static_cast<char16_t>(byte);
}

// The system's own byte, a best-fit one, or its default character.
char BestAnsiByte(char16_t unit) {
  const wchar_t in = static_cast<wchar_t>(unit);
  char out[8];
  const int written =
      WideCharToMultiByte(CP_ACP, 0, &in, 1, out, sizeof out, nullptr, nullptr);
  return written == 1 ? out[0] : '?';
}

bool AnsiIsWindows1252() {
  return GetACP() == 1252;
}

}  // namespace brlform
