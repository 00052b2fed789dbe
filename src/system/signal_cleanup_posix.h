// Files that a signal ending the process must not leave behind. Private to
// the system's POSIX files.
#ifndef BRLFORM_SYSTEM_SIGNAL_CLEANUP_POSIX_H_
#define BRLFORM_SYSTEM_SIGNAL_CLEANUP_POSIX_H_

#include <signal.h>

#include <string>

namespace brlform {

// Holds back SIGINT, SIGTERM, SIGHUP and SIGQUIT for its lifetime, so that a
// file is created or renamed together with its registration below; a signal
// that comes meanwhile is delivered when the object goes.
class FatalSignalsHeld {
 public:
  FatalSignalsHeld();
  ~FatalSignalsHeld();
  FatalSignalsHeld(const FatalSignalsHeld&) = delete;
  FatalSignalsHeld& operator=(const FatalSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// Has `path` removed when SIGINT, SIGTERM, SIGHUP or SIGQUIT ends the
// process; the signal then goes on to the handler that was in place before
// (the console's, which restores the terminal) or to its default action.
// A signal the process ignores stays ignored. Answers a slot for
// ForgetOnFatalSignal, or -1 when every slot is taken. Call it with the
// signals held.
int RemoveOnFatalSignal(const std::string& path);

// Drops the registration of `slot` (-1 does nothing). Call it with the
// signals held.
void ForgetOnFatalSignal(int slot);

}  // namespace brlform

#endif  // BRLFORM_SYSTEM_SIGNAL_CLEANUP_POSIX_H_
