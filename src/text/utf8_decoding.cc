// Strict UTF-8 decoding.
#include "text/utf8_decoding.h"

#include <bit>
#include <cstdint>

#include "text/byte_scan.h"
#include "text/utf8.h"

#if defined(BRLFORM_SSE2_SCANS)
#include <emmintrin.h>
// Blocks of mixed text are decoded with SSSE3's byte shuffle where the
// processor has it, which is asked once; GCC and Clang build the function
// for it apart from the rest.
#if defined(__GNUC__) || defined(__clang__)
#define BRLFORM_SSSE3_BLOCKS 1
#include <tmmintrin.h>
#endif
#endif

namespace brlform {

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

#if defined(BRLFORM_SSSE3_BLOCKS)

// For each set of the eight units of a block to keep (a bit for each), the
// byte shuffle that moves them together at the front, and their number.
struct CompactTable {
  std::uint8_t shuffle[256][16];
  std::uint8_t count[256];
};

constexpr CompactTable MakeCompactTable() {
  CompactTable table{};
  for (unsigned keep = 0; keep < 256; ++keep) {
    unsigned kept = 0;
    for (unsigned unit = 0; unit < 8; ++unit) {
      if ((keep >> unit) & 1) {
        table.shuffle[keep][2 * kept] = static_cast<std::uint8_t>(2 * unit);
        table.shuffle[keep][2 * kept + 1] =
            static_cast<std::uint8_t>(2 * unit + 1);
        ++kept;
      }
    }
    for (unsigned rest = 2 * kept; rest < 16; ++rest) {
      table.shuffle[keep][rest] = 0x80;  // a zero byte
    }
    table.count[keep] = static_cast<std::uint8_t>(kept);
  }
  return table;
}

constexpr CompactTable kCompact = MakeCompactTable();

// The code unit of each of eight bytes `a` as the lead of its character,
// with the two bytes after each in `b` and `c`, all widened to units, and
// which of them lead characters of two and of three bytes: the byte itself
// for ASCII, garbage for a continuation.
[[gnu::target("ssse3")]] inline __m128i DecodeLeads(__m128i a, __m128i b,
                                                    __m128i c, __m128i is2,
                                                    __m128i is3) {
  auto units = [](int unit) {
    return _mm_set1_epi16(static_cast<short>(unit));
  };
  const __m128i b6 = _mm_and_si128(b, units(0x3F));
  const __m128i two =
      _mm_or_si128(_mm_slli_epi16(_mm_and_si128(a, units(0x1F)), 6), b6);
  const __m128i three = _mm_or_si128(
      _mm_or_si128(_mm_slli_epi16(a, 12), _mm_slli_epi16(b6, 6)),
      _mm_and_si128(c, units(0x3F)));
  return _mm_or_si128(
      _mm_andnot_si128(_mm_or_si128(is2, is3), a),
      _mm_or_si128(_mm_and_si128(is2, two), _mm_and_si128(is3, three)));
}

// Writes the units of `decoded` that `kept` names (a bit each) to `out`,
// one after another, and moves `out` past them; writes eight units.
[[gnu::target("ssse3")]] inline void PutKept(__m128i decoded, unsigned kept,
                                             char16_t*& out) {
  const __m128i shuffle = _mm_loadu_si128(
      reinterpret_cast<const __m128i*>(kCompact.shuffle[kept]));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                   _mm_shuffle_epi8(decoded, shuffle));
  out += kCompact.count[kept];
}

// Decodes blocks of sixteen bytes from `in` on while each holds only
// characters of one, two and three bytes, some beyond ASCII (a block of
// ASCII alone CopyAscii copies faster), each with the same steps
// whatever it holds: a text with a letter beyond ASCII every few words has
// them at random places, where a branch on each would mostly guess wrong.
// Answers the bytes decoded; writes up to 16 units past them, as CopyAscii.
[[gnu::target("ssse3")]] size_t DecodeMixedBlocksSsse3(const char* in,
                                                       const char* end,
                                                       char16_t*& out_ref) {
  using namespace byte_scan_internal;
  const char* const start = in;
  char16_t* out = out_ref;  // in a register, not reloaded after each store
  auto bytes = [](int byte) { return _mm_set1_epi8(static_cast<char>(byte)); };
  const __m128i zero = _mm_setzero_si128();
  // What the block before asks of this one: continuations at its first one
  // or two bytes; and the bytes of the character that it began there.
  unsigned carry = 0;
  size_t cut = 0;
  // Compared as signed bytes: continuations 80 to BF are -128 to -65, leads
  // C2 to DF -62 to -33, leads E0 to EF -32 to -17.
  while (end - in >= 18) {
    const __m128i b0 = Load16(in);
    const __m128i b1 = Load16(in + 1);
    const __m128i b2 = Load16(in + 2);
    const unsigned high = Mask(b0);
    if (high == 0) {
      break;  // a run of ASCII, which CopyAscii copies faster
    }
    const __m128i conts_v = _mm_cmplt_epi8(b0, bytes(0xC0));
    const __m128i leads2_v = _mm_and_si128(_mm_cmpgt_epi8(b0, bytes(0xC1)),
                                           _mm_cmplt_epi8(b0, bytes(0xE0)));
    const __m128i leads3_v = _mm_and_si128(_mm_cmpgt_epi8(b0, bytes(0xDF)),
                                           _mm_cmplt_epi8(b0, bytes(0xF0)));
    const unsigned conts = Mask(conts_v);
    const unsigned leads2 = Mask(leads2_v);
    const unsigned leads3 = Mask(leads3_v);
    const unsigned wanted =
        (leads2 << 1) | (leads3 << 1) | (leads3 << 2) | carry;
    // The byte after E0 is A0 or above (else an overlong form), after ED
    // below A0 (else a surrogate); whether it is a continuation at all the
    // masks check.
    const __m128i low1 = _mm_cmplt_epi8(b1, bytes(0xA0));
    const unsigned bad_second = Mask(_mm_or_si128(
        _mm_and_si128(_mm_cmpeq_epi8(b0, bytes(0xE0)), low1),
        _mm_andnot_si128(low1, _mm_cmpeq_epi8(b0, bytes(0xED)))));
    // Every byte above ASCII a lead or a continuation, the continuations
    // exactly where the leads ask for them.
    const unsigned faults = ((leads2 | leads3 | conts) ^ high) |
                            (conts ^ (wanted & 0xFFFF)) | bad_second;
    if (faults != 0) {
      break;
    }
    // Each byte's code unit as the lead of its character, in two halves;
    // a character that goes on past the block is decoded here too, from
    // the bytes after it, which the next block checks.
    const unsigned keep = ~conts & 0xFFFF;
    PutKept(DecodeLeads(_mm_unpacklo_epi8(b0, zero),
                        _mm_unpacklo_epi8(b1, zero),
                        _mm_unpacklo_epi8(b2, zero),
                        _mm_unpacklo_epi8(leads2_v, leads2_v),
                        _mm_unpacklo_epi8(leads3_v, leads3_v)),
            keep & 0xFF, out);
    PutKept(DecodeLeads(_mm_unpackhi_epi8(b0, zero),
                        _mm_unpackhi_epi8(b1, zero),
                        _mm_unpackhi_epi8(b2, zero),
                        _mm_unpackhi_epi8(leads2_v, leads2_v),
                        _mm_unpackhi_epi8(leads3_v, leads3_v)),
            keep >> 8, out);
    carry = wanted >> 16;
    // Without a branch: a block ends inside a character now and then.
    const size_t last_lead =
        31 - static_cast<size_t>(std::countl_zero(leads2 | leads3 | 1u));
    cut = (16 - last_lead) * static_cast<size_t>(carry != 0);
    in += 16;
  }
  // A character begun by the last block and not checked by a next one is
  // left to the caller, its unit taken back.
  if (cut != 0) {
    in -= cut;
    --out;
  }
  out_ref = out;
  return static_cast<size_t>(in - start);
}

#endif

// Where the processor has the byte shuffle of SSSE3, decodes blocks of
// mixed text from `in` on (see DecodeMixedBlocksSsse3); answers the bytes
// decoded.
size_t DecodeMixedBlocks(const char* in, const char* end, char16_t*& out) {
#if defined(BRLFORM_SSSE3_BLOCKS)
  if (DecodesUtf8InBlocks()) {
    return DecodeMixedBlocksSsse3(in, end, out);
  }
#else
  (void)in;
  (void)end;
  (void)out;
#endif
  return 0;
}

}  // namespace

bool DecodesUtf8InBlocks() {
#if defined(BRLFORM_SSSE3_BLOCKS)
  static const bool ssse3 = __builtin_cpu_supports("ssse3");
  return ssse3;
#else
  return false;
#endif
}

bool DecodeUtf8(std::string_view bytes, char16_t* out, size_t& written) {
  // A run of ASCII shorter than this before a character beyond it: the
  // text goes on in blocks. Where such characters stand farther apart, as
  // in most German prose, one at a time between the runs goes faster.
  constexpr size_t kCloseTogether = 16;
  const char* const data = bytes.data();
  const char* const end = data + bytes.size();
  char16_t* dest = out;
  size_t i = 0;
  bool well_formed = true;
  while (i < bytes.size()) {
    const size_t run = i;
    i = static_cast<size_t>(CopyAscii(data + i, end, dest) - data);
    if (i - run < kCloseTogether) {
      i += DecodeMixedBlocks(data + i, end, dest);
    }
    // What the blocks leave, a character at a time.
    while (i < bytes.size() && static_cast<unsigned char>(data[i]) >= 0x80) {
      char32_t cp;
      const size_t length = NextSequence(bytes, i, cp);
      if (length == 0) {
        well_formed = false;
        break;
      }
      if (cp >= 0x10000) {
        *dest++ = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
        *dest++ = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
      } else {
        *dest++ = static_cast<char16_t>(cp);
      }
      i += length;
    }
    if (!well_formed) {
      break;
    }
  }
  written = static_cast<size_t>(dest - out);
  return well_formed;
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
  auto mask = [](__m128i flags) {
    return static_cast<unsigned>(_mm_movemask_epi8(flags));
  };
  auto set = [](int byte) { return _mm_set1_epi8(static_cast<char>(byte)); };
  // What the block before asks of this one: continuations at its first one
  // or two bytes, and whether its last byte was E0 or ED.
  unsigned carry = 0;
  unsigned carry_e0 = 0;
  unsigned carry_ed = 0;
  // The bytes of the sequence that the block before began and this one
  // ends; a block that fails hands over from that sequence's lead.
  size_t cut = 0;
  // Compared as signed bytes: continuation bytes 80 to BF are -128 to -65,
  // leads C2 to DF -62 to -33, leads E0 to EF -32 to -17.
  while (bytes.size() - i >= 16) {
    const __m128i block =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    const unsigned high = mask(block);
    const unsigned leads2 = mask(_mm_and_si128(
        _mm_cmpgt_epi8(block, set(0xC1)), _mm_cmplt_epi8(block, set(0xE0))));
    const unsigned leads3 = mask(_mm_and_si128(
        _mm_cmpgt_epi8(block, set(0xDF)), _mm_cmplt_epi8(block, set(0xF0))));
    const unsigned conts = mask(_mm_cmplt_epi8(block, set(0xC0)));
    // 80 to 9F: after E0 too low (an overlong form), after ED allowed (above
    // it, surrogates).
    const unsigned low_conts = mask(_mm_cmplt_epi8(block, set(0xA0)));
    const unsigned e0 = mask(_mm_cmpeq_epi8(block, set(0xE0)));
    const unsigned ed = mask(_mm_cmpeq_epi8(block, set(0xED)));
    const unsigned after_e0 = (e0 << 1) | carry_e0;
    const unsigned after_ed = (ed << 1) | carry_ed;
    // Every byte above ASCII a lead or a continuation, and the continuations
    // exactly where the leads ask for them.
    const unsigned wanted =
        (leads2 << 1) | (leads3 << 1) | (leads3 << 2) | carry;
    const unsigned faults = ((leads2 | leads3 | conts) ^ high) |
                            (conts ^ (wanted & 0xFFFF)) |
                            (after_e0 & low_conts) |
                            (after_ed & conts & ~low_conts);
    if (faults != 0) {
      return i - cut;
    }
    carry = wanted >> 16;
    carry_e0 = e0 >> 15;
    carry_ed = ed >> 15;
    // When the last lead's sequence goes on past the block, it starts
    // 16 - (its place) bytes before the next block.
    const unsigned leads = leads2 | leads3 | 1u;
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
