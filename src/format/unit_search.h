// Finding one code unit in ANSI bytes or UTF-16 text, at memchr speed.
#ifndef BRLFORM_FORMAT_UNIT_SEARCH_H_
#define BRLFORM_FORMAT_UNIT_SEARCH_H_

#include <cstdint>
#include <cstring>
#include <string_view>

namespace brlform {

// Position of the next `unit` at or after `from`, or text.size().
inline size_t FindUnit(std::string_view text, char unit, size_t from) {
  if (from >= text.size()) {
    return text.size();
  }
  const void* hit = std::memchr(text.data() + from, unit, text.size() - from);
  return hit == nullptr
             ? text.size()
             : static_cast<size_t>(static_cast<const char*>(hit) - text.data());
}

// Four code units at a time: a word holds `unit` where x ^ pattern has a
// zero unit.
inline size_t FindUnit(std::u16string_view text, char16_t unit, size_t from) {
  constexpr std::uint64_t kOnes = 0x0001000100010001ull;
  constexpr std::uint64_t kHigh = 0x8000800080008000ull;
  const std::uint64_t pattern = kOnes * unit;
  const char16_t* data = text.data();
  size_t i = from;
  for (; i + 4 <= text.size(); i += 4) {
    std::uint64_t word;
    std::memcpy(&word, data + i, 8);
    std::uint64_t x = word ^ pattern;
    if (((x - kOnes) & ~x & kHigh) != 0) {
      break;  // the unit is in this word
    }
  }
  for (; i < text.size(); ++i) {
    if (data[i] == unit) {
      return i;
    }
  }
  return text.size();
}

}  // namespace brlform

#endif  // BRLFORM_FORMAT_UNIT_SEARCH_H_
