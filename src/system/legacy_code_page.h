// Decoding of Windows code pages (the single-byte ones and the double-byte
// East Asian ones) into UTF-16, for text that names its code page by number.
#ifndef BRLFORM_SYSTEM_LEGACY_CODE_PAGE_H_
#define BRLFORM_SYSTEM_LEGACY_CODE_PAGE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace brlform {

// The characters of one code page, as tables built once, so that decoding is a
// table look-up. Immutable after construction; safe to share between threads.
class LegacyCodePage {
 public:
  // The character that stands for a byte or byte pair the code page lacks.
  static constexpr char16_t kReplacement = u'\uFFFD';

  // Answers the decoder of Windows code page `number` (1252, 1250, 437, 932,
  // 10000, ...), built on first use and kept for the life of the process.
  // Answers nullptr when the system cannot convert that code page or the
  // number names no Windows code page of text.
  static const LegacyCodePage* Get(int number);

  int number() const { return number_; }

  // True when `byte` begins a two-byte character (in 932, 936, 949, 950 and
  // 1361, with the lead-byte ranges that Windows gives them).
  bool IsLeadByte(unsigned char byte) const { return lead_[byte]; }

  // The character of the single byte `byte`. Bytes the code page leaves
  // undefined give the character of the same number (0x81 -> U+0081), as
  // Windows does; a lead byte alone gives kReplacement.
  char16_t DecodeByte(unsigned char byte) const { return single_[byte]; }

  // The character of the pair `lead`, `trail`, or kReplacement when the pair
  // is not a character. REQUIRES: IsLeadByte(lead).
  char16_t DecodePair(unsigned char lead, unsigned char trail) const;

 private:
  explicit LegacyCodePage(int number);
  // Fills the tables by asking the system; false when it knows no such code
  // page. Implemented per platform, through FillTables.
  bool Build();
  // Fills the tables with `convert_one(bytes, length, unit)`, which answers
  // whether `length` bytes make exactly one character of the Basic
  // Multilingual Plane, `unit`.
  void FillTables(const std::function<bool(const unsigned char*, std::size_t,
                                           char16_t&)>& convert_one);

  int number_;
  std::array<char16_t, 256> single_{};
  std::array<bool, 256> lead_{};
  // 256 entries per lead byte, in the order of the lead bytes; empty for
  // single-byte code pages.
  std::vector<char16_t> pairs_;
  std::array<std::uint8_t, 256> lead_index_{};
};

}  // namespace brlform

#endif  // BRLFORM_SYSTEM_LEGACY_CODE_PAGE_H_
