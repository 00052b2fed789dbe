// The line-list sink.
#include "format/page_sink.h"

#include "system/code_page.h"

namespace brlform {

void TLineListSink::Text(std::string_view ansi) {
  const auto& table = AnsiDecodeTable();
  std::u16string decoded(ansi.size(), u'\0');
  for (size_t i = 0; i < ansi.size(); ++i) {
    decoded[i] = table[static_cast<unsigned char>(ansi[i])];
  }
  lines_.AppendToLast(decoded);
}

}  // namespace brlform
