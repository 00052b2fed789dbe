// Strict UTF-8 decoding.
#include "text/utf8_decoding.h"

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

// Checks blocks of sixteen bytes that hold only ASCII and two-byte sequences
// (most Latin text) at once, from `i` on; answers where it stopped: at the
// first block with anything else, which the caller checks byte by byte.
size_t SkipAsciiAndPairs(std::string_view bytes, size_t i) {
#if defined(BRLFORM_SSE2_SCANS)
  const char* data = bytes.data();
  // Compared as signed bytes: leads C2 to DF are -62 to -33, continuation
  // bytes 80 to BF are -128 to -65.
  const __m128i lead_low = _mm_set1_epi8(-63), lead_high = _mm_set1_epi8(-32);
  const __m128i cont_high = _mm_set1_epi8(-64);
  while (bytes.size() - i >= 16) {
    const __m128i block =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    const auto high = static_cast<unsigned>(_mm_movemask_epi8(block));
    if (high == 0) {
      i += 16;
      continue;
    }
    const auto leads = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(
        _mm_cmpgt_epi8(block, lead_low), _mm_cmplt_epi8(block, lead_high))));
    const auto conts = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmplt_epi8(block, cont_high)));
    // Every byte above ASCII a lead or a continuation, every continuation
    // right after a lead and every lead right before one; a lead in the
    // last byte is checked again with the next block.
    if ((leads | conts) != high || conts != ((leads << 1) & 0xFFFF)) {
      break;
    }
    i += (leads & 0x8000) != 0 ? 15 : 16;
  }
#else
  (void)bytes;
#endif
  return i;
}

}  // namespace

bool IsWellFormedUtf8(std::string_view bytes) {
  const char* data = bytes.data();
  for (size_t i = 0; i < bytes.size();) {
    i = SkipAsciiAndPairs(bytes, i);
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
