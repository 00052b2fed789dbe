// Alert sounds on POSIX: the terminal bell on the controlling terminal.
#include <fcntl.h>
#include <unistd.h>

#include "system/sound.h"

namespace brlform {
namespace {

// BEL goes to the controlling terminal only, never into redirected output.
void TerminalBell() {
  int fd = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    return;
  }
  const char bell = '\a';
  [[maybe_unused]] ssize_t ignored = write(fd, &bell, 1);
  close(fd);
}

}  // namespace

void ErrorBeep() {
  TerminalBell();
}

void QuestionSound() {
  TerminalBell();
}

}  // namespace brlform
