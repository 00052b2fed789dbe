// Escaped UTF-8: the strict decoder with escapes for what it rejects.
#include "text/escaped_utf8.h"

#include "text/utf16.h"
#include "text/utf8.h"

namespace brlform {
namespace {

// The low surrogates U+DC80 to U+DCFF stand for the bytes 80 to FF. For example, a stray byte C3
// becomes U+DCC3.
constexpr char16_t kEscapeBase = 0xDC80;

// A lone surrogate in the three-byte form: ED A0..BF 80..BF.
bool LoneSurrogateAt(std::string_view bytes, size_t i, char16_t& unit) {
  // Callers keep i below the size, so the subtraction cannot wrap.
  if (bytes.size() - i < 3 || static_cast<unsigned char>(bytes[i]) != 0xED) {
    return false;
  }
  const auto second = static_cast<unsigned char>(bytes[i + 1]);
  const auto third = static_cast<unsigned char>(bytes[i + 2]);
  if (second < 0xA0 || second > 0xBF || (third & 0xC0) != 0x80) {
    return false;
  }
  // ED B2 80 gives 0xD000 | (0x32 << 6) | 0 = U+DC80.
  unit =
      static_cast<char16_t>(0xD000 | ((second & 0x3F) << 6) | (third & 0x3F));
  return true;
}

// Code points come from the strict decoder: at most U+10FFFF and never a surrogate.
void AppendUtf16(char32_t cp, std::u16string& out) {
  if (cp >= 0x10000) {
    out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(cp));
  }
}

void AppendLoneSurrogate(char16_t unit, LoneSurrogates form, std::string& out) {
  if (form == LoneSurrogates::kThreeBytes) {
    // Every surrogate has 0xD in its top four bits, so the lead is always ED.
    out.push_back(static_cast<char>(0xE0 | (unit >> 12)));
    out.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
  } else if (unit >= kEscapeBase && unit <= kEscapeBase + 0x7F) {
    out.push_back(static_cast<char>(unit - kEscapeBase + 0x80));
  } else {
    out.push_back('?');
  }
}

}  // namespace

std::u16string DecodeEscapedUtf8(std::string_view bytes, LoneSurrogates form) {
  std::u16string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    char32_t cp;
    char16_t unit;
    // Strict decoding is tried first, so well-formed input never reaches the escapes.
    const size_t length = Utf8Sequence(bytes, i, cp);
    if (length > 0) {
      AppendUtf16(cp, out);
      i += length;
    } else if (form == LoneSurrogates::kThreeBytes &&
               LoneSurrogateAt(bytes, i, unit)) {
      out.push_back(unit);
      i += 3;
    } else {
      // Bytes below 80 always decode as ASCII, so the unit always lands in DC80 to DCFF.
      out.push_back(static_cast<char16_t>(
          kEscapeBase + static_cast<unsigned char>(bytes[i]) - 0x80));
      ++i;
    }
  }
  return out;
}

std::string EncodeEscapedUtf8(std::u16string_view text, LoneSurrogates form) {
  std::string out;
  // This is only a first guess: one unit may take up to three bytes.
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (IsHighSurrogate(unit) && i + 1 < text.size() &&
        IsLowSurrogate(text[i + 1])) {
      // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600, four bytes.
      AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00),
                 out);
      ++i;
    } else if (IsSurrogate(unit)) {
      AppendLoneSurrogate(unit, form, out);
    } else {
      AppendUtf8(unit, out);
    }
  }
  return out;
}

}  // namespace brlform
