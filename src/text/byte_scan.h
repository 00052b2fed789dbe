// Scans over runs of bytes and UTF-16 code units, sixteen bytes at a time
// with SSE2 where the processor has it (every x86-64 does), else one unit at
// a time. Each answers the exact first unit that ends the run, and reads no
// unit at or past `end`.
#ifndef BRLFORM_TEXT_BYTE_SCAN_H_
#define BRLFORM_TEXT_BYTE_SCAN_H_

#include <bit>

// BRLFORM_SCALAR_SCANS builds the loops of one unit at a time also where
// SSE2 is there, so that the tests hold them to the same results.
#if defined(__SSE2__) && !defined(BRLFORM_SCALAR_SCANS)
#define BRLFORM_SSE2_SCANS 1
#include <emmintrin.h>
#endif

namespace brlform {
namespace byte_scan_internal {

#if defined(BRLFORM_SSE2_SCANS)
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
#if defined(BRLFORM_SSE2_SCANS)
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
#if defined(BRLFORM_SSE2_SCANS)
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
#if defined(BRLFORM_SSE2_SCANS)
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
#if defined(BRLFORM_SSE2_SCANS)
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
#if defined(BRLFORM_SSE2_SCANS)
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
#if defined(BRLFORM_SSE2_SCANS)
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

// The first `unit` in [in, end), or `end`.
inline const char16_t* FindUnit16(const char16_t* in, const char16_t* end,
                                  char16_t unit) {
#if defined(BRLFORM_SSE2_SCANS)
  using namespace byte_scan_internal;
  const __m128i wanted = _mm_set1_epi16(static_cast<short>(unit));
  for (; end - in >= 8; in += 8) {
    __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    if (unsigned found = Mask(_mm_cmpeq_epi16(units, wanted))) {
      return in + std::countr_zero(found) / 2;
    }
  }
#endif
  while (in < end && *in != unit) {
    ++in;
  }
  return in;
}

// The last `unit` in [begin, end), or nullptr if there is none.
inline const char16_t* FindLastUnit16(const char16_t* begin,
                                      const char16_t* end, char16_t unit) {
#if defined(BRLFORM_SSE2_SCANS)
  using namespace byte_scan_internal;
  const __m128i wanted = _mm_set1_epi16(static_cast<short>(unit));
  for (; end - begin >= 8; end -= 8) {
    __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 8));
    if (unsigned found = Mask(_mm_cmpeq_epi16(units, wanted))) {
      return end - 8 + (31 - std::countl_zero(found)) / 2;
    }
  }
#endif
  while (end > begin) {
    if (*--end == unit) {
      return end;
    }
  }
  return nullptr;
}

// FindTabOrBlankPair for UTF-16 code units.
inline const char16_t* FindTabOrBlankPair16(const char16_t* in,
                                            const char16_t* end) {
#if defined(BRLFORM_SSE2_SCANS)
  using namespace byte_scan_internal;
  const __m128i tab = _mm_set1_epi16('\t'), blank = _mm_set1_epi16(' ');
  // Windows of eight units that overlap by one; each unit gives two bits
  // of the mask, the lower one is used.
  for (; end - in >= 8; in += 7) {
    __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    unsigned blanks = Mask(_mm_cmpeq_epi16(units, blank)) & 0x5555;
    unsigned found = ((Mask(_mm_cmpeq_epi16(units, tab)) & 0x5555) |
                      (blanks & (blanks >> 2))) &
                     0x1555;
    if (found != 0) {
      return in + std::countr_zero(found) / 2;
    }
  }
#endif
  for (; in < end; ++in) {
    if (*in == u'\t' || (*in == u' ' && end - in >= 2 && in[1] == u' ')) {
      return in;
    }
  }
  return end;
}

// Copies the run of units that starts at `in` and are their own byte in
// Windows-1252 (0x00 to 0x7F and 0xA0 to 0xFF, where it agrees with Unicode)
// to `out` as those bytes, and answers its end; `out` is advanced past the
// copy. Up to 16 bytes past the run may be written too: `out` must have room
// for as many bytes as there are units from `in` to `end`.
inline const char16_t* NarrowLatin1(const char16_t* in, const char16_t* end,
                                    char*& out) {
#if defined(BRLFORM_SSE2_SCANS)
  using namespace byte_scan_internal;
  // Compared as signed units: those of 0x8000 and more are below zero.
  const __m128i c1_low = _mm_set1_epi16(0x7F), c1_high = _mm_set1_epi16(0xA0);
  const __m128i latin1_end = _mm_set1_epi16(0x100);
  auto own_bytes = [&](__m128i units) {
    __m128i in_latin1 =
        _mm_and_si128(_mm_cmpgt_epi16(units, _mm_set1_epi16(-1)),
                      _mm_cmplt_epi16(units, latin1_end));
    __m128i c1 = _mm_and_si128(_mm_cmpgt_epi16(units, c1_low),
                               _mm_cmplt_epi16(units, c1_high));
    return Mask(_mm_andnot_si128(c1, in_latin1));
  };
  for (; end - in >= 16; in += 16, out += 16) {
    __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 8));
    // Bytes from the first unit that is not its own byte on are written
    // over later.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_packus_epi16(first, second));
    unsigned own = own_bytes(first) | (own_bytes(second) << 16);
    if (own != 0xFFFFFFFFu) {
      const int run = std::countr_one(own) / 2;
      out += run;
      return in + run;
    }
  }
  if (end - in >= 8) {  // most lines end in a part of a block
    __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out),
                     _mm_packus_epi16(units, units));
    const int run = std::countr_one(own_bytes(units)) / 2;
    out += run;
    in += run;
    if (run < 8) {
      return in;
    }
  }
#endif
  while (in < end && (*in < 0x80 || (*in >= 0xA0 && *in <= 0xFF))) {
    *out++ = static_cast<char>(*in++);
  }
  return in;
}

}  // namespace brlform

#endif  // BRLFORM_TEXT_BYTE_SCAN_H_
