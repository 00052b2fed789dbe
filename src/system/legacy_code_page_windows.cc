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
  int lead_count = 0;
  for (int byte = 0; byte < 256; ++byte) {
    const unsigned char in = static_cast<unsigned char>(byte);
    char16_t unit = 0;
    if (lead_[byte]) {
      single_[byte] = kReplacement;
      ++lead_count;
    } else if (ConvertOne(code_page, &in, 1, unit)) {
      single_[byte] = unit;
    } else {
      single_[byte] = static_cast<char16_t>(byte);
    }
  }
  pairs_.assign(static_cast<std::size_t>(lead_count) * 256, kReplacement);
  for (int lead = 0; lead < 256; ++lead) {
    for (int trail = 0; lead_[lead] && trail < 256; ++trail) {
      const unsigned char in[2] = {static_cast<unsigned char>(lead),
                                   static_cast<unsigned char>(trail)};
      char16_t unit = 0;
      if (ConvertOne(code_page, in, 2, unit)) {
        pairs_[std::size_t{lead_index_[lead]} * 256 + trail] = unit;
      }
    }
  }
  return true;
}

}  // namespace brlform
