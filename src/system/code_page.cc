// Strict UTF-8 decoding, with a fast path for runs of ASCII.
#include "system/code_page.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "system/byte_scan.h"
#include "system/utf16.h"
#include "system/utf8.h"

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

namespace {

// The length of the sequence at bytes[i] and its code point, as
// Utf8Sequence, with two-byte sequences, the umlauts among them, checked
// here. REQUIRES: i < bytes.size().
size_t NextSequence(std::string_view bytes, size_t i, char32_t& cp) {
  auto lead = static_cast<unsigned char>(bytes[i]);
  if (lead >= 0xC2 && lead <= 0xDF && i + 1 < bytes.size() &&
      (static_cast<unsigned char>(bytes[i + 1]) & 0xC0) == 0x80) {
    cp = ((lead & 0x1Fu) << 6) |
         (static_cast<unsigned char>(bytes[i + 1]) & 0x3Fu);
    return 2;
  }
  return Utf8Sequence(bytes, i, cp);
}

// Runs of ASCII are copied as they are; the characters between them go
// one by one to `emit`, which answers false to stop. `written` and `read`
// tell how far it got.
template <typename Unit, typename Emit>
TAnsiDecoding Decode(std::string_view bytes, Unit* out, size_t& written,
                     size_t& read, Emit&& emit) {
  const char* data = bytes.data();
  Unit* dest = out;
  TAnsiDecoding result = TAnsiDecoding::kDone;
  size_t i = 0;
  while (i < bytes.size() && result == TAnsiDecoding::kDone) {
    i = static_cast<size_t>(CopyAscii(data + i, data + bytes.size(), dest) -
                            data);
    // A text in another script has one character after another.
    while (i < bytes.size() && static_cast<unsigned char>(data[i]) >= 0x80) {
      char32_t cp;
      size_t length = NextSequence(bytes, i, cp);
      if (length == 0) {
        result = TAnsiDecoding::kMalformed;
        break;
      }
      if (!emit(cp, dest)) {
        result = TAnsiDecoding::kNotAnsi;
        break;
      }
      i += length;
    }
  }
  written = static_cast<size_t>(dest - out);
  read = i;
  return result;
}

}  // namespace

bool DecodeUtf8(std::string_view bytes, char16_t* out, size_t& written) {
  size_t read = 0;
  TAnsiDecoding result =
      Decode(bytes, out, written, read, [](char32_t cp, char16_t*& dest) {
        if (cp >= 0x10000) {
          *dest++ = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
          *dest++ = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
          *dest++ = static_cast<char16_t>(cp);
        }
        return true;
      });
  return result == TAnsiDecoding::kDone;
}

bool DecodeUtf8(std::string_view bytes, std::u16string& out) {
  // UTF-8 never needs more code units than bytes.
  out.resize(bytes.size());
  size_t written = 0;
  bool ok = DecodeUtf8(bytes, out.data(), written);
  out.resize(ok ? written : 0);
  return ok;
}

TAnsiDecoding DecodeUtf8AsAnsi(std::string_view bytes, char* out,
                               size_t& written, size_t& read) {
  return Decode(bytes, out, written, read, [](char32_t cp, char*& dest) {
    int byte =
        cp < 0x10000 ? SameLayoutAnsiByte(static_cast<char16_t>(cp)) : -1;
    if (byte < 0) {
      return false;
    }
    *dest++ = static_cast<char>(byte);
    return true;
  });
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

bool IsWellFormedUtf8(std::string_view bytes) {
  const char* data = bytes.data();
  for (size_t i = 0; i < bytes.size();) {
    // ASCII needs no look at all.
    i = static_cast<size_t>(SkipAscii(data + i, data + bytes.size()) - data);
    while (i < bytes.size() && static_cast<unsigned char>(data[i]) >= 0x80) {
      char32_t cp;
      size_t length = NextSequence(bytes, i, cp);
      if (length == 0) {
        return false;
      }
      i += length;
    }
  }
  return true;
}

}  // namespace brlform
