// Scans over runs of bytes and UTF-16 code units, sixteen bytes at a time
// with SSE2 where the processor has it (every x86-64 does), else one unit at
// a time. Each answers the exact first unit that ends the run, and reads no
// unit at or past `end`.
#ifndef BRLFORM_TEXT_BYTE_SCAN_H_
#define BRLFORM_TEXT_BYTE_SCAN_H_

#include <bit>
#include <cstddef>

// BRLFORM_SCALAR_SCANS builds the loops of one unit at a time also where
// SSE2 is there, so that the tests hold them to the same results.
// BRLFORM_SSE2_SCANS is this header's own answer, never set from outside.
#if defined(BRLFORM_SSE2_SCANS)
#error "BRLFORM_SSE2_SCANS is set by text/byte_scan.h alone"
#endif
#if defined(__SSE2__) && !defined(BRLFORM_SCALAR_SCANS)
#define BRLFORM_SSE2_SCANS 1
#include <emmintrin.h>
#endif

namespace brlform {

// Whether the scans below run sixteen bytes at a time (SSE2) in this build;
// a test holds every x86-64 build to it, so that the fast path cannot be
// lost without notice.
#if defined(BRLFORM_SSE2_SCANS)
inline constexpr bool kSse2Scans = true;
#else
inline constexpr bool kSse2Scans = false;
#endif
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
// UTF-16 code units, and answers its end; `out` is advanced past the copy.
// Up to 16 units past the run may be written too: `out` must have room for
// as many units as there are bytes from `in` to `end`.
inline const char* CopyAscii(const char* in, const char* end, char16_t*& out) {
#if defined(BRLFORM_SSE2_SCANS)
  using namespace byte_scan_internal;
  for (; end - in >= 16; in += 16, out += 16) {
    __m128i bytes = Load16(in);
    __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8),
                     _mm_unpackhi_epi8(bytes, zero));
    if (unsigned high = Mask(bytes)) {
      const int ascii = std::countr_zero(high);
      out += ascii;
      return in + ascii;
    }
  }
#endif
  while (in < end && static_cast<unsigned char>(*in) < 0x80) {
    *out++ = static_cast<char16_t>(*in++);
  }
  return in;
}

// Widens the bytes [in, end) to UTF-16 code units through `table`, the 256
// units of the bytes, into `out`, which has room for end - in units. ASCII
// bytes must stand for themselves in the table: they are widened sixteen at a
// time, and only the bytes from 0x80 on are looked up.
inline void WidenBytes(const char* in, const char* end, char16_t* out,
                       const char16_t* table) {
#if defined(BRLFORM_SSE2_SCANS)
  using namespace byte_scan_internal;
  const __m128i zero = _mm_setzero_si128();
  for (; end - in >= 16; in += 16, out += 16) {
    __m128i bytes = Load16(in);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8),
                     _mm_unpackhi_epi8(bytes, zero));
    for (unsigned high = Mask(bytes); high != 0; high &= high - 1) {
      const int i = std::countr_zero(high);
      out[i] = table[static_cast<unsigned char>(in[i])];
    }
  }
#endif
  for (; in < end; ++in) {
    *out++ = table[static_cast<unsigned char>(*in)];
  }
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

// The first line feed, vertical tab, form feed or carriage return (U+000A
// to U+000D) in [in, end), or `end`.
inline const char16_t* FindLineControl16(const char16_t* in,
                                         const char16_t* end) {
#if defined(BRLFORM_SSE2_SCANS)
  using namespace byte_scan_internal;
  // Compared as signed units: those of 0x8000 and more are below zero.
  const __m128i below = _mm_set1_epi16(0x09), above = _mm_set1_epi16(0x0E);
  for (; end - in >= 8; in += 8) {
    __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    if (unsigned found = Mask(_mm_and_si128(_mm_cmpgt_epi16(units, below),
                                            _mm_cmplt_epi16(units, above)))) {
      return in + std::countr_zero(found) / 2;
    }
  }
#endif
  while (in < end && !(*in >= 0x0A && *in <= 0x0D)) {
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

// The end of the run of blanks and tabs that starts at `in`, for UTF-16
// code units, eight at a time.
inline const char16_t* SkipBlanksAndTabs16(const char16_t* in,
                                           const char16_t* end) {
#if defined(BRLFORM_SSE2_SCANS)
  using namespace byte_scan_internal;
  const __m128i tab = _mm_set1_epi16('\t'), blank = _mm_set1_epi16(' ');
  for (; end - in >= 8; in += 8) {
    __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    unsigned run = Mask(_mm_or_si128(_mm_cmpeq_epi16(units, tab),
                                     _mm_cmpeq_epi16(units, blank)));
    if (run != 0xFFFF) {
      return in + std::countr_one(run) / 2;
    }
  }
#endif
  while (in < end && (*in == u' ' || *in == u'\t')) {
    ++in;
  }
  return in;
}

// Where, from `in` on, the next tab stands or the next blank that another
// blank follows, for UTF-16 code units; `end` if nowhere.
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

// Narrows the `count` units at `in` to bytes at `out` when every one of
// them is its own byte in Windows-1252 (0x00 to 0x7F and 0xA0 to 0xFF), and
// answers whether they all were; when not, `out` holds nothing of use. For
// the short texts of a line: sixteen units at a time, the last block
// overlapping the one before, so that no unit past `count` is read.
inline bool NarrowLatin1(const char16_t* in, size_t count, char* out) {
#if defined(BRLFORM_SSE2_SCANS)
  using namespace byte_scan_internal;
  // A unit is its own byte when nothing is left of it above 0xFF and it is
  // not one of the C1 controls 0x80 to 0x9F.
  auto own = [](__m128i units) {
    const __m128i zero = _mm_setzero_si128();
    __m128i low = _mm_cmpeq_epi16(
        _mm_subs_epu16(units, _mm_set1_epi16(0xFF)), zero);
    __m128i c1 = _mm_cmpeq_epi16(
        _mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xFFE0))),
        _mm_set1_epi16(0x80));
    return _mm_andnot_si128(c1, low);
  };
  auto load = [](const char16_t* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  };
  if (count >= 16) {
    for (size_t at = 0;;) {
      __m128i first = load(in + at), second = load(in + at + 8);
      if (Mask(_mm_and_si128(own(first), own(second))) != 0xFFFF) {
        return false;
      }
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at),
                       _mm_packus_epi16(first, second));
      if (at + 16 == count) {
        return true;
      }
      at = count - at >= 32 ? at + 16 : count - 16;
    }
  }
  if (count >= 8) {
    __m128i first = load(in), last = load(in + count - 8);
    if (Mask(_mm_and_si128(own(first), own(last))) != 0xFFFF) {
      return false;
    }
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out),
                     _mm_packus_epi16(first, first));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + count - 8),
                     _mm_packus_epi16(last, last));
    return true;
  }
#endif
  for (size_t i = 0; i < count; ++i) {
    const char16_t unit = in[i];
    if (unit > 0xFF || (unit >= 0x80 && unit < 0xA0)) {
      return false;
    }
    out[i] = static_cast<char>(unit);
  }
  return true;
}

// Narrows the units from `in` on to bytes, sixteen at a time, into `out`,
// which has room for end - in bytes, and answers where it stopped: at the
// end, or at a block of sixteen units (or the last fewer) that holds a
// surrogate, which the caller takes one by one. Units that are their own
// byte in Windows-1252 (0x00 to 0x7F and 0xA0 to 0xFF) are copied, every
// other one is given to `lookup(unit)`, which answers its byte. `out` is
// advanced past the bytes written.
template <typename Lookup>
const char16_t* NarrowUnits(const char16_t* in, const char16_t* end, char*& out,
                            Lookup&& lookup) {
#if defined(BRLFORM_SSE2_SCANS)
  using namespace byte_scan_internal;
  // Compared as signed units: those of 0x8000 and more are below zero.
  const __m128i c1_low = _mm_set1_epi16(0x7F), c1_high = _mm_set1_epi16(0xA0);
  const __m128i latin1_end = _mm_set1_epi16(0x100);
  const __m128i surrogate_bits = _mm_set1_epi16(static_cast<short>(0xF800));
  const __m128i surrogate = _mm_set1_epi16(static_cast<short>(0xD800));
  auto other = [&](__m128i units) {
    __m128i in_latin1 =
        _mm_and_si128(_mm_cmpgt_epi16(units, _mm_set1_epi16(-1)),
                      _mm_cmplt_epi16(units, latin1_end));
    __m128i c1 = _mm_and_si128(_mm_cmpgt_epi16(units, c1_low),
                               _mm_cmplt_epi16(units, c1_high));
    return ~Mask(_mm_andnot_si128(c1, in_latin1)) & 0xFFFF;
  };
  auto surrogates = [&](__m128i units) {
    return Mask(
        _mm_cmpeq_epi16(_mm_and_si128(units, surrogate_bits), surrogate));
  };
  const __m128i above_ascii = _mm_set1_epi16(static_cast<short>(0xFF80));
  const __m128i zero = _mm_setzero_si128();
  for (; end - in >= 16; in += 16, out += 16) {
    __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 8));
    // Blocks of ASCII alone, most of any text, need no other look.
    __m128i high = _mm_and_si128(_mm_or_si128(first, second), above_ascii);
    if (Mask(_mm_cmpeq_epi16(high, zero)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                       _mm_packus_epi16(first, second));
      continue;
    }
    if ((surrogates(first) | surrogates(second)) != 0) {
      return in;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_packus_epi16(first, second));
    // Two mask bits a unit; the lower one counts.
    for (unsigned rest = (other(first) | (other(second) << 16)) & 0x55555555u;
         rest != 0; rest &= rest - 1) {
      const int i = std::countr_zero(rest) / 2;
      out[i] = lookup(in[i]);
    }
  }
#endif
  for (; in < end; ++in) {
    const char16_t unit = *in;
    if ((unit & 0xF800) == 0xD800) {
      return in;
    }
    *out++ = unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)
                 ? static_cast<char>(unit)
                 : lookup(unit);
  }
  return in;
}

}  // namespace brlform

#endif  // BRLFORM_TEXT_BYTE_SCAN_H_
