// Fonts whose bytes are signs rather than letters, and the characters their
// signs stand for: shared by the RTF, DOCX and ODT readers.
#ifndef BRLFORM_DOCUMENTS_SYMBOL_FONTS_H_
#define BRLFORM_DOCUMENTS_SYMBOL_FONTS_H_

#include <cstdint>
#include <string_view>

namespace brlform {

enum class SymbolFont : std::uint8_t {
  kNone,        // an ordinary font
  kSymbol,      // "Symbol": Greek letters and mathematical signs
  kWingdings,   // "Wingdings": list bullets among others
  kOpenSymbol,  // LibreOffice's bullet font, whatever character set it names
  kOther,       // another symbol font: bytes are kept as they are
};

// The symbol font named `font_name` ("Symbol", "Wingdings", "OpenSymbol"
// and names that begin so), else kNone.
SymbolFont SymbolFontNamed(std::string_view font_name);

// The character that the byte or private-use character `c` shows in the symbol
// font `font`: Symbol's 0xB7 and U+F0B7 give U+2022. Characters without an
// obvious counterpart come back unchanged.
char16_t MapSymbolFontChar(SymbolFont font, char16_t c);

}  // namespace brlform

#endif  // BRLFORM_DOCUMENTS_SYMBOL_FONTS_H_
