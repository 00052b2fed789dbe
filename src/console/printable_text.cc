// Control characters in console text.
#include "console/printable_text.h"

namespace brlform {
namespace {

// Units below U+0020, plus U+007F to U+009F (DEL and the C1 range); U+0020 and U+00A0 count as
// printable.
bool IsControl(char16_t unit) {
  return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F);
}

std::u16string Replaced(std::u16string_view text, bool keep_line_ends) {
  std::u16string out(text);
  for (char16_t& unit : out) {
    // Each unit is replaced in place, so the result is as long as the input: u"a\tb" gives u"a?b".
    if (IsControl(unit) &&
        !(keep_line_ends && (unit == u'\r' || unit == u'\n'))) {
      unit = u'?';
    }
  }
  return out;
}

}  // namespace

std::u16string PrintableName(std::u16string_view name) {
  return Replaced(name, false);
}

std::u16string PrintableText(std::u16string_view text) {
  return Replaced(text, true);
}

}  // namespace brlform
