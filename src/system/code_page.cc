// ANSI bytes decoded.
#include "system/code_page.h"

namespace brlform {
void AppendAnsiDecoded(std::string_view ansi, std::u16string& out) {
  const auto& table = AnsiDecodeTable();
  size_t start = out.size();
  out.resize(start + ansi.size());
  for (size_t i = 0; i < ansi.size(); ++i) {
    out[start + i] = table[static_cast<unsigned char>(ansi[i])];
  }
}

}  // namespace brlform
