// The ANSI code page in tables: every byte decoded, and the byte of every
// code unit found on its first use, by the platform; the hot loops here are
// look-ups.
#include "system/code_page.h"

#include <algorithm>
#include <memory>

#include "system/code_page_platform.h"
#include "text/byte_scan.h"
#include "text/utf16.h"

namespace brlform {
namespace {

constexpr char16_t kUnknown = 0xFFFF;  // no ANSI byte found yet

std::array<char16_t, 256> BuildDecodeTable() {
  std::array<char16_t, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    table[byte] = DecodeAnsiByte(static_cast<unsigned char>(byte));
  }
  return table;
}

// The ANSI byte of every code unit, filled on first use of each unit.
class AnsiEncodeCache {
 public:
  AnsiEncodeCache() : bytes_(new char16_t[0x10000]) {
    std::fill(bytes_.get(), bytes_.get() + 0x10000, kUnknown);
    const auto& decode = AnsiDecodeTable();
    for (int byte = 0; byte < 256; ++byte) {
      bytes_[decode[byte]] = static_cast<char16_t>(byte);
    }
  }

  char ByteFor(char16_t unit) {
    char16_t& cached = bytes_[unit];
    if (cached == kUnknown) {
      cached = static_cast<unsigned char>(BestAnsiByte(unit));
    }
    return static_cast<char>(cached);
  }

 private:
  std::unique_ptr<char16_t[]> bytes_;
};

AnsiEncodeCache& EncodeCache() {
  static AnsiEncodeCache cache;
  return cache;
}

}  // namespace

const std::array<char16_t, 256>& AnsiDecodeTable() {
  static const std::array<char16_t, 256> table = BuildDecodeTable();
  return table;
}

bool AnsiKeepsLatin1() {
  static const bool latin1 = AnsiIsWindows1252();
  return latin1;
}

size_t EncodeAnsi(std::u16string_view text, char* out) {
  AnsiEncodeCache& cache = EncodeCache();
  // Only Windows-1252 lets most units be copied as they are: there a text
  // without surrogates, most of all, is narrowed in one go.
  if (AnsiKeepsLatin1() &&
      NarrowText(text.data(), text.size(), out,
                 [&](char16_t unit) { return cache.ByteFor(unit); })) {
    return text.size();
  }
  // Unit by unit: a surrogate pair is one character.
  char* dest = out;
  const char16_t* in = text.data();
  const char16_t* const end = in + text.size();
  for (; in < end; ++in) {
    const char16_t unit = *in;
    if (IsSurrogate(unit)) {
      *dest++ = '?';
      if (IsHighSurrogate(unit) && in + 1 < end && IsLowSurrogate(in[1])) {
        ++in;
      }
    } else {
      *dest++ = cache.ByteFor(unit);
    }
  }
  return static_cast<size_t>(dest - out);
}

}  // namespace brlform
