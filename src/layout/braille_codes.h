// The two 6-dot Braille codes whose characters the text can stand in: German
// Eurobraille and North American Braille ASCII, 64 cells each.
#ifndef BRLFORM_LAYOUT_BRAILLE_CODES_H_
#define BRLFORM_LAYOUT_BRAILLE_CODES_H_

#include <cstdint>
#include <string_view>

namespace brlform {

enum class BrailleCode {
  kGerman,         // German Eurobraille 6-dot, "/C:de"
  kNorthAmerican,  // North American Braille ASCII, "/C:us"
};

// A cell: the bits 0 to 5 are the dots 1 to 6 (as in U+2800 + cell).
using BrailleCell = std::uint8_t;

inline constexpr int kNoCell = -1;

// The cell that `c` stands for in `code`, or kNoCell. Upper-case ASCII
// letters take the cells of their lower-case letters, and the other way
// round; the blank is the empty cell. Every character of a cell is ASCII.
int CellOf(BrailleCode code, char16_t c);

// The cells of the 128 ASCII characters in `code` (kNoCell where none), as
// CellOf gives them, for loops over many characters.
const signed char* CellIndex(BrailleCode code);

// The character of `cell` in `code`: the one in the code's table, so
// upper-case letters for North American Braille ASCII, lower-case ones for
// German Eurobraille. REQUIRES: cell < 64.
char CharOfCell(BrailleCode code, BrailleCell cell);

// The code's name as the switch takes it: "de" or "us".
std::u16string_view CodeName(BrailleCode code);

}  // namespace brlform

#endif  // BRLFORM_LAYOUT_BRAILLE_CODES_H_
