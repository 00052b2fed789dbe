// Strict UTF-8 decoding.
#include "text/utf8_decoding.h"

#include <bit>

#include "text/byte_scan.h"

#if defined(BRLFORM_SSE2_SCANS)
#include <emmintrin.h>
#endif

namespace brlform {

bool DecodeUtf8(std::string_view bytes, char16_t* out, size_t& written) {
  size_t read = 0;
  Utf8Result result = utf8_internal::Decode(
      bytes, out, written, read, [](char32_t cp, char16_t*& dest) {
        if (cp >= 0x10000) {
          *dest++ = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
          *dest++ = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
          *dest++ = static_cast<char16_t>(cp);
        }
        return true;
      });
  return result == Utf8Result::kDone;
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
