// UTF-8 decoded straight to ANSI bytes, and the bytes of the same layout.
#include "system/code_page.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "text/byte_scan.h"
#include "text/utf16.h"
#include "text/utf8.h"
#include "text/utf8_decoding.h"

namespace brlform {
namespace code_page_internal {

std::uint8_t same_layout_bytes[0x10000];

int LearnSameLayoutAnsiByte(char16_t unit) {
  int byte = -1;
  if (!IsSurrogate(unit)) {
    byte = static_cast<unsigned char>(AnsiByte(unit));
    if (byte <= 0x20) {
      byte = -1;  // a wide space would become a break point
    }
  }
  same_layout_bytes[unit] = static_cast<std::uint8_t>(byte < 0 ? 1 : byte);
  return byte;
}

}  // namespace code_page_internal

TAnsiDecoding DecodeUtf8AsAnsi(std::string_view bytes, char* out,
                               size_t& written, size_t& read) {
  TUtf8Decoding result = utf8_internal::Decode(
      bytes, out, written, read, [](char32_t cp, char*& dest) {
        int byte =
            cp < 0x10000 ? SameLayoutAnsiByte(static_cast<char16_t>(cp)) : -1;
        if (byte < 0) {
          return false;
        }
        *dest++ = static_cast<char>(byte);
        return true;
      });
  return result == TUtf8Decoding::kDone      ? TAnsiDecoding::kDone
         : result == TUtf8Decoding::kStopped ? TAnsiDecoding::kNotAnsi
                                             : TAnsiDecoding::kMalformed;
}

TAnsiDecoding DecodeUtf8AsAnsi(std::string_view bytes, char* out,
                               size_t& written) {
  size_t read = 0;
  return DecodeUtf8AsAnsi(bytes, out, written, read);
}

void AppendAnsiDecoded(std::string_view ansi, std::u16string& out) {
  const auto& table = AnsiDecodeTable();
  size_t start = out.size();
  out.resize(start + ansi.size());
  for (size_t i = 0; i < ansi.size(); ++i) {
    out[start + i] = table[static_cast<unsigned char>(ansi[i])];
  }
}

}  // namespace brlform
