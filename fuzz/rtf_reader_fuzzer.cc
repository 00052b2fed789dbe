// Fuzz target: the RTF reader, every character kept, collected as the
// loader keeps it, and in pieces, which must all give the same text as
// written out.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "format/rtf_reader.h"
#include "format/text_collector.h"
#include "fuzz_check.h"
#include "system/code_page.h"

namespace {

void CheckDocument(std::string_view data) {
  std::u16string whole;
  bool whole_is_rtf = brlform::ReadRtfText(data, whole);
  FUZZ_CHECK(whole_is_rtf == data.starts_with("{\\rtf"));
  FUZZ_CHECK(whole_is_rtf || whole.empty());
  FUZZ_CHECK(whole.find(u'\0') == std::u16string::npos);

  brlform::TextCollector collected;
  bool collected_is_rtf = brlform::ReadRtfText(data, collected);
  FUZZ_CHECK(collected_is_rtf == whole_is_rtf);
  std::u16string as_loaded;
  if (collected.IsAnsi()) {
    brlform::AppendAnsiDecoded(collected.Ansi(), as_loaded);
  } else {
    as_loaded = collected.TakeUtf16();
  }
  // One unit for each, written as the same bytes.
  FUZZ_CHECK(as_loaded.size() == whole.size());
  std::string written, written_as_loaded;
  brlform::AppendAnsi(whole, written);
  brlform::AppendAnsi(as_loaded, written_as_loaded);
  FUZZ_CHECK(written == written_as_loaded);

  // In small pieces, as the loader reads it, each ending a paragraph.
  brlform::TextCollector piece;
  std::u16string joined;
  auto take = [&] {
    if (piece.IsAnsi()) {
      brlform::AppendAnsiDecoded(piece.Ansi(), joined);
    } else {
      joined.append(piece.Utf16());
    }
    piece.Clear();
  };
  bool pieces_are_rtf = brlform::ReadRtfText(data, piece, 16, [&] {
    FUZZ_CHECK(piece.Last() == u'\n');
    take();
    return true;
  });
  FUZZ_CHECK(pieces_are_rtf == whole_is_rtf);
  take();
  FUZZ_CHECK(joined.size() == whole.size());
  std::string written_joined;
  brlform::AppendAnsi(joined, written_joined);
  FUZZ_CHECK(written == written_joined);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckDocument(bytes);
  if (!bytes.starts_with("{\\rtf")) {
    // Most inputs would stop at the test for RTF: read them as a document
    // body too.
    CheckDocument("{\\rtf1 " + std::string(bytes));
  }
  return 0;
}
