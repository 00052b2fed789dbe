// Fuzz target: the strict UTF-8 decoder and check. Any bytes are decoded in
// both of the decoder's ways (sixteen bytes at a time where the processor
// has SSSE3, a character at a time) and checked; all must agree with a
// decoding one character at a time by the sequence rules alone.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "text/utf16.h"
#include "text/utf8.h"
#include "text/utf8_decoding.h"

namespace {

bool DecodeOneByOne(std::string_view bytes, std::u16string& text) {
  text.clear();
  for (size_t i = 0; i < bytes.size();) {
    char32_t cp;
    const size_t length = brlform::Utf8Sequence(bytes, i, cp);
    if (length == 0) {
      return false;
    }
    brlform::AppendCodePoint(cp, text);
    i += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::u16string expected;
  const bool well_formed = DecodeOneByOne(bytes, expected);
  FUZZ_CHECK(brlform::IsWellFormedUtf8(bytes) == well_formed);

  std::u16string decoded;
  FUZZ_CHECK(brlform::DecodeUtf8(bytes, decoded) == well_formed);
  FUZZ_CHECK(!well_formed || decoded == expected);

  // Into room of exactly the promised size, so that the sanitizers see a
  // write past it.
  auto room = std::make_unique<char16_t[]>(size);
  size_t written = 0;
  FUZZ_CHECK(brlform::utf8_internal::DecodeUtf8ByCharacters(
                 bytes, room.get(), written) == well_formed);
  FUZZ_CHECK(!well_formed ||
             std::u16string_view(room.get(), written) == expected);
  return 0;
}
