// Reporting failures of Windows calls. Private to the system's Windows files.
#ifndef BRLFORM_SYSTEM_ERROR_TEXT_WINDOWS_H_
#define BRLFORM_SYSTEM_ERROR_TEXT_WINDOWS_H_

#include <string>
#include <string_view>

namespace brlform {

// The system's text for the error `code` (GetLastError), in UTF-8, without
// its line end.
std::string SystemErrorText(unsigned long code);

// Throws EFileError "<what> <path>: <system text>" for the last error.
[[noreturn]] void ThrowLastFileError(std::u16string_view path,
                                     const char* what);

// `text` as a null-terminated wide string for the system's calls.
std::wstring Wide(std::u16string_view text);

}  // namespace brlform

#endif  // BRLFORM_SYSTEM_ERROR_TEXT_WINDOWS_H_
