// Fuzz target: the RTF reader, read whole and in pieces as the loader reads
// it, which must give the same text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "documents/rtf/rtf_reader.h"
#include "fuzz_check.h"

namespace {

void CheckDocument(std::string_view data) {
  std::u16string whole;
  bool whole_is_rtf = brlform::ReadRtfText(data, whole);
  FUZZ_CHECK(whole_is_rtf == data.starts_with("{\\rtf"));
  FUZZ_CHECK(whole_is_rtf || whole.empty());
  FUZZ_CHECK(whole.find(u'\0') == std::u16string::npos);

  // In small pieces, as the loader reads it, each ending a paragraph, from
  // a source that gives seven bytes at a time.
  size_t at = 0;
  brlform::RtfByteSource source = [&](char* buffer, size_t size) {
    size_t count = std::min({size, data.size() - at, size_t{7}});
    std::copy_n(data.data() + at, count, buffer);
    at += count;
    return count;
  };
  std::u16string joined;
  std::u16string last;
  bool pieces_are_rtf =
      brlform::ReadRtfText(source, 16, [&](std::u16string_view piece) {
        FUZZ_CHECK(last.empty() || last.back() == u'\n');
        joined += piece;
        last = piece;
        return true;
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
