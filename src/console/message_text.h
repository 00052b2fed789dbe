// Pieces of the messages the program shows.
#ifndef BRLFORM_CONSOLE_MESSAGE_TEXT_H_
#define BRLFORM_CONSOLE_MESSAGE_TEXT_H_

#include <string>
#include <string_view>

namespace brlform {

// `text` between double quotes, as file names stand in the messages.
inline std::u16string Quoted(std::u16string_view text) {
  std::u16string quoted;
  quoted.reserve(text.size() + 2);
  quoted.append(1, u'"').append(text).append(1, u'"');
  return quoted;
}

// `value` in decimal digits.
inline std::u16string Decimal(int value) {
  std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace brlform

#endif  // BRLFORM_CONSOLE_MESSAGE_TEXT_H_
