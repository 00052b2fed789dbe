// The fonts of an RTF document as far as they decide how bytes become
// characters: each font's code page, and the symbol fonts.
#ifndef BRLFORM_DOCUMENTS_RTF_RTF_FONT_TABLE_H_
#define BRLFORM_DOCUMENTS_RTF_RTF_FONT_TABLE_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "documents/symbol_fonts.h"
#include "system/legacy_code_page.h"

namespace brlform {

struct RtfFont {
  // nullptr: the document's code page applies.
  const LegacyCodePage* code_page = nullptr;
  SymbolFont symbol = SymbolFont::kNone;
};

// The Windows code page of the RTF character set `charset` (\fcharsetN), or 0
// when the character set names none (the document's code page applies).
int CharsetCodePage(int charset);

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

#endif  // BRLFORM_DOCUMENTS_RTF_RTF_FONT_TABLE_H_
