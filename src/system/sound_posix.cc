// Alert sounds on POSIX: the terminal bell for errors, the desktop's
// question sound through libcanberra (loaded at run time) for the question.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>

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

struct CanberraContext;
using ContextCreateFn = int (*)(CanberraContext**);
using ContextPlayFn = int (*)(CanberraContext*, std::uint32_t, ...);

// The libcanberra context of the run, created on first use. It is kept to
// the end of the process so that a sound already started plays to its end.
class Canberra {
 public:
  Canberra() {
    library_ = dlopen("libcanberra.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (library_ == nullptr) {
      return;
    }
    auto create =
        reinterpret_cast<ContextCreateFn>(dlsym(library_, "ca_context_create"));
    play_ = reinterpret_cast<ContextPlayFn>(dlsym(library_, "ca_context_play"));
    if (create == nullptr || play_ == nullptr || create(&context_) != 0) {
      context_ = nullptr;
    }
  }

  // Starts the theme sound `event_id` and returns at once; false when it
  // cannot be played (no library, no sound server, no such sound).
  bool Play(const char* event_id) {
    if (context_ == nullptr) {
      return false;
    }
    return play_(context_, 0, "event.id", event_id, "media.role", "event",
                 static_cast<const char*>(nullptr)) == 0;
  }

 private:
  void* library_ = nullptr;
  CanberraContext* context_ = nullptr;
  ContextPlayFn play_ = nullptr;
};

}  // namespace

void ErrorBeep() {
  TerminalBell();
}

void QuestionSound() {
  static Canberra* canberra = new Canberra();  // lives to the process's end
  if (!canberra->Play("dialog-question") &&
      !canberra->Play("window-question")) {
    TerminalBell();
  }
}

}  // namespace brlform
