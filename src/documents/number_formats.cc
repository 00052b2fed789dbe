// Number formats: a number shown as digits, letters, Roman numerals, signs.
#include "documents/number_formats.h"

#include <algorithm>
#include <string_view>

namespace brlform {

namespace {

// Beyond this, a mark of letters or symbols would be longer than the line
// that shows it.
constexpr std::int64_t kMaxRepeats = 30;
// This is the largest number the forms in kParts write without a fourth m. Above it, Roman falls
// back to digits.
constexpr std::int64_t kMaxRoman = 3999;

std::u16string Arabic(std::int64_t number) {
  // std::to_string yields only ASCII digits and a minus sign, so widening each char to char16_t
  // gives the same text: -12 becomes u"-12".
  const std::string digits = std::to_string(number);
  return std::u16string(digits.begin(), digits.end());
}

// 1 to 26 one sign each, then the same signs twice, three times, and so on.
std::u16string Repeated(std::int64_t number, std::u16string_view signs) {
  const auto count = static_cast<std::int64_t>(signs.size());
  // Callers pass numbers of 1 or more. With 26 letters, 27 gives 2 repeats of index 0, which is
  // "aa"; 52 gives 2 repeats of index 25, which is "zz".
  const std::int64_t repeats = (number - 1) / count + 1;
  // With 26 letters, 780 still makes 30 signs, and 781 is the first number shown in digits.
  if (repeats > kMaxRepeats) {
    return Arabic(number);
  }
  return std::u16string(static_cast<size_t>(repeats),
                        signs[static_cast<size_t>((number - 1) % count)]);
}

std::u16string Roman(std::int64_t number, bool upper) {
  if (number > kMaxRoman) {
    return Arabic(number);
  }
  static constexpr struct {
    int value;
    std::u16string_view lower;
  } kParts[] = {{1000, u"m"}, {900, u"cm"}, {500, u"d"}, {400, u"cd"},
                {100, u"c"},  {90, u"xc"},  {50, u"l"},  {40, u"xl"},
                {10, u"x"},   {9, u"ix"},   {5, u"v"},   {4, u"iv"},
                {1, u"i"}};
  std::u16string roman;
  // Greedy, from the largest value down: 1994 takes m, cm, xc and iv, giving mcmxciv.
  for (const auto& part : kParts) {
    for (; number >= part.value; number -= part.value) {
      roman += part.lower;
    }
  }
  if (upper) {
    for (char16_t& c : roman) {
      // Every sign in kParts is an ASCII lowercase letter, so shifting it by 'A' - 'a' uppercases
      // it.
      c = static_cast<char16_t>(c - u'a' + u'A');
    }
  }
  return roman;
}

std::u16string Ordinal(std::int64_t number) {
  std::u16string ordinal = Arabic(number);
  const std::int64_t tens = number % 100;
  const std::int64_t ones = number % 10;
  // Numbers ending in 11, 12 or 13 take th (111 gives 111th). Otherwise the last digit chooses: 22
  // gives 22nd and 0 gives 0th.
  if (tens >= 11 && tens <= 13) {
    ordinal += u"th";
  } else {
    ordinal += ones == 1   ? u"st"
               : ones == 2 ? u"nd"
               : ones == 3 ? u"rd"
                           : u"th";
  }
  return ordinal;
}

std::u16string Padded(std::int64_t number, size_t width) {
  std::u16string digits = Arabic(number);
  // Digits already `width` long or longer stay as they are: width 3 turns 7 into 007 but leaves
  // 1234 alone.
  if (digits.size() < width) {
    digits.insert(0, width - digits.size(), u'0');
  }
  return digits;
}

// Hundreds (400 as often as needed, then 100 to 300), tens and ones as
// letters; 15 and 16 are written 9+6 and 9+7, as the usual spelling
// avoids the letters of the divine name.
std::u16string HebrewNumeral(std::int64_t number) {
  if (number > 999) {
    return Arabic(number);
  }
  constexpr std::u16string_view kOnes = u"אבגדהוזחט";
  constexpr std::u16string_view kTens = u"יכלמנסעפצ";
  constexpr std::u16string_view kHundreds = u"קרש";
  std::u16string numeral;
  std::int64_t hundreds = number / 100;
  // Each full 400 adds one letter. The 0 to 3 hundreds left pick one letter of kHundreds, so 500
  // gives that letter and then the first of kHundreds.
  for (; hundreds >= 4; hundreds -= 4) {
    numeral += u'ת';
  }
  if (hundreds > 0) {
    numeral += kHundreds[static_cast<size_t>(hundreds - 1)];
  }
  const std::int64_t rest = number % 100;
  if (rest == 15 || rest == 16) {
    numeral += u'ט';
    numeral += rest == 15 ? u'ו' : u'ז';
    return numeral;
  }
  // A rest below 10 writes no tens letter. For 42, the code takes the fourth letter of kTens and
  // the second of kOnes.
  if (rest >= 10) {
    numeral += kTens[static_cast<size_t>(rest / 10 - 1)];
  }
  if (rest % 10 > 0) {
    numeral += kOnes[static_cast<size_t>(rest % 10 - 1)];
  }
  return numeral;
}

// The numbers 1 to 20 of a row of enclosed signs starting at `one`.
std::u16string Enclosed(std::int64_t number, char16_t one) {
  if (number > 20) {
    return Arabic(number);
  }
  // The signs of a row are consecutive code points, so 3 gives `one` + 2.
  return std::u16string(1, static_cast<char16_t>(one + number - 1));
}

constexpr std::u16string_view kGreekLower = u"αβγδεζηθικλμνξοπρστυφχψω";
constexpr std::u16string_view kGreekUpper = u"ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ";
constexpr std::u16string_view kCyrillicLower = u"абвгдежзиклмнопрстуфхцчшщэюя";
constexpr std::u16string_view kCyrillicUpper = u"АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЭЮЯ";
constexpr std::u16string_view kHebrew = u"אבגדהוזחטיכלמנסעפצקרשת";

}  // namespace

std::optional<NumberFormat> NumberFormatOfSample(std::u16string_view sample) {
  using F = NumberFormat;
  static constexpr std::pair<std::u16string_view, F> kSamples[] = {
      {u"1", F::kArabic},          {u"01", F::kArabicZero},
      {u"001", F::kArabicZero3},   {u"0001", F::kArabicZero4},
      {u"00001", F::kArabicZero5}, {u"a", F::kLowerAlpha},
      {u"A", F::kUpperAlpha},      {u"i", F::kLowerRoman},
      {u"I", F::kUpperRoman},      {u"1st", F::kOrdinal},
      {u"*", F::kSymbols},         {u"α", F::kLowerGreek},
      {u"Α", F::kUpperGreek},      {u"а", F::kLowerCyrillic},
      {u"А", F::kUpperCyrillic},   {u"א", F::kHebrewLetters},
      {u"①", F::kCircled},         {u"⑴", F::kParenthesized},
      {u"⒈", F::kFullStop},
  };
  // This is an exact, whole-sample match: "10" or "aa" match nothing. Latin A and Greek Α are
  // different code points, so each names its own format. No entry yields kHebrewNumerals, and "א"
  // gives kHebrewLetters.
  for (const auto& [first, format] : kSamples) {
    if (first == sample)
      return format;
  }
  return std::nullopt;
}

std::u16string FormatNumber(std::int64_t number, NumberFormat format) {
  // Ordinal accepts zero (0th). Negative numbers fall to the check below.
  if (format == NumberFormat::kOrdinal && number >= 0) {
    return Ordinal(number);
  }
  // Every other format needs 1 or more, so 0 and negatives such as -3 show as Arabic digits.
  if (number < 1) {
    return Arabic(number);
  }
  switch (format) {
    case NumberFormat::kLowerAlpha:
      return Repeated(number, u"abcdefghijklmnopqrstuvwxyz");
    case NumberFormat::kUpperAlpha:
      return Repeated(number, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    case NumberFormat::kLowerRoman:
      return Roman(number, false);
    case NumberFormat::kUpperRoman:
      return Roman(number, true);
    case NumberFormat::kSymbols:
      // Four symbols cycle through Repeated, so 5 gives ** and 6 gives ††.
      return Repeated(number, u"*\u2020\u2021\u00A7");
    case NumberFormat::kArabicZero: {
      // Only one zero is added: 7 gives 07, while 10 and 123 keep their digits.
      std::u16string digits = number < 10 ? u"0" : u"";
      digits += Arabic(number);
      return digits;
    }
    case NumberFormat::kArabicZero3:
      return Padded(number, 3);
    case NumberFormat::kArabicZero4:
      return Padded(number, 4);
    case NumberFormat::kArabicZero5:
      return Padded(number, 5);
    case NumberFormat::kLowerGreek:
      return Repeated(number, kGreekLower);
    case NumberFormat::kUpperGreek:
      return Repeated(number, kGreekUpper);
    case NumberFormat::kLowerCyrillic:
      return Repeated(number, kCyrillicLower);
    case NumberFormat::kUpperCyrillic:
      return Repeated(number, kCyrillicUpper);
    case NumberFormat::kHebrewLetters:
      return Repeated(number, kHebrew);
    case NumberFormat::kHebrewNumerals:
      return HebrewNumeral(number);
    case NumberFormat::kCircled:
      // Each row's first code point is passed as `one`; Enclosed shows numbers past 20 in digits.
      return Enclosed(number, u'\u2460');
    case NumberFormat::kParenthesized:
      return Enclosed(number, u'\u2474');
    case NumberFormat::kFullStop:
      return Enclosed(number, u'\u2488');
    case NumberFormat::kOrdinal:
    // kArabic leaves the switch for the plain digits below.
    case NumberFormat::kArabic:
      break;
  }
  return Arabic(number);
}

}  // namespace brlform
