// Turning the bytes of a terminal or of redirected input into key
// characters.
#ifndef BRLFORM_CONSOLE_KEY_DECODER_H_
#define BRLFORM_CONSOLE_KEY_DECODER_H_

namespace brlform {

// Where key bytes come from. NextByte answers a byte (0 to 255),
// kByteTimedOut when none came within `timeout_ms` (no limit when negative),
// or kByteEnded at the end of the input or on a read error. Unread hands a
// byte back: the next NextByte answers it again.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual int NextByte(int timeout_ms) = 0;
  virtual void Unread(unsigned char byte) = 0;
};

inline constexpr int kByteTimedOut = -1;
inline constexpr int kByteEnded = -2;

// How long the bytes of one key may lag behind its first byte: long enough
// for a terminal to send a whole escape sequence, short enough that the
// Escape key alone is answered at once.
inline constexpr int kKeySequenceWaitMs = 100;

inline constexpr char16_t kKeyEnter = 13;
inline constexpr char16_t kKeyEscape = 27;

// Reads bytes of a terminal in key mode until a key that produces a
// character: its UTF-16 code unit. CR and LF give kKeyEnter. ESC alone gives
// kKeyEscape; the sequences of keys without a character (ESC [ ..., ESC O x)
// and Alt+key (ESC followed at once by a key) are consumed and skipped. A
// malformed UTF-8 sequence, or a character beyond U+FFFF, gives U+FFFD, a key
// that no one asks for. A sequence cut short is such a key of its own: the
// byte that cut it is handed back and begins the next key. The end of the
// input gives kKeyEscape.
char16_t DecodeTerminalKey(ByteSource& source);

// Reads the next character of redirected input (UTF-8): LF and CR give
// kKeyEnter, the end of the input or a read error gives kKeyEscape; no escape
// sequences. Malformed UTF-8 as above.
char16_t DecodeStreamKey(ByteSource& source);

}  // namespace brlform

#endif  // BRLFORM_CONSOLE_KEY_DECODER_H_
