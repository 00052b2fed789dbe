// System strings on POSIX are UTF-8 bytes; invalid bytes are carried through
// as lone surrogates.
#include "system/native_string.h"
#include "text/utf16.h"
#include "text/utf8.h"

namespace brlform {
namespace {

constexpr char16_t kEscapeBase = 0xDC80;

}  // namespace

std::u16string FromNativeString(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    char32_t cp;
    size_t len = Utf8Sequence(bytes, i, cp);
    if (len == 0) {
      out.push_back(static_cast<char16_t>(
          kEscapeBase + static_cast<unsigned char>(bytes[i]) - 0x80));
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += len;
  }
  return out;
}

std::string NativeString(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t unit = text[i];
    bool high = IsHighSurrogate(unit);
    if (high && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00),
                 out);
      ++i;
    } else if (unit >= kEscapeBase && unit <= kEscapeBase + 0x7F) {
      out.push_back(static_cast<char>(unit - kEscapeBase + 0x80));
    } else if (IsSurrogate(unit)) {
      out.push_back('?');
    } else {
      AppendUtf8(unit, out);
    }
  }
  return out;
}

}  // namespace brlform
