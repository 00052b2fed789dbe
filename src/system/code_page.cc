// Strict UTF-8 decoding, with a fast path for runs of ASCII.
#include "system/code_page.h"

#include <cstdint>
#include <cstring>

#include "system/utf8.h"

namespace brlform {
namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// Length of the run of ASCII bytes at data[i], counted eight at a time
// (at most to the last full word).
size_t AsciiRun(const char* data, size_t i, size_t size) {
  size_t start = i;
  while (size - i >= 8) {
    std::uint64_t word;
    std::memcpy(&word, data + i, 8);
    if ((word & kHighBits) != 0) {
      break;
    }
    i += 8;
  }
  return i - start;
}

// The byte for a character of the Basic Multilingual Plane when layout on
// the byte equals layout on the character, else -1.
int SameLayoutByte(char16_t unit) {
  if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
    return unit;  // where the ANSI code page and Unicode agree
  }
  if (unit >= 0xD800 && unit <= 0xDFFF) {
    return -1;  // a surrogate pair is two code units but one byte
  }
  auto byte = static_cast<unsigned char>(AnsiByte(unit));
  return byte <= 0x20 ? -1 : byte;  // a wide space would become a break point
}

template <typename Unit, typename Emit>
TAnsiDecoding Decode(std::string_view bytes, Unit* out, size_t& written,
                     Emit&& emit) {
  const char* data = bytes.data();
  Unit* dest = out;
  for (size_t i = 0; i < bytes.size();) {
    size_t ascii = AsciiRun(data, i, bytes.size());
    for (size_t k = 0; k < ascii; ++k) {
      dest[k] = static_cast<Unit>(data[i + k]);
    }
    dest += ascii;
    i += ascii;
    if (i == bytes.size()) {
      break;
    }
    char32_t cp;
    size_t length = Utf8Sequence(bytes, i, cp);
    if (length == 0) {
      return TAnsiDecoding::kMalformed;
    }
    if (!emit(cp, dest)) {
      return TAnsiDecoding::kNotAnsi;
    }
    i += length;
  }
  written = static_cast<size_t>(dest - out);
  return TAnsiDecoding::kDone;
}

}  // namespace

bool DecodeUtf8(std::string_view bytes, std::u16string& out) {
  // UTF-8 never needs more code units than bytes.
  out.resize(bytes.size());
  size_t written = 0;
  TAnsiDecoding result =
      Decode(bytes, out.data(), written, [](char32_t cp, char16_t*& dest) {
        if (cp >= 0x10000) {
          *dest++ = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
          *dest++ = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
          *dest++ = static_cast<char16_t>(cp);
        }
        return true;
      });
  out.resize(result == TAnsiDecoding::kDone ? written : 0);
  return result == TAnsiDecoding::kDone;
}

TAnsiDecoding AppendUtf8AsAnsi(std::string_view bytes, std::string& out) {
  size_t start = out.size();
  out.resize(start + bytes.size());
  size_t written = 0;
  TAnsiDecoding result =
      Decode(bytes, out.data() + start, written, [](char32_t cp, char*& dest) {
        int byte =
            cp < 0x10000 ? SameLayoutByte(static_cast<char16_t>(cp)) : -1;
        if (byte < 0) {
          return false;
        }
        *dest++ = static_cast<char>(byte);
        return true;
      });
  out.resize(start + (result == TAnsiDecoding::kDone ? written : 0));
  return result;
}

bool AppendSameLayoutAnsi(std::u16string_view text, std::string& out) {
  size_t start = out.size();
  out.resize(start + text.size());
  char* dest = out.data() + start;
  for (char16_t unit : text) {
    int byte = SameLayoutByte(unit);
    if (byte < 0) {
      out.resize(start);
      return false;
    }
    *dest++ = static_cast<char>(byte);
  }
  return true;
}

}  // namespace brlform
