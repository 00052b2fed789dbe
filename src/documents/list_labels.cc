// Number values of list definitions.
#include "documents/list_labels.h"

#include <charconv>

namespace brlform {

std::int64_t DecimalValue(std::string_view value, std::int64_t otherwise) {
  std::int64_t number = 0;
  const char* end = value.data() + value.size();
  auto [rest, error] = std::from_chars(value.data(), end, number);
  // Only a full match counts: "12" gives 12, while "12pt", "" or a number beyond the int64 range
  // give `otherwise`.
  return error == std::errc() && rest == end ? number : otherwise;
}

}  // namespace brlform
