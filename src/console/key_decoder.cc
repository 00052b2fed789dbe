// Key decoding: UTF-8 characters and VT100 escape sequences.
#include "console/key_decoder.h"

namespace brlform {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsContinuation(int byte) {
  return byte >= 0x80 && byte <= 0xBF;
}

// Completes the UTF-8 character that `lead` begins; continuation bytes may
// lag by `wait_ms` each. A byte that is no continuation ends the character
// as unusable and is handed back, to begin the next key.
char16_t DecodeUtf8(ByteSource& source, int lead, int wait_ms) {
  if (lead < 0x80) {
    return static_cast<char16_t>(lead);
  }
  int more;
  char32_t code;
  char32_t lowest;
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1, code = lead & 0x1F, lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2, code = lead & 0x0F, lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3, code = lead & 0x07, lowest = 0x10000;
  } else {
    return kReplacement;
  }
  for (int k = 0; k < more; ++k) {
    int byte = source.NextByte(wait_ms);
    if (!IsContinuation(byte)) {
      if (byte >= 0) {
        source.Unread(static_cast<unsigned char>(byte));
      }
      return kReplacement;
    }
    code = (code << 6) | static_cast<char32_t>(byte & 0x3F);
  }
  if (code < lowest || code > 0xFFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return kReplacement;
  }
  return static_cast<char16_t>(code);
}

// Consumes the rest of a control sequence after ESC [: parameter and
// intermediate bytes up to the final byte. The Linux console's function
// keys send ESC [ [ A and so on: one more byte.
void SkipControlSequence(ByteSource& source) {
  int byte = source.NextByte(kKeySequenceWaitMs);
  if (byte == '[') {
    source.NextByte(kKeySequenceWaitMs);
    return;
  }
  while (byte >= 0x20 && byte <= 0x3F) {
    byte = source.NextByte(kKeySequenceWaitMs);
  }
}

}  // namespace

char16_t DecodeTerminalKey(ByteSource& source) {
  for (;;) {
    int byte = source.NextByte(-1);
    if (byte == kByteEnded) {
      return kKeyEscape;
    }
    if (byte == '\r' || byte == '\n') {
      return kKeyEnter;
    }
    if (byte != kKeyEscape) {
      return DecodeUtf8(source, byte, kKeySequenceWaitMs);
    }
    int next = source.NextByte(kKeySequenceWaitMs);
    if (next < 0 || next == kKeyEscape) {
      return kKeyEscape;
    }
    if (next == '[') {
      SkipControlSequence(source);
    } else if (next == 'O') {
      source.NextByte(kKeySequenceWaitMs);
    } else {
      DecodeUtf8(source, next, kKeySequenceWaitMs);  // Alt+key
    }
  }
}

char16_t DecodeStreamKey(ByteSource& source) {
  int byte = source.NextByte(-1);
  if (byte < 0) {
    return kKeyEscape;
  }
  if (byte == '\r' || byte == '\n') {
    return kKeyEnter;
  }
  return DecodeUtf8(source, byte, -1);
}

}  // namespace brlform
