// Removal of unfinished files when a signal ends the process.
#include "system/signal_cleanup_posix.h"

#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace brlform {
namespace {

constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kSignalCount = sizeof(kFatalSignals) / sizeof(kFatalSignals[0]);
constexpr int kSlots = 8;

// The names to remove, read by the handler: a name is copied before it is
// published and freed only after it is withdrawn.
static_assert(std::atomic<char*>::is_always_lock_free);
std::atomic<char*> pending[kSlots];
int registered = 0;
// What each signal did before the handler below took it over.
struct sigaction previous[kSignalCount];
bool taken_over[kSignalCount];

sigset_t FatalSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal_number : kFatalSignals) {
    sigaddset(&set, signal_number);
  }
  return set;
}

int IndexOf(int signal_number) {
  for (int i = 0; i < kSignalCount; ++i) {
    if (kFatalSignals[i] == signal_number) {
      return i;
    }
  }
  return 0;
}

// Only async-signal-safe calls. The signal raised again stays pending until
// this handler returns and then meets the action that was there before.
void RemoveAndPassOn(int signal_number) {
  const int saved_errno = errno;
  for (std::atomic<char*>& slot : pending) {
    char* name = slot.load();
    if (name != nullptr) {
      unlink(name);
    }
  }
  sigaction(signal_number, &previous[IndexOf(signal_number)], nullptr);
  raise(signal_number);
  errno = saved_errno;
}

void TakeOverSignals() {
  for (int i = 0; i < kSignalCount; ++i) {
    taken_over[i] = false;
    struct sigaction current {};
    // A signal ignored (nohup) cannot end the process.
    if (sigaction(kFatalSignals[i], nullptr, &current) != 0 ||
        current.sa_handler == SIG_IGN) {
      continue;
    }
    struct sigaction action {};
    action.sa_handler = RemoveAndPassOn;
    action.sa_mask = FatalSignalSet();
    action.sa_flags = SA_RESTART;
    taken_over[i] = sigaction(kFatalSignals[i], &action, &previous[i]) == 0;
  }
}

// Gives each signal its earlier action back, unless another handler has
// been put in place since.
void HandBackSignals() {
  for (int i = 0; i < kSignalCount; ++i) {
    struct sigaction current {};
    if (taken_over[i] && sigaction(kFatalSignals[i], nullptr, &current) == 0 &&
        current.sa_handler == RemoveAndPassOn) {
      sigaction(kFatalSignals[i], &previous[i], nullptr);
    }
    taken_over[i] = false;
  }
}

}  // namespace

FatalSignalsHeld::FatalSignalsHeld() {
  sigset_t fatal = FatalSignalSet();
  sigprocmask(SIG_BLOCK, &fatal, &previous_);
}

FatalSignalsHeld::~FatalSignalsHeld() {
  sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

int RemoveOnFatalSignal(const std::string& path) {
  for (int slot = 0; slot < kSlots; ++slot) {
    if (pending[slot].load() != nullptr) {
      continue;
    }
    char* name = strdup(path.c_str());
    if (name == nullptr) {
      return -1;
    }
    if (registered++ == 0) {
      TakeOverSignals();
    }
    pending[slot].store(name);
    return slot;
  }
  return -1;
}

void ForgetOnFatalSignal(int slot) {
  if (slot < 0 || slot >= kSlots) {
    return;
  }
  char* name = pending[slot].exchange(nullptr);
  if (name == nullptr) {
    return;
  }
  free(name);
  if (--registered == 0) {
    HandBackSignals();
  }
}

}  // namespace brlform
