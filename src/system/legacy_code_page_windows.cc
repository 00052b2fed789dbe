// Builds the code-page tables with the system's own conversion: every byte,
// and for double-byte code pages every pair, is converted once.
#include <windows.h>

#include "system/legacy_code_page.h"

namespace brlform {
namespace {

// Mac Japanese is decoded as Shift-JIS, which Windows knows on every system.
UINT SystemCodePage(int number) {
  return number == 10001 ? 932 : static_cast<UINT>(number);
}

// Converts `length` bytes into one UTF-16 code unit; false unless they make
// exactly one character of the Basic Multilingual Plane.
bool ConvertOne(UINT code_page, const unsigned char* bytes, int length,
                char16_t& unit) {
  wchar_t out[4];
  const int written =
      MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS,
                          reinterpret_cast<const char*>(bytes), length, out, 4);
  if (written != 1) {
    return false;
  }
  unit = static_cast<char16_t>(out[0]);
  return true;
}

}  // namespace

bool LegacyCodePage::Build() {
  const UINT code_page = SystemCodePage(number_);
  if (!IsValidCodePage(code_page)) {
    return false;
  }
  FillTables(
      [&](const unsigned char* bytes, std::size_t length, char16_t& unit) {
        return ConvertOne(code_page, bytes, static_cast<int>(length), unit);
      });
  return true;
}

}  // namespace brlform
