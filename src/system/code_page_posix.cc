// Code pages through glibc's iconv. The ANSI code page is asked of iconv once
// per character and kept in tables, so that the hot loops are look-ups.
#include <locale.h>

#include <algorithm>
#include <bit>
#include <memory>

#include "system/code_page.h"
#include "system/iconv_posix.h"
#include "text/byte_scan.h"
#include "text/utf16.h"

namespace brlform {
namespace {

constexpr const char* kUtf16Native =
    std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
constexpr char16_t kUnknown = 0xFFFF;  // no ANSI byte found yet

std::array<char16_t, 256> BuildDecodeTable() {
  std::array<char16_t, 256> table{};
  Iconv cp1252(kUtf16Native, "WINDOWS-1252");
  for (int byte = 0; byte < 256; ++byte) {
    char in = static_cast<char>(byte);
    char16_t unit = 0;
    size_t written = 0;
    bool ok = cp1252.ok() &&
              cp1252.Convert(&in, 1, reinterpret_cast<char*>(&unit),
                             sizeof(unit), written) &&
              written == sizeof(unit);
    // iconv rejects the undefined bytes; Windows maps them to U+0080 + n.
    table[byte] = ok ? unit : static_cast<char16_t>(byte);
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
      cached = Transliterate(unit);
    }
    return static_cast<char>(cached);
  }

 private:
  // Asks iconv for a similar character; keeps it only when it is one byte,
  // since transliteration can give several (1/3 for the vulgar fraction).
  static char16_t Transliterate(char16_t unit) {
    static Iconv translit("WINDOWS-1252//TRANSLIT", kUtf16Native);
    // The transliteration tables are the locale's: use C.UTF-8, never the
    // user's, so that the result is the same everywhere. Made once and
    // kept: a text in another script asks for thousands of characters.
    static const locale_t c_utf8 =
        newlocale(LC_ALL_MASK, "C.UTF-8", static_cast<locale_t>(0));
    locale_t previous = c_utf8 ? uselocale(c_utf8) : static_cast<locale_t>(0);
    char out[8];
    size_t written = 0;
    bool ok = translit.ok() &&
              translit.Convert(reinterpret_cast<const char*>(&unit),
                               sizeof(unit), out, sizeof(out), written);
    if (c_utf8) {
      uselocale(previous);
    }
    if (ok && written == 1 && out[0] != '?') {
      return static_cast<unsigned char>(out[0]);
    }
    return '?';
  }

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

char AnsiByte(char16_t unit) {
  return EncodeCache().ByteFor(unit);
}

size_t EncodeAnsi(std::u16string_view text, char* out) {
  AnsiEncodeCache& cache = EncodeCache();
  auto lookup = [&](char16_t unit) { return cache.ByteFor(unit); };
  char* dest = out;
  const char16_t* in = text.data();
  const char16_t* const end = in + text.size();
  while (in < end) {
    in = NarrowUnits(in, end, dest, lookup);
    // A block with a surrogate, one unit at a time: a pair is one character.
    for (const char16_t* block_end = std::min(in + 16, end); in < block_end;
         ++in) {
      const char16_t unit = *in;
      if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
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
  size_t start = out.size();
  out.resize(start + text.size());
  out.resize(start + EncodeAnsi(text, out.data() + start));
}

}  // namespace brlform
