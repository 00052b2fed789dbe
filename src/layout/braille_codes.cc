// The two code tables, held as the character of each of the 64 cells; the
// way back from a character to its cell is built from them at compile time.
#include "layout/braille_codes.h"

#include <array>

namespace brlform {
namespace {

// Indexed by the cell (dot 1 = bit 0 ... dot 6 = bit 5).
constexpr std::string_view kGermanChars =
    " a,b.k;l\"cif|msp!e:h*o+r>djg`ntq'1?2-u(v$3960x~&<5/8)z={_4w7#y}%";
constexpr std::string_view kNorthAmericanChars =
    " A1B'K2L@CIF/MSP\"E3H9O6R^DJG>NTQ,*5<-U8V.%[$+X!&;:4\\0Z7(_?W]#Y)=";
static_assert(kGermanChars.size() == 64 && kNorthAmericanChars.size() == 64);

using CellTable = std::array<signed char, 128>;

constexpr CellTable MakeIndex(std::string_view chars) {
  CellTable index{};
  for (signed char& entry : index) {
    entry = kNoCell;
  }
  for (size_t cell = 0; cell < chars.size(); ++cell) {
    const unsigned char c = static_cast<unsigned char>(chars[cell]);
    index[c] = static_cast<signed char>(cell);
    // A letter's other case reads as the same cell.
    if (c >= 'a' && c <= 'z') {
      index[c - 'a' + 'A'] = static_cast<signed char>(cell);
    } else if (c >= 'A' && c <= 'Z') {
      index[c - 'A' + 'a'] = static_cast<signed char>(cell);
    }
  }
  return index;
}

constexpr CellTable kGermanIndex = MakeIndex(kGermanChars);
constexpr CellTable kNorthAmericanIndex = MakeIndex(kNorthAmericanChars);

}  // namespace

const signed char* CellIndex(BrailleCode code) {
  return code == BrailleCode::kGerman ? kGermanIndex.data()
                                      : kNorthAmericanIndex.data();
}

int CellOf(BrailleCode code, char16_t c) {
  return c < 128 ? CellIndex(code)[c] : kNoCell;
}

char CharOfCell(BrailleCode code, BrailleCell cell) {
  return code == BrailleCode::kGerman ? kGermanChars[cell]
                                      : kNorthAmericanChars[cell];
}

std::u16string_view CodeName(BrailleCode code) {
  return code == BrailleCode::kGerman ? u"de" : u"us";
}

}  // namespace brlform
