/*
 * Turns a note or list-item number into its mark in a chosen number format, and counts footnotes
 * and endnotes separately. FormatNoteNumber handles ordinals and numbers below 1 first, then hands
 * the number to a helper for its format; each helper falls back to Arabic digits past its limit.
 * NoteNumbering keeps one sequence per note kind, and Next adds the sequence's count to its start
 * before formatting. StartSection must be called at each new section for kEachSection sequences to
 * begin again.
 */
#include "format/note_numbering.h"

#include <algorithm>
#include <string_view>

namespace brlform {

namespace {

// Beyond this, a mark of letters or symbols would be longer than the line
// that shows it.
constexpr std::int64_t kMaxRepeats = 30;
constexpr std::int64_t kMaxRoman = 3999;

// std::to_string yields only ASCII digits and a minus sign, so widening each byte keeps the
// characters; a negative number keeps its sign.
std::u16string Arabic(std::int64_t number) {
  const std::string digits = std::to_string(number);
  return std::u16string(digits.begin(), digits.end());
}

// 1 to 26 one sign each, then the same signs twice, three times, and so on.
std::u16string Repeated(std::int64_t number, std::u16string_view signs) {
  const auto count = static_cast<std::int64_t>(signs.size());
  // With 26 signs, 27 gives repeats 2 and sign index 0, so "aa"; with the four symbols, 5 gives
  // the first symbol twice.
  const std::int64_t repeats = (number - 1) / count + 1;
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
  for (const auto& part : kParts) {
    // Greedy subtraction from the largest part down: 1994 takes m, cm, xc, iv and gives "mcmxciv".
    for (; number >= part.value; number -= part.value) {
      roman += part.lower;
    }
  }
  if (upper) {
    for (char16_t& c : roman) {
      c = static_cast<char16_t>(c - u'a' + u'A');
    }
  }
  return roman;
}

std::u16string Ordinal(std::int64_t number) {
  std::u16string ordinal = Arabic(number);
  // Eleven to thirteen in the last two digits take "th" whatever the last digit is: 112 gives
  // "112th", 22 gives "22nd".
  const std::int64_t tens = number % 100;
  const std::int64_t ones = number % 10;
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

}  // namespace

std::u16string FormatNoteNumber(std::int64_t number, NoteNumberFormat format) {
  // Ordinal is tested before the below-1 rule, so 0 gives "0th"; a negative ordinal falls through
  // to Arabic.
  if (format == NoteNumberFormat::kOrdinal && number >= 0) {
    return Ordinal(number);
  }
  if (number < 1) {
    return Arabic(number);
  }
  switch (format) {
    case NoteNumberFormat::kLowerAlpha:
      return Repeated(number, u"abcdefghijklmnopqrstuvwxyz");
    case NoteNumberFormat::kUpperAlpha:
      return Repeated(number, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    case NoteNumberFormat::kLowerRoman:
      return Roman(number, false);
    case NoteNumberFormat::kUpperRoman:
      return Roman(number, true);
    case NoteNumberFormat::kSymbols:
      return Repeated(number, u"*\u2020\u2021\u00A7");
    case NoteNumberFormat::kArabicZero: {
      // Only a number below 10 gets a single leading zero: 7 gives "07", 10 stays "10".
      std::u16string digits = number < 10 ? u"0" : u"";
      digits += Arabic(number);
      return digits;
    }
    case NoteNumberFormat::kOrdinal:
    case NoteNumberFormat::kArabic:
      break;
  }
  return Arabic(number);
}

void NoteNumbering::SetStart(NoteKind kind, std::int64_t start) {
  Of(kind).start = std::max<std::int64_t>(start, 1);
}

void NoteNumbering::StartSection() {
  for (Sequence& sequence : sequences_) {
    // kContinuous and kEachPage sequences keep their counts across sections.
    if (sequence.restart == NoteRestart::kEachSection) {
      sequence.counted = 0;
    }
  }
}

std::u16string NoteNumbering::Next(NoteKind kind) {
  Sequence& sequence = Of(kind);
  // The count is raised after use: with start 5 the first note is 5 and the third is 7.
  const std::int64_t number = sequence.start + sequence.counted++;
  return FormatNoteNumber(number, sequence.format);
}

}  // namespace brlform
