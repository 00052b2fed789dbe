// Terminal modes and raw input bytes on POSIX (termios, poll).
#include "console/terminal_io_posix.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <string>

namespace brlform {
namespace {

// The mode to put back, readable from a signal handler.
termios saved_mode;
// Number of KeyModeScope objects alive; only the outermost one sets and restores the terminal
// mode. It is volatile sig_atomic_t so that RestoreAndReraise reads a current value.
volatile sig_atomic_t key_mode_depth = 0;

// Bytes read ahead that are to be read again. Made on first use: a deque
// takes memory as it is made, which before main could not fail with a
// message.
std::deque<unsigned char>& KeptInput() {
  static std::deque<unsigned char> kept;
  return kept;
}

constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Puts the saved mode back only while a scope is active. It then resets the default action and
// raises the signal again, so the process ends as that signal would have ended it.
void RestoreAndReraise(int signal_number) {
  if (key_mode_depth > 0) {
    tcsetattr(STDIN_FILENO, TCSANOW, &saved_mode);
  }
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

// Installed once; a signal the parent process ignores stays ignored.
void InstallRestoreHandlers() {
  static bool installed = false;
  if (installed) {
    return;
  }
  installed = true;
  for (int signal_number : kFatalSignals) {
    struct sigaction old_action {};
    // If the query fails, the handler is installed anyway; only a signal found ignored is skipped.
    if (sigaction(signal_number, nullptr, &old_action) == 0 &&
        old_action.sa_handler == SIG_IGN) {
      continue;
    }
    struct sigaction action {};
    action.sa_handler = RestoreAndReraise;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
  }
}

long long NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // Uses the monotonic clock, so a change of the wall-clock time cannot stretch or cut the cursor
  // query's deadline.
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// One byte straight from the descriptor, past the kept bytes.
int ReadFreshByte(int timeout_ms) {
  pollfd poller{STDIN_FILENO, POLLIN, 0};
  for (;;) {
    int ready = poll(&poller, 1, timeout_ms < 0 ? -1 : timeout_ms);
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    // A timeout of -1 waits without limit, so 0 ready means the given milliseconds passed.
    if (ready == 0) {
      return kByteTimedOut;
    }
    unsigned char byte;
    ssize_t got = read(STDIN_FILENO, &byte, 1);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    // A read that answers 0 is the end of the input; it gives kByteEnded, as a failed read does.
    return got == 1 ? byte : kByteEnded;
  }
}

// Finds a complete cursor report ESC [ digits ; digits R in `bytes`; on
// success cuts it out and stores the numbers.
bool TakeCursorReport(std::string& bytes, int& row, int& col) {
  // Each ESC [ is tried as a start, because key bytes may come before the report: in
  // "\x1b[A\x1b[12;40R" the first start fails at 'A' and the second yields row 12, col 40.
  for (size_t start = bytes.find("\x1b["); start != std::string::npos;
       start = bytes.find("\x1b[", start + 1)) {
    size_t pos = start + 2;
    int numbers[2] = {0, 0};
    bool complete = false;
    for (int k = 0; k < 2; ++k) {
      size_t first = pos;
      // At most five digits per number, so numbers[k] stays below 100000 and cannot overflow an
      // int.
      while (pos < bytes.size() && bytes[pos] >= '0' && bytes[pos] <= '9' &&
             pos - first < 5) {
        numbers[k] = numbers[k] * 10 + (bytes[pos] - '0');
        ++pos;
      }
      char expected = k == 0 ? ';' : 'R';
      if (pos == first || pos >= bytes.size() || bytes[pos] != expected) {
        break;
      }
      ++pos;
      complete = k == 1;
    }
    if (complete) {
      row = numbers[0];
      col = numbers[1];
      // Only the report is cut out; the bytes around it stay, to be kept as input.
      bytes.erase(start, pos - start);
      return true;
    }
  }
  return false;
}

void ChangeFlag(int fd, tcflag_t termios::*field, tcflag_t flag, bool on) {
  termios mode;
  if (!isatty(fd) || tcgetattr(fd, &mode) != 0) {
    return;
  }
  tcflag_t changed = on ? (mode.*field | flag) : (mode.*field & ~flag);
  if (changed != mode.*field) {
    mode.*field = changed;
    tcsetattr(fd, TCSANOW, &mode);
  }
}

}  // namespace

bool InputIsTerminal() {
  return isatty(STDIN_FILENO) != 0;
}

bool OutputIsTerminal() {
  return isatty(STDOUT_FILENO) != 0;
}

// A nested scope only counts; the terminal is already in key mode.
KeyModeScope::KeyModeScope() : switched_(false) {
  if (key_mode_depth > 0) {
    key_mode_depth = key_mode_depth + 1;
    switched_ = true;
    return;
  }
  termios mode;
  if (!InputIsTerminal() || tcgetattr(STDIN_FILENO, &mode) != 0) {
    return;
  }
  // saved_mode is filled before the depth becomes 1, so the signal handler never restores a mode
  // that was not saved.
  InstallRestoreHandlers();
  saved_mode = mode;
  key_mode_depth = 1;
  switched_ = true;
  mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  // With VMIN 1 and VTIME 0, read returns after each single byte; all waiting with a limit is done
  // by poll in ReadFreshByte.
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &mode);
}

KeyModeScope::~KeyModeScope() {
  if (!switched_) {
    return;
  }
  // Only the outermost scope restores the mode; inner ones just lower the count.
  if (key_mode_depth == 1) {
    tcsetattr(STDIN_FILENO, TCSANOW, &saved_mode);
  }
  key_mode_depth = key_mode_depth - 1;
}

int ReadInputByte(int timeout_ms) {
  std::deque<unsigned char>& kept_input = KeptInput();
  // Kept bytes are answered at once, whatever the timeout.
  if (!kept_input.empty()) {
    unsigned char byte = kept_input.front();
    kept_input.pop_front();
    return byte;
  }
  return ReadFreshByte(timeout_ms);
}

void UnreadInputByte(unsigned char byte) {
  // An unread byte goes to the front, ahead of the bytes kept from a cursor query.
  KeptInput().push_front(byte);
}

bool QueryCursorPosition(int& row, int& col) {
  row = 0;
  col = 0;
  if (!InputIsTerminal() || !OutputIsTerminal()) {
    return false;
  }
  constexpr int kAnswerTimeoutMs = 300;
  // Key mode makes the terminal's answer arrive byte by byte, neither echoed nor held back until a
  // line end.
  KeyModeScope key_mode;
  static const char kRequest[] = "\x1b[6n";
  if (write(STDOUT_FILENO, kRequest, sizeof(kRequest) - 1) !=
      static_cast<ssize_t>(sizeof(kRequest) - 1)) {
    return false;
  }
  std::string received;
  long long deadline = NowMs() + kAnswerTimeoutMs;
  bool answered = false;
  for (long long left = kAnswerTimeoutMs; left > 0; left = deadline - NowMs()) {
    // Reads fresh bytes only, so bytes kept earlier stay ahead of those arriving now.
    int byte = ReadFreshByte(static_cast<int>(left));
    if (byte < 0) {
      break;
    }
    received.push_back(static_cast<char>(byte));
    // Every report ends in 'R', so the search runs only when one arrives.
    if (byte == 'R' && TakeCursorReport(received, row, col)) {
      answered = true;
      break;
    }
  }
  // Appended after any bytes kept earlier, so ReadInputByte answers them in the order they came;
  // an answer cut off by the deadline becomes input too.
  KeptInput().insert(KeptInput().end(), received.begin(), received.end());
  return answered;
}

void SetOutputProcessing(bool on) {
  ChangeFlag(STDOUT_FILENO, &termios::c_oflag, OPOST, on);
}

void SetInputSignals(bool on) {
  ChangeFlag(STDIN_FILENO, &termios::c_lflag, ISIG, on);
}

}  // namespace brlform
