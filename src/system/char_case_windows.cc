// Upper-casing on Windows: the system's own character upper-casing, which
// maps one code unit to one and does not follow the user's language.
#include <windows.h>

#include "system/char_case.h"
#include "text/utf16.h"

namespace brlform {

char16_t UpperCaseChar(char16_t unit) {
  if (unit < 0x80) {
    return unit >= u'a' && unit <= u'z' ? unit - (u'a' - u'A') : unit;
  }
  if (IsSurrogate(unit)) {
    return unit;
  }
  wchar_t buffer = static_cast<wchar_t>(unit);
  CharUpperBuffW(&buffer, 1);
  return static_cast<char16_t>(buffer);
}

}  // namespace brlform
