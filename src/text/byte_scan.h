// Scans over runs of bytes and UTF-16 code units, sixteen bytes at a time
// with SSE2 where the processor has it (every x86-64 does), else one unit at
// a time. Each answers the exact first unit that ends the run, and reads no
// unit at or past `end`.
#ifndef BRLFORM_TEXT_BYTE_SCAN_H_
#define BRLFORM_TEXT_BYTE_SCAN_H_

#include <bit>
#include <cstddef>
#include <cstdint>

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
// Widens the sixteen bytes at `in` to the sixteen code units at `out`
// (bytes from 0x80 on become U+0080 to U+00FF) and answers the bytes.
inline __m128i Widen16(const char* in, char16_t* out) {
  const __m128i bytes = Load16(in);
  const __m128i zero = _mm_setzero_si128();
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                   _mm_unpacklo_epi8(bytes, zero));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8),
                   _mm_unpackhi_epi8(bytes, zero));
  return bytes;
}
// The bytes of the sixteen that end a run of printable ASCII without `a`,
// `b` and `c`, a bit each.
inline unsigned PrintableStops(__m128i bytes, char a, char b, char c) {
  // Compared as signed bytes, 0x80 and above are below 0x20 too.
  __m128i stops = _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20));
  stops = _mm_or_si128(stops, _mm_or_si128(Equal(bytes, a), Equal(bytes, b)));
  return Mask(_mm_or_si128(stops, Equal(bytes, c)));
}
// The units of eight that lie in [base, base + width]: their distance
// above `base`, wrapped, is at most `width`, so that the width taken from
// it, saturated, leaves zero.
inline __m128i InRange16(__m128i units, __m128i base, __m128i width) {
  return _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(units, base), width),
                         _mm_setzero_si128());
}
#endif

// Whether `byte` ends such a run.
inline bool EndsPrintable(char byte, char a, char b, char c) {
  const auto value = static_cast<unsigned char>(byte);
  return value < 0x20 || value >= 0x80 || byte == a || byte == b || byte == c;
}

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
    if (unsigned high = Mask(Widen16(in, out))) {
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

// Widens the `count` bytes at `in`, all ASCII, to UTF-16 code units at
// `out`: for the short runs of text between a document's escapes, sixteen
// or eight bytes at a time, the last block overlapping the one before, so
// that nothing before `in` or past `count` is read or written.
// REQUIRES: every byte is below 0x80.
inline void WidenAscii(const char* in, size_t count, char16_t* out) {
#if defined(BRLFORM_SSE2_SCANS)
  using namespace byte_scan_internal;
  const __m128i zero = _mm_setzero_si128();
  auto store = [out](size_t at, __m128i units) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), units);
  };
  if (count >= 16) {
    for (size_t at = 0;;) {
      Widen16(in + at, out + at);
      if (at + 16 == count) {
        return;
      }
      at = count - at >= 32 ? at + 16 : count - 16;
    }
  }
  if (count >= 8) {
    auto load8 = [in](size_t at) {
      return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + at));
    };
    store(0, _mm_unpacklo_epi8(load8(0), zero));
    store(count - 8, _mm_unpacklo_epi8(load8(count - 8), zero));
    return;
  }
#endif
  for (size_t i = 0; i < count; ++i) {
    out[i] = static_cast<char16_t>(in[i]);
  }
}

// Widens the bytes [in, end) to UTF-16 code units through `table`, the 256
// units of the bytes, into `out`, which has room for end - in units. ASCII
// bytes must stand for themselves in the table: they are widened sixteen at a
// time, and only the bytes from 0x80 on are looked up; from 0xA0 on only
// when the table does not give them their Latin-1 characters (Windows-1252
// does, so its umlauts are widened with the ASCII around them).
inline void WidenBytes(const char* in, const char* end, char16_t* out,
                       const char16_t* table) {
#if defined(BRLFORM_SSE2_SCANS)
  using namespace byte_scan_internal;
  bool upper_is_latin1 = true;
  for (unsigned byte = 0xA0; byte <= 0xFF; ++byte) {
    upper_is_latin1 = upper_is_latin1 && table[byte] == byte;
  }
  // Compared as signed bytes: below 0 is 0x80 and above, below -96 0x80 to
  // 0x9F.
  const __m128i looked_up = _mm_set1_epi8(upper_is_latin1 ? -96 : 0);
  for (; end - in >= 16; in += 16, out += 16) {
    const __m128i bytes = Widen16(in, out);
    for (unsigned odd = Mask(_mm_cmplt_epi8(bytes, looked_up)); odd != 0;
         odd &= odd - 1) {
      const int i = std::countr_zero(odd);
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
    if (unsigned found = PrintableStops(Load16(in), a, b, c)) {
      return in + std::countr_zero(found);
    }
  }
#endif
  while (in < end && !byte_scan_internal::EndsPrintable(*in, a, b, c)) {
    ++in;
  }
  return in;
}

// Copies the run that SkipPrintableAsciiExcept finds to `out`, widened to
// UTF-16 code units, and answers its end; `out` is advanced past the copy.
// Scans and widens in one pass, sixteen bytes at a time: up to 16 units
// past the run may be written too, so `out` must have room for as many
// units as there are bytes from `in` to `end`.
inline const char* CopyPrintableAsciiExcept(const char* in, const char* end,
                                            char16_t*& out, char a, char b,
                                            char c) {
#if defined(BRLFORM_SSE2_SCANS)
  using namespace byte_scan_internal;
  for (; end - in >= 16; in += 16, out += 16) {
    if (unsigned found = PrintableStops(Widen16(in, out), a, b, c)) {
      const int run = std::countr_zero(found);
      out += run;
      return in + run;
    }
  }
#endif
  while (in < end && !byte_scan_internal::EndsPrintable(*in, a, b, c)) {
    *out++ = static_cast<char16_t>(static_cast<unsigned char>(*in++));
  }
  return in;
}

// CopyPrintableAsciiExcept for a reader that takes one run after another
// from the same bytes [begin, end): the stops of sixty-four bytes at a time
// are found at once and kept as bits, so that the next run's end follows
// from the last one's without waiting for the bytes to be loaded and
// compared again.
class PrintableRuns {
 public:
  PrintableRuns(const char* begin, const char* end, char a, char b, char c)
      : base_(begin), end_(end), a_(a), b_(b), c_(c) {
    stops_ = StopBits(base_);
  }

  // As CopyPrintableAsciiExcept(in, end, out, a, b, c), with `out` room for
  // as many units as there are bytes from `in` to `end` (up to 64 units past
  // the run may be written); `in` is at or past where the last run ended.
  const char* Copy(const char* in, char16_t*& out) {
#if defined(BRLFORM_SSE2_SCANS)
    using namespace byte_scan_internal;
    for (;;) {
      const auto offset = static_cast<unsigned>(in - base_);
      const std::uint64_t ahead =
          offset < 64 ? stops_ & (~std::uint64_t{0} << offset) : 0;
      if (ahead != 0) [[likely]] {
        const char* stop = base_ + std::countr_zero(ahead);
        if (end_ - in < 64) [[unlikely]] {
          return CopyPrintableAsciiExcept(in, stop, out, a_, b_, c_);
        }
        Widen16(in, out);
        Widen16(in + 16, out + 16);
        for (const char* at = in + 32; at < stop; at += 16) {
          Widen16(at, out + (at - in));
        }
        out += stop - in;
        return stop;
      }
      if (end_ - base_ <= 64) {
        break;  // only at the end, which has a stop bit of its own
      }
      // No stop in the rest of these sixty-four bytes.
      const char* next = base_ + 64;
      if (in < next) {
        CopyPrintableAsciiExcept(in, next, out, a_, b_, c_);
        in = next;
      }
      base_ = next;
      stops_ = StopBits(base_);
    }
#endif
    return CopyPrintableAsciiExcept(in, end_, out, a_, b_, c_);
  }

 private:
  // The stops of [at, at + 64), and where that reaches past end_, a stop at
  // end_ and none past it.
  std::uint64_t StopBits(const char* at) const {
#if defined(BRLFORM_SSE2_SCANS)
    using namespace byte_scan_internal;
    if (end_ - at >= 64) [[likely]] {
      std::uint64_t bits = 0;
      for (int block = 0; block < 4; ++block) {
        bits |=
            std::uint64_t{PrintableStops(Load16(at + 16 * block), a_, b_, c_)}
            << (16 * block);
      }
      return bits;
    }
    std::uint64_t bits = std::uint64_t{1} << (end_ - at);
    for (int i = 0; at + i < end_; ++i) {
      if (byte_scan_internal::EndsPrintable(at[i], a_, b_, c_)) {
        bits |= std::uint64_t{1} << i;
      }
    }
    return bits;
#else
    (void)at;
    return 0;
#endif
  }

  const char* base_;
  const char* end_;
  char a_, b_, c_;
  std::uint64_t stops_ = 0;
};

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

// True when some unit of [in, end) lies in [low, high]. Looks at every
// unit: for texts where such a unit is rare.
inline bool AnyUnitBetween16(const char16_t* in, const char16_t* end,
                             char16_t low, char16_t high) {
  const auto span = static_cast<char16_t>(high - low);
#if defined(BRLFORM_SSE2_SCANS)
  using namespace byte_scan_internal;
  const __m128i base = _mm_set1_epi16(static_cast<short>(low));
  const __m128i width = _mm_set1_epi16(static_cast<short>(span));
  __m128i hits = _mm_setzero_si128();
  for (; end - in >= 8; in += 8) {
    const __m128i units =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    hits = _mm_or_si128(hits, InRange16(units, base, width));
  }
  if (Mask(hits) != 0) {
    return true;
  }
#endif
  for (; in < end; ++in) {
    if (static_cast<char16_t>(*in - low) <= span) {
      return true;
    }
  }
  return false;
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
  // Sixteen units a step: the last blank of a line's width mostly lies in
  // its last sixteen units, and whether it lies in the last eight is a
  // branch a processor foresees badly.
  for (; end - begin >= 16; end -= 16) {
    const __m128i first =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16));
    const __m128i second =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 8));
    if (unsigned found = Mask(_mm_packs_epi16(
            _mm_cmpeq_epi16(first, wanted), _mm_cmpeq_epi16(second, wanted)))) {
      return end - 16 + (31 - std::countl_zero(found));
    }
  }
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

// Whether [in, end) holds a tab, two blanks in a row, a line control
// (U+000A to U+000D), `unit`, or a unit between `low` and `high`: one scan
// for what a run of text that is to be taken as it stands may not hold.
inline bool AnyTabBlankPairControlOr16(const char16_t* in,
                                       const char16_t* end, char16_t unit,
                                       char16_t low, char16_t high) {
  const auto span = static_cast<char16_t>(high - low);
#if defined(BRLFORM_SSE2_SCANS)
  using namespace byte_scan_internal;
  const __m128i tab = _mm_set1_epi16('\t'), blank = _mm_set1_epi16(' ');
  const __m128i below = _mm_set1_epi16(0x09), above = _mm_set1_epi16(0x0E);
  const __m128i single = _mm_set1_epi16(static_cast<short>(unit));
  const __m128i base = _mm_set1_epi16(static_cast<short>(low));
  const __m128i width = _mm_set1_epi16(static_cast<short>(span));
  // Windows of eight units that overlap by one, so that a blank pair
  // across two windows is seen; every window is looked at, and the hits
  // only once at the end (the text nearly never holds one).
  __m128i hits = _mm_setzero_si128();
  for (; end - in >= 8; in += 7) {
    const __m128i units =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i blanks = _mm_cmpeq_epi16(units, blank);
    hits = _mm_or_si128(hits, _mm_and_si128(blanks, _mm_srli_si128(blanks, 2)));
    hits = _mm_or_si128(hits, _mm_cmpeq_epi16(units, tab));
    // Compared as signed units: those of 0x8000 and more are below zero.
    hits = _mm_or_si128(hits, _mm_and_si128(_mm_cmpgt_epi16(units, below),
                                            _mm_cmplt_epi16(units, above)));
    hits = _mm_or_si128(hits, _mm_cmpeq_epi16(units, single));
    hits = _mm_or_si128(hits, InRange16(units, base, width));
  }
  if (Mask(hits) != 0) {
    return true;
  }
#endif
  for (; in < end; ++in) {
    const char16_t at = *in;
    if (at == u'\t' || (at >= 0x0A && at <= 0x0D) || at == unit ||
        static_cast<char16_t>(at - low) <= span ||
        (at == u' ' && end - in >= 2 && in[1] == u' ')) {
      return true;
    }
  }
  return false;
}

namespace byte_scan_internal {

#if defined(BRLFORM_SSE2_SCANS)
// The units that are their own byte in Windows-1252: nothing is left of
// them above 0xFF and they are none of the C1 controls 0x80 to 0x9F.
inline __m128i OwnBytes(__m128i units) {
  __m128i low = _mm_cmpeq_epi16(_mm_subs_epu16(units, _mm_set1_epi16(0xFF)),
                                _mm_setzero_si128());
  __m128i c1 = _mm_cmpeq_epi16(
      _mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xFFE0))),
      _mm_set1_epi16(0x80));
  return _mm_andnot_si128(c1, low);
}

inline __m128i Surrogates(__m128i units) {
  return _mm_cmpeq_epi16(
      _mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xF800))),
      _mm_set1_epi16(static_cast<short>(0xD800)));
}

// Narrows the `count` units at `in` (eight at least) to bytes at `out`
// sixteen at a time, saturated (a unit above 0xFF gives 0xFF), the last
// block overlapping the one before so that no unit past `count` is read.
// After each block `block(at, gap, first, second)` is called, with the
// units at `at` and at `at + gap` that it held; it answers false to stop,
// and then so does this.
template <typename Block>
bool PackUnitBlocks(const char16_t* in, size_t count, char* out,
                    Block&& block) {
  auto load = [in](size_t at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at));
  };
  if (count < 16) {
    __m128i first = load(0), last = load(count - 8);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out),
                     _mm_packus_epi16(first, first));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + count - 8),
                     _mm_packus_epi16(last, last));
    return block(size_t{0}, count - 8, first, last);
  }
  for (size_t at = 0;;) {
    __m128i first = load(at), second = load(at + 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at),
                     _mm_packus_epi16(first, second));
    if (!block(at, size_t{8}, first, second)) {
      return false;
    }
    if (at + 16 == count) {
      return true;
    }
    at = count - at >= 32 ? at + 16 : count - 16;
  }
}
#endif

inline bool IsOwnByte(char16_t unit) {
  return unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF);
}

}  // namespace byte_scan_internal

// Narrows the `count` units at `in` to bytes at `out` when every one of
// them is its own byte in Windows-1252 (0x00 to 0x7F and 0xA0 to 0xFF), and
// answers whether they all were; when not, `out` holds nothing of use. For
// the short texts of a line: no unit past `count` is read.
inline bool NarrowLatin1(const char16_t* in, size_t count, char* out) {
  using namespace byte_scan_internal;
#if defined(BRLFORM_SSE2_SCANS)
  if (count >= 8) {
    return PackUnitBlocks(
        in, count, out, [](size_t, size_t, __m128i first, __m128i second) {
          return Mask(_mm_and_si128(OwnBytes(first), OwnBytes(second))) ==
                 0xFFFF;
        });
  }
#endif
  for (size_t i = 0; i < count; ++i) {
    if (!IsOwnByte(in[i])) {
      return false;
    }
    out[i] = static_cast<char>(in[i]);
  }
  return true;
}

// The same for any text: units that are not their own byte are given to
// `lookup(unit)`, which answers their byte. Answers false, with nothing of
// use in `out`, only when a surrogate is among the units (a pair is one
// character, which the caller takes on its own).
template <typename Lookup>
bool NarrowText(const char16_t* in, size_t count, char* out, Lookup&& lookup) {
  using namespace byte_scan_internal;
#if defined(BRLFORM_SSE2_SCANS)
  if (count >= 8) {
    // A block's units that are not their own byte, two mask bits a unit
    // (the lower one counts), looked up after the block is stored; where
    // blocks overlap, the later one looks them up again.
    auto look_up = [&](size_t at, __m128i units) {
      for (unsigned rest = ~Mask(OwnBytes(units)) & 0x5555; rest != 0;
           rest &= rest - 1) {
        const size_t i = at + static_cast<size_t>(std::countr_zero(rest)) / 2;
        out[i] = lookup(in[i]);
      }
    };
    return PackUnitBlocks(
        in, count, out,
        [&](size_t at, size_t gap, __m128i first, __m128i second) {
          if (Mask(_mm_and_si128(OwnBytes(first), OwnBytes(second))) ==
              0xFFFF) {
            return true;
          }
          if (Mask(_mm_or_si128(Surrogates(first), Surrogates(second))) != 0) {
            return false;
          }
          look_up(at, first);
          look_up(at + gap, second);
          return true;
        });
  }
#endif
  for (size_t i = 0; i < count; ++i) {
    const char16_t unit = in[i];
    if ((unit & 0xF800) == 0xD800) {
      return false;
    }
    out[i] = IsOwnByte(unit) ? static_cast<char>(unit) : lookup(unit);
  }
  return true;
}

}  // namespace brlform

#endif  // BRLFORM_TEXT_BYTE_SCAN_H_
