// Builds the code-page tables with iconv: every byte, and for double-byte code
// pages every pair, is converted once.
#include <string>

#include "system/iconv_posix.h"
#include "system/legacy_code_page.h"

namespace brlform {

namespace {

// The iconv name of a Windows code page number.
std::string IconvName(int number) {
  switch (number) {
    case 10000:
      return "MACINTOSH";
    case 10001:  // Mac Japanese is Shift-JIS with a few additions.
      return "CP932";
    case 10007:
      return "MAC-CYRILLIC";
    case 10029:
      return "MAC-CENTRALEUROPE";
    case 1361:
      return "JOHAB";
    case 20866:
      return "KOI8-R";
    case 21866:
      return "KOI8-U";
    default:
      break;
  }
  if (number >= 28591 && number <= 28606) {
    return "ISO-8859-" + std::to_string(number - 28590);
  }
  return "CP" + std::to_string(number);
}

// Converts `length` bytes into one UTF-16 code unit; false unless they
// make exactly one character of the Basic Multilingual Plane.
bool ConvertOne(Iconv& converter, const unsigned char* bytes,
                std::size_t length, char16_t& unit) {
  unsigned char out[8];
  std::size_t written = 0;
  if (!converter.Convert(reinterpret_cast<const char*>(bytes), length,
                         reinterpret_cast<char*>(out), sizeof out, written) ||
      written != 2) {
    return false;
  }
  unit = static_cast<char16_t>(out[0] | (out[1] << 8));
  return true;
}

}  // namespace

bool LegacyCodePage::Build() {
  Iconv converter("UTF-16LE", IconvName(number_).c_str());
  if (!converter.ok()) {
    return false;
  }
  FillTables(
      [&](const unsigned char* bytes, std::size_t length, char16_t& unit) {
        return ConvertOne(converter, bytes, length, unit);
      });
  return true;
}

}  // namespace brlform
