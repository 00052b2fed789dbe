// Control characters in console text.
#include "console/printable_text.h"

namespace brlform {
namespace {

bool IsHarmfulControl(char16_t unit) {
  if (unit == u'\t' || unit == u'\r' || unit == u'\n') {
    return false;
  }
  return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F);
}

}  // namespace

std::u16string PrintableText(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& unit : out) {
    if (IsHarmfulControl(unit)) {
      unit = u'?';
    }
  }
  return out;
}

}  // namespace brlform
