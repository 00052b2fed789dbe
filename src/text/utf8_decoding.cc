// Strict UTF-8 decoding.
#include "text/utf8_decoding.h"

#include "text/byte_scan.h"

namespace brlform {

bool DecodeUtf8(std::string_view bytes, char16_t* out, size_t& written) {
  size_t read = 0;
  TUtf8Decoding result = utf8_internal::Decode(
      bytes, out, written, read, [](char32_t cp, char16_t*& dest) {
        if (cp >= 0x10000) {
          *dest++ = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
          *dest++ = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
          *dest++ = static_cast<char16_t>(cp);
        }
        return true;
      });
  return result == TUtf8Decoding::kDone;
}

bool DecodeUtf8(std::string_view bytes, std::u16string& out) {
  // UTF-8 never needs more code units than bytes.
  out.resize(bytes.size());
  size_t written = 0;
  bool ok = DecodeUtf8(bytes, out.data(), written);
  out.resize(ok ? written : 0);
  return ok;
}

bool IsWellFormedUtf8(std::string_view bytes) {
  const char* data = bytes.data();
  for (size_t i = 0; i < bytes.size();) {
    // ASCII needs no look at all.
    i = static_cast<size_t>(SkipAscii(data + i, data + bytes.size()) - data);
    while (i < bytes.size() && static_cast<unsigned char>(data[i]) >= 0x80) {
      char32_t cp;
      size_t length = utf8_internal::NextSequence(bytes, i, cp);
      if (length == 0) {
        return false;
      }
      i += length;
    }
  }
  return true;
}

}  // namespace brlform
