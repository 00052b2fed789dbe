// The characters of the common symbol fonts.
#include "documents/symbol_fonts.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace brlform {

namespace {

// Byte -> character, sorted by byte.
constexpr std::pair<char16_t, char16_t> kSymbolChars[] = {
    {0x22, u'\u2200'}, {0x24, u'\u2203'}, {0x27, u'\u220B'}, {0x2A, u'\u2217'},
    {0x2D, u'\u2212'}, {0x40, u'\u2245'}, {0x41, u'\u0391'}, {0x42, u'\u0392'},
    {0x43, u'\u03A7'}, {0x44, u'\u0394'}, {0x45, u'\u0395'}, {0x46, u'\u03A6'},
    {0x47, u'\u0393'}, {0x48, u'\u0397'}, {0x49, u'\u0399'}, {0x4A, u'\u03D1'},
    {0x4B, u'\u039A'}, {0x4C, u'\u039B'}, {0x4D, u'\u039C'}, {0x4E, u'\u039D'},
    {0x4F, u'\u039F'}, {0x50, u'\u03A0'}, {0x51, u'\u0398'}, {0x52, u'\u03A1'},
    {0x53, u'\u03A3'}, {0x54, u'\u03A4'}, {0x55, u'\u03A5'}, {0x56, u'\u03C2'},
    {0x57, u'\u03A9'}, {0x58, u'\u039E'}, {0x59, u'\u03A8'}, {0x5A, u'\u0396'},
    {0x5C, u'\u2234'}, {0x5E, u'\u22A5'}, {0x61, u'\u03B1'}, {0x62, u'\u03B2'},
    {0x63, u'\u03C7'}, {0x64, u'\u03B4'}, {0x65, u'\u03B5'}, {0x66, u'\u03C6'},
    {0x67, u'\u03B3'}, {0x68, u'\u03B7'}, {0x69, u'\u03B9'}, {0x6A, u'\u03D5'},
    {0x6B, u'\u03BA'}, {0x6C, u'\u03BB'}, {0x6D, u'\u03BC'}, {0x6E, u'\u03BD'},
    {0x6F, u'\u03BF'}, {0x70, u'\u03C0'}, {0x71, u'\u03B8'}, {0x72, u'\u03C1'},
    {0x73, u'\u03C3'}, {0x74, u'\u03C4'}, {0x75, u'\u03C5'}, {0x76, u'\u03D6'},
    {0x77, u'\u03C9'}, {0x78, u'\u03BE'}, {0x79, u'\u03C8'}, {0x7A, u'\u03B6'},
    {0x7E, u'\u223C'}, {0xA2, u'\u2032'}, {0xA3, u'\u2264'}, {0xA5, u'\u221E'},
    {0xA7, u'\u2663'}, {0xA8, u'\u2666'}, {0xA9, u'\u2665'}, {0xAA, u'\u2660'},
    {0xAB, u'\u2194'}, {0xAC, u'\u2190'}, {0xAD, u'\u2191'}, {0xAE, u'\u2192'},
    {0xAF, u'\u2193'}, {0xB0, u'\u00B0'}, {0xB1, u'\u00B1'}, {0xB2, u'\u2033'},
    {0xB3, u'\u2265'}, {0xB4, u'\u00D7'}, {0xB5, u'\u221D'}, {0xB6, u'\u2202'},
    {0xB7, u'\u2022'}, {0xB8, u'\u00F7'}, {0xB9, u'\u2260'}, {0xBA, u'\u2261'},
    {0xBB, u'\u2248'}, {0xBC, u'\u2026'}, {0xC6, u'\u2205'}, {0xC7, u'\u2229'},
    {0xC8, u'\u222A'}, {0xCE, u'\u2208'}, {0xCF, u'\u2209'}, {0xD1, u'\u2207'},
    {0xD5, u'\u220F'}, {0xD6, u'\u221A'}, {0xD7, u'\u22C5'}, {0xD8, u'\u00AC'},
    {0xD9, u'\u2227'}, {0xDA, u'\u2228'}, {0xE0, u'\u25CA'}, {0xE5, u'\u2211'},
    {0xF2, u'\u222B'},
};

// Wingdings: only the signs writers use as list bullets.
constexpr std::pair<char16_t, char16_t> kWingdingsChars[] = {
    {0x6C, u'\u25CF'}, {0x6E, u'\u25A0'}, {0x6F, u'\u25A1'}, {0x71, u'\u2751'},
    {0x76, u'\u2756'}, {0x77, u'\u2B25'}, {0xA7, u'\u25AA'}, {0xD8, u'\u27A2'},
    {0xFB, u'\u2717'}, {0xFC, u'\u2713'},
};

// Binary search over a table sorted by its first member; a byte not in the table comes back as
// itself. Example: Wingdings 0x6D lands on the entry for 0x6E, whose byte differs, so 0x6D is
// returned.
template <std::size_t N>
char16_t FindChar(const std::pair<char16_t, char16_t> (&table)[N], char16_t c) {
  // Each table must stay sorted by byte, or lower_bound may miss an entry it holds.
  const auto* found =
      std::lower_bound(std::begin(table), std::end(table), c,
                       [](const std::pair<char16_t, char16_t>& entry,
                          char16_t key) { return entry.first < key; });
  return found != std::end(table) && found->first == c ? found->second : c;
}

// LibreOffice writes its list bullet as this byte in OpenSymbol.
constexpr std::pair<char16_t, char16_t> kOpenSymbolChars[] = {
    {0x96, u'\u2022'},
};

}  // namespace

// Matches by prefix and case-sensitively, so "Symbol MT" counts as kSymbol and "symbol" does not;
// kOther is never returned here.
SymbolFont SymbolFontNamed(std::string_view font_name) {
  // No name tested here begins another, so the order of the checks does not change the answer.
  if (font_name.starts_with("Symbol"))
    return SymbolFont::kSymbol;
  if (font_name.starts_with("Wingdings"))
    return SymbolFont::kWingdings;
  if (font_name.starts_with("OpenSymbol"))
    return SymbolFont::kOpenSymbol;
  return SymbolFont::kNone;
}

char16_t MapSymbolFontChar(SymbolFont font, char16_t c) {
  // Symbol fonts also come as the private-use characters U+F020..U+F0FF.
  const char16_t byte = (c >= 0xF020 && c <= 0xF0FF) ? c - 0xF000 : c;
  // Fonts without a table, kNone and kOther among them, leave `mapped` equal to `byte`, so `c` is
  // returned as it came.
  char16_t mapped = byte;
  if (font == SymbolFont::kSymbol) {
    // Example: U+F041 becomes byte 0x41, which this table maps to U+0391.
    mapped = FindChar(kSymbolChars, byte);
  } else if (font == SymbolFont::kWingdings) {
    mapped = FindChar(kWingdingsChars, byte);
  } else if (font == SymbolFont::kOpenSymbol) {
    // This table holds one entry, so only 0x96 and U+F096 change.
    mapped = FindChar(kOpenSymbolChars, byte);
  }
  // A lookup that finds nothing returns the original `c`, so an unmapped U+F041 stays in the
  // private-use range rather than dropping to 0x41.
  return mapped == byte ? c : mapped;
}

}  // namespace brlform
