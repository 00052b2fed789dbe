// The line-list sink.
#include "format/page_sink.h"

#include "system/code_page.h"

namespace brlform {
namespace {

void Decode(std::string_view ansi, std::u16string& out) {
  const auto& table = AnsiDecodeTable();
  out.resize(ansi.size());
  for (size_t i = 0; i < ansi.size(); ++i) {
    out[i] = table[static_cast<unsigned char>(ansi[i])];
  }
}

}  // namespace

void TLineListSink::AddEntry(std::string_view ansi) {
  Decode(ansi, decoded_);
  lines_.Add(decoded_);
}

void TLineListSink::ExtendEntry(std::string_view ansi) {
  Decode(ansi, decoded_);
  lines_.AppendToLast(decoded_);
}

}  // namespace brlform
