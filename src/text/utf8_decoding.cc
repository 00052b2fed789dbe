// Strict UTF-8 decoding.
#include "text/utf8_decoding.h"

#include <bit>

#include "text/byte_scan.h"

#if defined(BRLFORM_SSE2_SCANS)
#include <emmintrin.h>
#include <tmmintrin.h>
#endif

namespace brlform {
namespace {

// Writes the strict code point `cp` as one or two units at `dest`.
inline void PutCodePoint(char32_t cp, char16_t*& dest) {
  if (cp >= 0x10000) {
    *dest++ = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
    *dest++ = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
  } else {
    *dest++ = static_cast<char16_t>(cp);
  }
}

#if defined(BRLFORM_SSE2_SCANS)
// What each of sixteen bytes is, a bit a byte, for the blocks that hold
// only ASCII and sequences of two and three bytes.
struct ShortSequenceBits {
  unsigned high;       // 80 to FF
  unsigned leads2;     // C2 to DF
  unsigned leads3;     // E0 to EF
  unsigned conts;      // 80 to BF
  unsigned low_conts;  // 80 to 9F
  unsigned e0;
  unsigned ed;
};

inline ShortSequenceBits ClassifyBlock(__m128i block) {
  auto mask = [](__m128i flags) {
    return static_cast<unsigned>(_mm_movemask_epi8(flags));
  };
  auto set = [](int byte) { return _mm_set1_epi8(static_cast<char>(byte)); };
  // Compared as signed bytes: continuation bytes 80 to BF are -128 to -65,
  // leads C2 to DF -62 to -33, leads E0 to EF -32 to -17.
  return {mask(block),
          mask(_mm_and_si128(_mm_cmpgt_epi8(block, set(0xC1)),
                             _mm_cmplt_epi8(block, set(0xE0)))),
          mask(_mm_and_si128(_mm_cmpgt_epi8(block, set(0xDF)),
                             _mm_cmplt_epi8(block, set(0xF0)))),
          mask(_mm_cmplt_epi8(block, set(0xC0))),
          mask(_mm_cmplt_epi8(block, set(0xA0))),
          mask(_mm_cmpeq_epi8(block, set(0xE0))),
          mask(_mm_cmpeq_epi8(block, set(0xED)))};
}

// The bytes of a block that break strict UTF-8, given what the block before
// asks of it: continuations at its first one or two bytes (`carry`), and
// whether its last byte was E0 or ED. A sequence that goes on past the
// block is no fault here; `wanted` tells the bytes it asks for.
inline unsigned BlockFaults(const ShortSequenceBits& bits, unsigned carry,
                            unsigned carry_e0, unsigned carry_ed,
                            unsigned& wanted) {
  // 80 to 9F: after E0 too low (an overlong form), after ED allowed (above
  // it, surrogates).
  const unsigned after_e0 = (bits.e0 << 1) | carry_e0;
  const unsigned after_ed = (bits.ed << 1) | carry_ed;
  // Every byte above ASCII a lead or a continuation, and the continuations
  // exactly where the leads ask for them.
  wanted = (bits.leads2 << 1) | (bits.leads3 << 1) | (bits.leads3 << 2) |
           carry;
  return ((bits.leads2 | bits.leads3 | bits.conts) ^ bits.high) |
         (bits.conts ^ (wanted & 0xFFFF)) | (after_e0 & bits.low_conts) |
         (after_ed & bits.conts & ~bits.low_conts);
}

// For each set of kept units of eight (a bit each), the byte shuffle that
// moves them to the front, in order, and their number (a processor with
// SSSE3 need not count bits in one step).
struct KeepShuffles {
  alignas(16) unsigned char bytes[256][16];
  unsigned char counts[256];
  constexpr KeepShuffles() : bytes(), counts() {
    for (int keep = 0; keep < 256; ++keep) {
      int to = 0;
      for (int unit = 0; unit < 8; ++unit) {
        if ((keep >> unit) & 1) {
          bytes[keep][to++] = static_cast<unsigned char>(2 * unit);
          bytes[keep][to++] = static_cast<unsigned char>(2 * unit + 1);
        }
      }
      counts[keep] = static_cast<unsigned char>(to / 2);
      for (; to < 16; ++to) {
        bytes[keep][to] = 0x80;  // a zero byte
      }
    }
  }
};
constexpr KeepShuffles kKeepShuffles;

// Decodes blocks of sixteen bytes from `i` on, each in the same steps
// whatever mix of ASCII and characters of two and three bytes it holds (a
// German text has a letter beyond ASCII every few words, at random places,
// and a branch on where would miss half of the time): each byte's code
// unit is made as if it ended a character, and the units of the bytes that
// do are moved together with SSSE3's byte shuffle. Stops with fewer than
// sixteen bytes left, or where a block begins with something else (a
// character of four bytes, a broken sequence), which the caller takes;
// answers where.
[[gnu::target("ssse3")]] size_t DecodeBlocks(std::string_view bytes,
                                              size_t i, char16_t*& out) {
  const char* const data = bytes.data();
  char16_t* dest = out;  // held here: the stores below may not move it
  auto set = [](int byte) { return _mm_set1_epi8(static_cast<char>(byte)); };
  while (bytes.size() - i >= 16) {
    const __m128i block =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    const __m128i zero = _mm_setzero_si128();
    // Thirty-two bytes of ASCII are widened at once; anything else, ASCII
    // too, goes the same steps as a block with characters beyond ASCII.
    // A text with such a character every few words nearly never has
    // thirty-two bytes without one, so the branch is nearly never taken
    // there, and nearly always in ASCII.
    if (bytes.size() - i >= 32) {
      const __m128i next =
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 16));
      if (_mm_movemask_epi8(_mm_or_si128(block, next)) == 0) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dest),
                         _mm_unpacklo_epi8(block, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + 8),
                         _mm_unpackhi_epi8(block, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + 16),
                         _mm_unpacklo_epi8(next, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + 24),
                         _mm_unpackhi_epi8(next, zero));
        dest += 32;
        i += 32;
        continue;
      }
    }
    const ShortSequenceBits bits = ClassifyBlock(block);
    unsigned wanted;
    const unsigned faults = BlockFaults(bits, 0, 0, 0, wanted);
    // Only the bytes before the first fault count.
    const unsigned valid =
        faults == 0 ? 0xFFFFu : (1u << std::countr_zero(faults)) - 1;
    // The bytes that end a character: ASCII, and the last continuation of
    // each sequence. Those of a sequence cut off at `valid` come later.
    const unsigned ends =
        (~bits.high | (bits.leads2 << 1) | (bits.leads3 << 2)) & valid;
    if (ends == 0) {
      break;
    }
    // Each byte's unit as the end of a character: its own for ASCII, else
    // the low six bits of the continuation with the bits of the one or two
    // bytes before it.
    const __m128i before = _mm_slli_si128(block, 1);
    const __m128i before2 = _mm_slli_si128(block, 2);
    const __m128i ascii = _mm_cmpgt_epi8(block, _mm_set1_epi8(-1));
    const __m128i three = _mm_cmplt_epi8(before, set(0xC0));
    const __m128i low = _mm_or_si128(
        _mm_and_si128(ascii, block),
        _mm_andnot_si128(
            ascii, _mm_or_si128(_mm_and_si128(block, set(0x3F)),
                                _mm_and_si128(_mm_slli_epi16(before, 6),
                                              set(0xC0)))));
    const __m128i high = _mm_andnot_si128(
        ascii,
        _mm_or_si128(_mm_and_si128(_mm_srli_epi16(before, 2), set(0x0F)),
                     _mm_and_si128(three, _mm_and_si128(
                                              _mm_slli_epi16(before2, 4),
                                              set(0xF0)))));
    const unsigned first = ends & 0xFF, second = ends >> 8;
    const __m128i shuffle_first = _mm_load_si128(
        reinterpret_cast<const __m128i*>(kKeepShuffles.bytes[first]));
    const __m128i shuffle_second = _mm_load_si128(
        reinterpret_cast<const __m128i*>(kKeepShuffles.bytes[second]));
    _mm_storeu_si128(
        reinterpret_cast<__m128i*>(dest),
        _mm_shuffle_epi8(_mm_unpacklo_epi8(low, high), shuffle_first));
    dest += kKeepShuffles.counts[first];
    _mm_storeu_si128(
        reinterpret_cast<__m128i*>(dest),
        _mm_shuffle_epi8(_mm_unpackhi_epi8(low, high), shuffle_second));
    dest += kKeepShuffles.counts[second];
    i += static_cast<size_t>(32 - std::countl_zero(ends));
  }
  out = dest;
  return i;
}

#endif

}  // namespace

namespace utf8_internal {

bool DecodeUtf8ByCharacters(std::string_view bytes, char16_t* out,
                            size_t& written) {
  size_t read = 0;
  Utf8Result result = Decode(
      bytes, out, written, read, [](char32_t cp, char16_t*& dest) {
        PutCodePoint(cp, dest);
        return true;
      });
  return result == Utf8Result::kDone;
}

bool DecodesInBlocks() {
#if defined(BRLFORM_SSE2_SCANS) && defined(__GNUC__)
  static const bool ssse3 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3") != 0;
  }();
  return ssse3;
#else
  return false;
#endif
}

}  // namespace utf8_internal

bool DecodeUtf8(std::string_view bytes, char16_t* out, size_t& written) {
#if defined(BRLFORM_SSE2_SCANS)
  if (utf8_internal::DecodesInBlocks()) {
    char16_t* dest = out;
    size_t i = 0;
    for (;;) {
      i = DecodeBlocks(bytes, i, dest);
      if (bytes.size() - i < 16) {
        size_t tail = 0;
        const bool ok =
            utf8_internal::DecodeUtf8ByCharacters(bytes.substr(i), dest, tail);
        written = static_cast<size_t>(dest - out) + tail;
        return ok;
      }
      // A block that begins with a character of four bytes or a broken one.
      char32_t cp;
      const size_t length = Utf8Sequence(bytes, i, cp);
      if (length == 0) {
        written = static_cast<size_t>(dest - out);
        return false;
      }
      PutCodePoint(cp, dest);
      i += length;
    }
  }
#endif
  return utf8_internal::DecodeUtf8ByCharacters(bytes, out, written);
}

bool DecodeUtf8(std::string_view bytes, std::u16string& out) {
  // UTF-8 never needs more code units than bytes.
  out.resize(bytes.size());
  size_t written = 0;
  bool ok = DecodeUtf8(bytes, out.data(), written);
  out.resize(ok ? written : 0);
  return ok;
}

namespace {

// Checks blocks of sixteen bytes that hold only ASCII and two- and
// three-byte sequences (the letters of most scripts, punctuation such as
// quotation marks) at once, from `i` on; answers where it stopped: at the
// lead of the sequence before the first block with anything else, which the
// caller checks byte by byte. A text with a letter outside ASCII every few
// words has such blocks at random among plain ones, so every block takes
// the same steps, without a branch on what it holds.
size_t SkipShortSequences(std::string_view bytes, size_t i) {
#if defined(BRLFORM_SSE2_SCANS)
  const char* data = bytes.data();
  // What the block before asks of this one: continuations at its first one
  // or two bytes, and whether its last byte was E0 or ED.
  unsigned carry = 0;
  unsigned carry_e0 = 0;
  unsigned carry_ed = 0;
  // The bytes of the sequence that the block before began and this one
  // ends; a block that fails hands over from that sequence's lead.
  size_t cut = 0;
  while (bytes.size() - i >= 16) {
    const ShortSequenceBits bits = ClassifyBlock(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i)));
    unsigned wanted;
    if (BlockFaults(bits, carry, carry_e0, carry_ed, wanted) != 0) {
      return i - cut;
    }
    carry = wanted >> 16;
    carry_e0 = bits.e0 >> 15;
    carry_ed = bits.ed >> 15;
    // When the last lead's sequence goes on past the block, it starts
    // 16 - (its place) bytes before the next block.
    const unsigned leads = bits.leads2 | bits.leads3 | 1u;
    cut = carry != 0 ? 16 - static_cast<size_t>(31 - std::countl_zero(leads))
                     : 0;
    i += 16;
  }
  return i - cut;
#else
  (void)bytes;
  return i;
#endif
}

}  // namespace

bool IsWellFormedUtf8(std::string_view bytes) {
  const char* data = bytes.data();
  for (size_t i = 0; i < bytes.size();) {
    i = SkipShortSequences(bytes, i);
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
