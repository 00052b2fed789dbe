// Number formats of list labels and note marks in every document format:
// Arabic, Roman, letters, symbols, enclosed numbers and the rest.
#ifndef BRLFORM_DOCUMENTS_NUMBER_FORMATS_H_
#define BRLFORM_DOCUMENTS_NUMBER_FORMATS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brlform {

enum class NumberFormat : std::uint8_t {
  kArabic,       // 1, 2, 3
  kArabicZero,   // 01, 02, ..., 09, 10, 11
  kLowerAlpha,   // a, b, ..., z, aa, bb, ...
  kUpperAlpha,   // A, B, ..., Z, AA, BB, ...
  kLowerRoman,   // i, ii, iii, iv
  kUpperRoman,   // I, II, III, IV
  kSymbols,      // *, †, ‡, §, **, ††, ...
  kOrdinal,      // 1st, 2nd, 3rd, 4th (as English word processors show them)
  kArabicZero3,  // 001, 002, ..., 999, 1000
  kArabicZero4,  // 0001, 0002, ...
  kArabicZero5,  // 00001, 00002, ...
  kLowerGreek,   // α, β, ..., ω, αα, ββ, ...
  kUpperGreek,   // Α, Β, ..., Ω, ΑΑ, ...
  kLowerCyrillic,  // а, б, в, ..., я, аа, бб, ... (without ё, й, ъ, ы, ь)
  kUpperCyrillic,  // А, Б, В, ...
  kHebrewLetters,  // א, ב, ..., ת, אא, בב, ...
  kHebrewNumerals,  // א, ב, ..., י, יא, ..., טו, טז, ..., תתקצט (to 999)
  kCircled,         // ①, ②, ..., ⑳ (to 20)
  kParenthesized,  // ⑴, ⑵, ..., ⒇ (to 20)
  kFullStop,       // ⒈, ⒉, ..., ⒛ (to 20)
};

// The format whose first number looks like `sample` ("001", "α", "①",
// "I", ...), as writers name formats of their own by the numbers they
// show; none for a sample not known.
std::optional<NumberFormat> NumberFormatOfSample(std::u16string_view sample);

// The mark of note (or list item) `number` in `format`. A number the format
// cannot show (below 1, Roman above 3999, letters or symbols more than 30 signs
// long, Hebrew numerals above 999, enclosed numbers above 20) is shown in
// Arabic digits.
std::u16string FormatNumber(std::int64_t number, NumberFormat format);

}  // namespace brlform

#endif  // BRLFORM_DOCUMENTS_NUMBER_FORMATS_H_
