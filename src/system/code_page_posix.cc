// The ANSI code page on POSIX is Windows-1252, converted through glibc's
// iconv.
#include <locale.h>

#include <bit>

#include "system/code_page_platform.h"
#include "system/iconv_posix.h"

namespace brlform {
namespace {

constexpr const char* kUtf16Native =
    std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

}  // namespace

char16_t DecodeAnsiByte(unsigned char byte) {
  static Iconv cp1252(kUtf16Native, "WINDOWS-1252");
  const char in = static_cast<char>(byte);
  char16_t unit = 0;
  size_t written = 0;
  const bool ok = cp1252.ok() &&
                  cp1252.Convert(&in, 1, reinterpret_cast<char*>(&unit),
                                 sizeof(unit), written) &&
                  written == sizeof(unit);
  // iconv rejects the undefined bytes; Windows maps them to U+0080 + n.
  return ok ? unit : static_cast<char16_t>(byte);
}

// Asks iconv for a similar character; keeps it only when it is one byte,
// since transliteration can give several (1/3 for the vulgar fraction).
char BestAnsiByte(char16_t unit) {
  static Iconv translit("WINDOWS-1252//TRANSLIT", kUtf16Native);
  // The transliteration tables are the locale's: use C.UTF-8, never the
  // user's, so that the result is the same everywhere. Made once and kept:
  // a text in another script asks for thousands of characters.
  static const locale_t c_utf8 =
      newlocale(LC_ALL_MASK, "C.UTF-8", static_cast<locale_t>(0));
  locale_t previous = c_utf8 ? uselocale(c_utf8) : static_cast<locale_t>(0);
  char out[8];
  size_t written = 0;
  const bool ok = translit.ok() &&
                  translit.Convert(reinterpret_cast<const char*>(&unit),
                                   sizeof(unit), out, sizeof(out), written);
  if (c_utf8) {
    uselocale(previous);
  }
  return ok && written == 1 && out[0] != '?' ? out[0] : '?';
}

bool AnsiIsWindows1252() {
  return true;
}

}  // namespace brlform
