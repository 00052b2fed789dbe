// ANSI bytes and text through the program's code page.
#include "oracle/ansi_text.h"

#include "system/code_page.h"

namespace brlform {

// Each byte indexes the decode table as unsigned char, so bytes above 0x7F do not become negative
// indexes.
void AppendAnsiDecoded(std::string_view ansi, std::u16string& out) {
  const auto& table = AnsiDecodeTable();
  for (char byte : ansi) {
    out += table[static_cast<unsigned char>(byte)];
  }
}

char AnsiByte(char16_t unit) {
  char byte = '?';
  EncodeAnsi(std::u16string_view(&unit, 1), &byte);
  return byte;
}

void AppendAnsi(std::u16string_view text, std::string& out) {
  const size_t start = out.size();
  // The output grows by one byte per UTF-16 unit before encoding and is then cut back to the byte
  // count EncodeAnsi returns.
  out.resize(start + text.size());
  out.resize(start + EncodeAnsi(text, out.data() + start));
}

}  // namespace brlform
