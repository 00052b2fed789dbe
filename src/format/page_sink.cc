// The line-list sink.
#include "format/page_sink.h"

#include "system/code_page.h"

namespace brlform {

void TLineListSink::Text(std::string_view ansi) {
  std::u16string decoded;
  AppendAnsiDecoded(ansi, decoded);
  lines_.AppendToLast(decoded);
}

}  // namespace brlform
