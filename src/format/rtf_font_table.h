// The fonts of an RTF document as far as they decide how bytes become
// characters: each font's code page, and the symbol fonts.
#ifndef BRLFORM_FORMAT_RTF_FONT_TABLE_H_
#define BRLFORM_FORMAT_RTF_FONT_TABLE_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "system/legacy_code_page.h"

namespace brlform {

// Fonts whose bytes are signs rather than letters (most have \fcharset2).
enum class SymbolFont : std::uint8_t {
  kNone,        // an ordinary font
  kSymbol,      // "Symbol": Greek letters and mathematical signs
  kWingdings,   // "Wingdings": list bullets among others
  kOpenSymbol,  // LibreOffice's bullet font, whatever \fcharset it names
  kOther,       // another symbol font: bytes are kept as they are
};

struct RtfFont {
  // nullptr: the document's code page applies.
  const LegacyCodePage* code_page = nullptr;
  SymbolFont symbol = SymbolFont::kNone;
};

// The Windows code page of the RTF character set `charset` (\fcharsetN), or 0
// when the character set names none (the document's code page applies).
int CharsetCodePage(int charset);

// The character that the byte or private-use character `c` shows in the symbol
// font `font`: Symbol's 0xB7 and U+F0B7 give U+2022. Characters without an
// obvious counterpart come back unchanged.
char16_t MapSymbolFontChar(SymbolFont font, char16_t c);

// Gathers the fonts of \fonttbl, one at a time, and finds them by number.
class RtfFontTable {
 public:
  // Starts the font `number` (\fN in the font table); ends any font begun.
  void BeginFont(int number);
  void SetCharset(int charset) { pending_charset_ = charset; }
  void SetCodePage(int code_page) { pending_code_page_ = code_page; }
  // Takes text of the font entry: the name, ended by ';', which ends the font.
  void AddText(std::string_view text);
  // Ends the font begun, if any (at ';' or the end of its group).
  void EndFont();

  // The font `number`, or nullptr when the table has no such font.
  const RtfFont* Find(int number) const;

 private:
  std::unordered_map<int, RtfFont> fonts_;
  bool pending_ = false;
  int pending_number_ = 0;
  int pending_charset_ = -1;
  int pending_code_page_ = 0;
  std::string pending_name_;
};

}  // namespace brlform

#endif  // BRLFORM_FORMAT_RTF_FONT_TABLE_H_
