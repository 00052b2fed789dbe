// Failures of Windows calls as the program reports them.
#include "system/error_text_windows.h"

#include <windows.h>

#include "system/file_services.h"
#include "system/native_string.h"

namespace brlform {

// FormatMessageW allocates the buffer itself, and inserts are ignored so that a message with
// placeholders such as %1 is taken as it stands.
std::string SystemErrorText(unsigned long code) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
          FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
  std::u16string text;
  if (length > 0 && buffer != nullptr) {
    text.assign(reinterpret_cast<const char16_t*>(buffer), length);
  }
  // The buffer came from FormatMessageW's own allocation, so LocalFree must release it.
  if (buffer != nullptr) {
    LocalFree(buffer);
  }
  // System messages end in a line break, so trailing CR, LF and spaces are trimmed.
  while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r' ||
                           text.back() == u' ')) {
    text.pop_back();
  }
  // An unknown code, such as 12345, gives "error 12345".
  if (text.empty()) {
    return "error " + std::to_string(code);
  }
  return NativeString(text);
}

void ThrowLastFileError(std::u16string_view path, const char* what) {
  // The error is read before any other call can overwrite it.
  const DWORD code = GetLastError();
  throw EFileError(std::string(what) + " " + NativeString(path) + ": " +
                   SystemErrorText(code));
}

std::wstring Wide(std::u16string_view text) {
  return std::wstring(text.begin(), text.end());
}

}  // namespace brlform
