// Text file decoding: UTF-8, UTF-16 in either byte order, or ANSI.
#include "oracle/text_decoding.h"

#include "oracle/ansi_text.h"
#include "text/utf16.h"
#include "text/utf8_decoding.h"

namespace brlform {
namespace {

// Compares only the first `mark.size()` bytes, and substr clamps at the end, so input shorter than
// the mark compares unequal rather than throwing.
bool StartsWith(std::string_view bytes, std::string_view mark) {
  return bytes.substr(0, mark.size()) == mark;
}

// The length is halved with integer division, so 5 bytes after the mark give 2 units and the fifth
// byte is never read, while 0 bytes give an empty text.
std::u16string DecodeUtf16(std::string_view bytes, bool big_endian) {
  if (bytes.size() == 1) {
    throw ELoadError("UTF-16 text of a single byte");
  }
  std::u16string text(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i) {
    text[i] = ReadUtf16Unit(bytes.data() + 2 * i, big_endian);
  }
  return text;
}

}  // namespace

std::u16string DecodeText(std::string_view bytes) {
  if (StartsWith(bytes, "\xEF\xBB\xBF")) {
    std::u16string text;
    if (!DecodeUtf8(bytes.substr(3), text)) {
      throw ELoadError("malformed UTF-8");
    }
    return text;
  }
  if (StartsWith(bytes, "\xFF\xFE")) {
    return DecodeUtf16(bytes.substr(2), false);
  }
  if (StartsWith(bytes, "\xFE\xFF")) {
    return DecodeUtf16(bytes.substr(2), true);
  }
  // Any input without one of the three marks, an empty one included, falls through to the ANSI
  // decoder.
  std::u16string text;
  AppendAnsiDecoded(bytes, text);
  return text;
}

}  // namespace brlform
