// The ANSI code page on Windows: the system's own (GetACP), converted by the
// system, best fit included, as every Windows program of this kind writes
// its text. Each character is asked once and kept in tables, so that the hot
// loops are look-ups.
#include <windows.h>

#include <algorithm>
#include <memory>

#include "system/code_page.h"
#include "text/byte_scan.h"
#include "text/utf16.h"

namespace brlform {
namespace {

constexpr char16_t kUnknown = 0xFFFF;  // no ANSI byte found yet

std::array<char16_t, 256> BuildDecodeTable() {
  std::array<char16_t, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    const char in = static_cast<char>(byte);
    wchar_t unit = 0;
    // A byte the code page leaves undefined, or a lead byte alone, stands
    // for the character of its own number.
    table[byte] =
        MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, &in, 1, &unit, 1) == 1
            ? static_cast<char16_t>(unit)
            : static_cast<char16_t>(byte);
  }
  return table;
}

// The byte the system writes for `unit`: its own, a best-fit one, or the
// default character. A character that takes two bytes (a double-byte ANSI
// code page) gets "?", since one code unit gives one byte here.
char16_t SystemByteFor(char16_t unit) {
  const wchar_t in = static_cast<wchar_t>(unit);
  char out[8];
  const int written =
      WideCharToMultiByte(CP_ACP, 0, &in, 1, out, sizeof out, nullptr, nullptr);
  return written == 1 ? static_cast<unsigned char>(out[0]) : u'?';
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
      cached = SystemByteFor(unit);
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

// Windows-1252 holds U+00A0 to U+00FF and ASCII at their own numbers, which
// the quick copy of whole runs relies on.
bool AnsiIsWindows1252() {
  static const bool is_1252 = GetACP() == 1252;
  return is_1252;
}

}  // namespace

const std::array<char16_t, 256>& AnsiDecodeTable() {
  static const std::array<char16_t, 256> table = BuildDecodeTable();
  return table;
}

char AnsiByte(char16_t unit) {
  return EncodeCache().ByteFor(unit);
}

size_t EncodeAnsi(std::u16string_view text, char* out) {
  AnsiEncodeCache& cache = EncodeCache();
  auto lookup = [&](char16_t unit) { return cache.ByteFor(unit); };
  // Only Windows-1252 lets whole runs be copied as they are.
  const bool quick = AnsiIsWindows1252();
  char* dest = out;
  const char16_t* in = text.data();
  const char16_t* const end = in + text.size();
  while (in < end) {
    if (quick) {
      in = NarrowUnits(in, end, dest, lookup);
    }
    // Unit by unit: a surrogate pair is one character.
    const char16_t* block_end = quick ? std::min(in + 16, end) : end;
    for (; in < block_end; ++in) {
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
  }
  return static_cast<size_t>(dest - out);
}

void AppendAnsi(std::u16string_view text, std::string& out) {
  const size_t start = out.size();
  out.resize(start + text.size());
  out.resize(start + EncodeAnsi(text, out.data() + start));
}

}  // namespace brlform
