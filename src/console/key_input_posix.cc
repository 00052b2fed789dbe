// Key input on POSIX: a terminal in key mode, or redirected input.
#include "console/key_decoder.h"
#include "console/key_input.h"
#include "console/terminal_io_posix.h"

namespace brlform {
namespace {

class StandardInput : public ByteSource {
 public:
  int NextByte(int timeout_ms) override { return ReadInputByte(timeout_ms); }
  void Unread(unsigned char byte) override { UnreadInputByte(byte); }
};

}  // namespace

char16_t ReadKey() {
  StandardInput input;
  if (!InputIsTerminal()) {
    return DecodeStreamKey(input);
  }
  KeyModeScope key_mode;
  return DecodeTerminalKey(input);
}

}  // namespace brlform
