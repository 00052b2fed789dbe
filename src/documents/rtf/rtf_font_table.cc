// Font table and character sets of an RTF document.
#include "documents/rtf/rtf_font_table.h"

#include <utility>

namespace brlform {

namespace {

// CharsetCodePage searches this front to back. A charset missing from it yields 0:
// CharsetCodePage(238) gives 1250, while CharsetCodePage(2) gives 0.
constexpr std::pair<int, int> kCharsetCodePages[] = {
    {0, 1252},   {77, 10000}, {78, 10001}, {79, 949},   {80, 936},
    {81, 950},   {128, 932},  {129, 949},  {130, 1361}, {134, 936},
    {136, 950},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255},
    {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},  {238, 1250},
    {254, 437},  {255, 437},
};

// The \fcharset value that makes RtfSymbolFont treat a font as a symbol font.
constexpr int kSymbolCharset = 2;

// An RTF font is a symbol font by its character set, except OpenSymbol,
// which LibreOffice writes with any.
SymbolFont RtfSymbolFont(std::string_view name, int charset) {
  // Leading spaces are dropped before the name is matched; a name of spaces only becomes empty.
  const std::size_t first = name.find_first_not_of(' ');
  name.remove_prefix(first == std::string_view::npos ? name.size() : first);
  const SymbolFont font = SymbolFontNamed(name);
  if (font == SymbolFont::kOpenSymbol)
    return font;
  if (charset != kSymbolCharset)
    return SymbolFont::kNone;
  // A font with charset 2 whose name SymbolFontNamed does not know still counts as a symbol font,
  // as kOther.
  return font == SymbolFont::kNone ? SymbolFont::kOther : font;
}

}  // namespace

int CharsetCodePage(int charset) {
  for (const auto& [rtf_charset, code_page] : kCharsetCodePages) {
    if (rtf_charset == charset) {
      return code_page;
    }
  }
  return 0;
}

// Ending first records a font whose name never reached ';' before pending_number_ is replaced.
void RtfFontTable::BeginFont(int number) {
  EndFont();
  pending_ = true;
  pending_number_ = number;
}

void RtfFontTable::AddText(std::string_view text) {
  // After the first ';', EndFont clears pending_, so the loop stops and the rest of `text` is
  // dropped.
  while (pending_ && !text.empty()) {
    const std::size_t end = text.find(';');
    // The name is only needed to tell symbol fonts apart.
    if (pending_name_.size() < 16) {
      pending_name_.append(text.substr(0, std::min<std::size_t>(end, 16)));
    }
    // No ';' yet: the font stays pending, so its name can go on in the next piece.
    if (end == std::string_view::npos) {
      return;
    }
    EndFont();
    text.remove_prefix(end + 1);
  }
}

void RtfFontTable::EndFont() {
  if (!pending_) {
    return;
  }
  RtfFont font;
  font.symbol = RtfSymbolFont(pending_name_, pending_charset_);
  // A positive \cpg wins over the code page of \fcharset.
  const int code_page = pending_code_page_ > 0
                            ? pending_code_page_
                            : CharsetCodePage(pending_charset_);
  // Symbol fonts keep a null code page, because their characters go through the symbol mapping.
  if (code_page > 0 && font.symbol == SymbolFont::kNone) {
    font.code_page = LegacyCodePage::Get(code_page);
  }
  // A font number given twice keeps the later font.
  fonts_[pending_number_] = font;
  pending_ = false;
  // Resets the pending font, so the next one starts with no charset (-1 matches no table row) and
  // no code page.
  pending_charset_ = -1;
  pending_code_page_ = 0;
  pending_name_.clear();
}

const RtfFont* RtfFontTable::Find(int number) const {
  const auto found = fonts_.find(number);
  // The pointer stays valid while later fonts are added, since inserting into an unordered_map
  // does not move its elements.
  return found == fonts_.end() ? nullptr : &found->second;
}

}  // namespace brlform
