// Upper-casing on POSIX: towupper_l under a C.UTF-8 locale object, so the
// user's LC_CTYPE has no say.
#include <locale.h>
#include <wctype.h>

#include "system/char_case.h"
#include "text/utf16.h"

namespace brlform {
namespace {

locale_t Utf8Locale() {
  static const locale_t locale =
      newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return locale;
}

}  // namespace

char16_t UpperCaseChar(char16_t unit) {
  if (unit < 0x80) {
    return unit >= u'a' && unit <= u'z' ? unit - (u'a' - u'A') : unit;
  }
  locale_t locale = Utf8Locale();
  if (locale == static_cast<locale_t>(0) || IsSurrogate(unit)) {
    return unit;
  }
  wint_t upper = towupper_l(static_cast<wint_t>(unit), locale);
  return upper <= 0xFFFF ? static_cast<char16_t>(upper) : unit;
}

}  // namespace brlform
