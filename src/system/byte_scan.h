// Scans over runs of bytes, sixteen bytes at a time with SSE2 where the
// processor has it (every x86-64 does), else one byte at a time. Each answers
// the exact first byte that ends the run, and reads no byte at or past `end`.
#ifndef BRLFORM_SYSTEM_BYTE_SCAN_H_
#define BRLFORM_SYSTEM_BYTE_SCAN_H_

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace brlform {
namespace byte_scan_internal {

#if defined(__SSE2__)
inline __m128i Load16(const char* at) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}
inline __m128i Equal(__m128i bytes, char c) {
  return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c));
}
inline unsigned Mask(__m128i flags) {
  return static_cast<unsigned>(_mm_movemask_epi8(flags));
}
#endif

}  // namespace byte_scan_internal

// The end of the run of ASCII bytes (below 0x80) that starts at `in`.
inline const char* SkipAscii(const char* in, const char* end) {
#if defined(__SSE2__)
  using namespace byte_scan_internal;
  for (; end - in >= 16; in += 16) {
    if (unsigned high = Mask(Load16(in))) {
      return in + std::countr_zero(high);
    }
  }
#endif
  while (in < end && static_cast<unsigned char>(*in) < 0x80) {
    ++in;
  }
  return in;
}

// Copies the run of ASCII bytes that starts at `in` to `out`, widened to
// `Unit`, and answers its end; `out` is advanced past the copy. Up to 16
// units past the run may be written too: `out` must have room for as many
// units as there are bytes from `in` to `end`.
template <typename Unit>
const char* CopyAscii(const char* in, const char* end, Unit*& out) {
#if defined(__SSE2__)
  using namespace byte_scan_internal;
  for (; end - in >= 16; in += 16, out += 16) {
    __m128i bytes = Load16(in);
    if constexpr (sizeof(Unit) == 1) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
    } else {
      static_assert(sizeof(Unit) == 2);
      __m128i zero = _mm_setzero_si128();
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                       _mm_unpacklo_epi8(bytes, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8),
                       _mm_unpackhi_epi8(bytes, zero));
    }
    if (unsigned high = Mask(bytes)) {
      const int ascii = std::countr_zero(high);
      out += ascii;
      return in + ascii;
    }
  }
#endif
  while (in < end && static_cast<unsigned char>(*in) < 0x80) {
    *out++ = static_cast<Unit>(*in++);
  }
  return in;
}

// The end of the run of printable ASCII bytes (0x20 to 0x7F) that starts at
// `in` and holds none of `a`, `b` and `c`.
inline const char* SkipPrintableAsciiExcept(const char* in, const char* end,
                                            char a, char b, char c) {
#if defined(__SSE2__)
  using namespace byte_scan_internal;
  for (; end - in >= 16; in += 16) {
    __m128i bytes = Load16(in);
    // Compared as signed bytes, 0x80 and above are below 0x20 too.
    __m128i stops = _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20));
    stops = _mm_or_si128(stops, _mm_or_si128(Equal(bytes, a), Equal(bytes, b)));
    if (unsigned found = Mask(_mm_or_si128(stops, Equal(bytes, c)))) {
      return in + std::countr_zero(found);
    }
  }
#endif
  while (in < end) {
    auto byte = static_cast<unsigned char>(*in);
    if (byte < 0x20 || byte >= 0x80 || *in == a || *in == b || *in == c) {
      break;
    }
    ++in;
  }
  return in;
}

// The end of the run of blanks and tabs that starts at `in`.
inline const char* SkipBlanksAndTabs(const char* in, const char* end) {
#if defined(__SSE2__)
  using namespace byte_scan_internal;
  for (; end - in >= 16; in += 16) {
    __m128i bytes = Load16(in);
    unsigned blanks = Mask(_mm_or_si128(Equal(bytes, ' '), Equal(bytes, '\t')));
    if (blanks != 0xFFFF) {
      return in + std::countr_one(blanks);
    }
  }
#endif
  while (in < end && (*in == ' ' || *in == '\t')) {
    ++in;
  }
  return in;
}

// The last `byte` in [begin, end), or nullptr if there is none.
inline const char* FindLastByte(const char* begin, const char* end, char byte) {
#if defined(__SSE2__)
  using namespace byte_scan_internal;
  for (; end - begin >= 16; end -= 16) {
    if (unsigned found = Mask(Equal(Load16(end - 16), byte))) {
      return end - 16 + (31 - std::countl_zero(found));
    }
  }
#endif
  while (end > begin) {
    if (*--end == byte) {
      return end;
    }
  }
  return nullptr;
}

// The first tab, or the first blank that another blank follows, from `in`
// on; `end` if there is none.
inline const char* FindTabOrBlankPair(const char* in, const char* end) {
#if defined(__SSE2__)
  using namespace byte_scan_internal;
  // Windows of sixteen bytes that overlap by one, for the pair that
  // straddles two windows.
  for (; end - in >= 16; in += 15) {
    __m128i bytes = Load16(in);
    unsigned blanks = Mask(Equal(bytes, ' '));
    unsigned found =
        (Mask(Equal(bytes, '\t')) | (blanks & (blanks >> 1))) & 0x7FFF;
    if (found != 0) {
      return in + std::countr_zero(found);
    }
  }
#endif
  for (; in < end; ++in) {
    if (*in == '\t' || (*in == ' ' && end - in >= 2 && in[1] == ' ')) {
      return in;
    }
  }
  return end;
}

}  // namespace brlform

#endif  // BRLFORM_SYSTEM_BYTE_SCAN_H_
