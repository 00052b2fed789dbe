// Pieces of the messages the program shows.
#ifndef BRLFORM_CONSOLE_MESSAGE_TEXT_H_
#define BRLFORM_CONSOLE_MESSAGE_TEXT_H_

#include <string>
#include <string_view>

#include "console/printable_text.h"

namespace brlform {

// `name` between double quotes, as file names stand in the messages, its
// control characters shown as "?" (see PrintableName).
inline std::u16string Quoted(std::u16string_view name) {
  std::u16string quoted;
  quoted.reserve(name.size() + 2);
  quoted.append(1, u'"').append(PrintableName(name)).append(1, u'"');
  return quoted;
}

// `value` in decimal digits.
inline std::u16string Decimal(int value) {
  std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace brlform

#endif  // BRLFORM_CONSOLE_MESSAGE_TEXT_H_
