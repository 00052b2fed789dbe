// Fuzz target: the RTF reader, whole text and piece by piece, which must
// give the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "format/rtf_reader.h"
#include "fuzz_check.h"

namespace {

void CheckDocument(std::string_view data) {
  std::u16string whole;
  bool whole_is_rtf = brlform::ReadRtfText(data, whole);
  FUZZ_CHECK(whole_is_rtf == data.starts_with("{\\rtf"));
  FUZZ_CHECK(whole_is_rtf || whole.empty());

  std::u16string joined;
  bool piece_ended_paragraph = true;
  bool pieces_are_rtf =
      brlform::ReadRtfText(data, [&](std::u16string_view piece) {
        // Every piece but the last ends a paragraph.
        FUZZ_CHECK(piece_ended_paragraph);
        piece_ended_paragraph = piece.ends_with(u'\n');
        joined.append(piece);
      });
  FUZZ_CHECK(pieces_are_rtf == whole_is_rtf);
  FUZZ_CHECK(joined == whole);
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
