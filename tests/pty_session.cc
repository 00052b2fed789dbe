// Child processes for the end-to-end tests: pipes and pseudo-terminals.
#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace brlform {
namespace {

// The clock is monotonic, so deadlines built from it are not moved by changes to the wall clock.
long long NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The pointers alias the strings inside `argv`, so they stay valid only while `argv` lives
// unchanged; execv needs the closing null.
std::vector<char*> ArgvPointers(const std::vector<std::string>& argv) {
  std::vector<char*> pointers;
  for (const std::string& arg : argv) {
    pointers.push_back(const_cast<char*>(arg.c_str()));
  }
  pointers.push_back(nullptr);
  return pointers;
}

// In the child: never returns.
[[noreturn]] void Exec(const std::vector<char*>& argv, const std::string& cwd) {
  // A failed chdir or a failed execv both end in _exit(127), which skips the atexit handlers and
  // stdio buffers copied from the parent.
  if (chdir(cwd.c_str()) == 0) {
    signal(SIGPIPE, SIG_DFL);
    // As from an interactive shell, even when the tests run in the
    // background of a script (which ignores SIGINT and SIGQUIT there).
    for (int fatal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
      signal(fatal, SIG_DFL);
    }
    // The signal mask survives exec, so it is cleared here rather than inherited from the test
    // process.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execv(argv[0], argv.data());
  }
  _exit(127);
}

// Polls every 5 ms; -1 means the deadline passed or waitpid failed, and the child is then still
// unreaped.
int WaitChild(int pid, int timeout_ms) {
  long long deadline = NowMs() + timeout_ms;
  int status = 0;
  for (;;) {
    int done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      return status;
    }
    if (done < 0 || NowMs() > deadline) {
      return -1;
    }
    usleep(5000);
  }
}

}  // namespace

PipedRun RunPiped(const std::vector<std::string>& argv, const std::string& cwd,
                  std::string_view input) {
  int in[2], out[2], err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) {
    throw std::runtime_error("pipe");
  }
  std::vector<char*> pointers = ArgvPointers(argv);
  pid_t pid = fork();
  if (pid == 0) {
    // The new session has no controlling terminal, so the child cannot open or signal the test's
    // terminal.
    setsid();
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    // When the test itself runs without standard streams, a pipe may
    // already sit on 0, 1 or 2; those stay.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
      if (fd > 2) {
        close(fd);
      }
    }
    Exec(pointers, cwd);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  // Process-wide: if the child exits before reading, the write below fails with EPIPE instead of
  // killing the test.
  signal(SIGPIPE, SIG_IGN);
  // The input is small: it fits into the pipe before the child reads.
  [[maybe_unused]] ssize_t written = write(in[1], input.data(), input.size());
  // Closing the write end is what gives the child end of file on its standard input.
  close(in[1]);
  PipedRun run;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* sinks[2] = {&run.output, &run.errors};
  int open_count = 2;
  // The whole read is bounded by 20 s; on expiry the still-open pipes are closed below.
  long long deadline = NowMs() + 20000;
  while (open_count > 0 && NowMs() < deadline) {
    if (poll(fds, 2, 1000) < 0 && errno != EINTR) {
      break;
    }
    for (int k = 0; k < 2; ++k) {
      // POLLHUP is included because a pipe whose writer is gone may report only that; the read
      // then returns 0 and the stream is closed.
      if (fds[k].fd >= 0 && (fds[k].revents & (POLLIN | POLLHUP)) != 0) {
        char buffer[4096];
        ssize_t got = read(fds[k].fd, buffer, sizeof(buffer));
        if (got > 0) {
          sinks[k]->append(buffer, static_cast<size_t>(got));
        } else {
          close(fds[k].fd);
          fds[k].fd = -1;
          --open_count;
        }
      }
    }
  }
  for (const pollfd& fd : fds) {
    if (fd.fd >= 0) {
      close(fd.fd);
    }
  }
  // Once both pipes are closed the child gets 5 s to exit; otherwise it is killed and reaped so no
  // zombie stays, and status remains -1.
  run.status = WaitChild(pid, 5000);
  if (run.status == -1) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  return run;
}

// The answer is built once: row 5, column 40 give ESC [ 5 ; 40 R.
PtySession::PtySession(const std::vector<std::string>& argv,
                       const std::string& cwd, int rows, int cols,
                       bool answer_cursor_reports, int report_row,
                       int report_col)
    : answer_reports_(answer_cursor_reports),
      report_("\x1b[" + std::to_string(report_row) + ";" +
              std::to_string(report_col) + "R") {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("openpty");
  }
  // Close-on-exec keeps both ends out of later children; in this child the slave reaches the
  // program only through the dup2 copies on 0 to 2.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
  std::vector<char*> pointers = ArgvPointers(argv);
  pid_ = fork();
  if (pid_ == 0) {
    setsid();
    // After setsid the child has no terminal, so this makes the slave its controlling terminal.
    ioctl(slave_, TIOCSCTTY, 0);
    dup2(slave_, 0);
    dup2(slave_, 1);
    dup2(slave_, 2);
    for (int fd = 0; fd <= 2; ++fd) {
      fcntl(fd, F_SETFD, 0);  // dup2 onto itself keeps close-on-exec
    }
    Exec(pointers, cwd);
  }
}

// Kills only a child still running (WNOHANG answers 0); after WaitExit pid_ is -1 and this step is
// skipped.
PtySession::~PtySession() {
  if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  close(master_);
  close(slave_);
}

// A short write is not retried.
void PtySession::Send(std::string_view bytes) {
  [[maybe_unused]] ssize_t written = write(master_, bytes.data(), bytes.size());
}

// A timeout with nothing to read answers true, as the terminal is still open; only a read of 0
// bytes or an error means the end.
bool PtySession::Pump(int timeout_ms) {
  pollfd poller{master_, POLLIN, 0};
  if (poll(&poller, 1, timeout_ms) <= 0) {
    return true;
  }
  char buffer[4096];
  ssize_t got = read(master_, buffer, sizeof(buffer));
  if (got <= 0) {
    return false;
  }
  output_.append(buffer, static_cast<size_t>(got));
  if (answer_reports_) {
    // Requests are counted over all output so far, so a request split across two reads is answered
    // once it is whole, and each request is answered exactly once.
    size_t requests = 0;
    for (size_t pos = output_.find("\x1b[6n"); pos != std::string::npos;
         pos = output_.find("\x1b[6n", pos + 1)) {
      ++requests;
    }
    for (; requests_answered_ < requests; ++requests_answered_) {
      Send(report_);
    }
  }
  return true;
}

// Counts non-overlapping matches: the search resumes after each match, so "aa" occurs once in
// "aaa".
bool PtySession::WaitFor(std::string_view needle, int count, int timeout_ms) {
  long long deadline = NowMs() + timeout_ms;
  for (;;) {
    int found = 0;
    for (size_t pos = output_.find(needle); pos != std::string::npos;
         pos = output_.find(needle, pos + needle.size())) {
      ++found;
    }
    if (found >= count) {
      return true;
    }
    long long left = deadline - NowMs();
    // Pumps in slices of at most 50 ms so the count is rechecked after each read.
    if (left <= 0 || !Pump(static_cast<int>(std::min(left, 50LL)))) {
      return false;
    }
  }
}

int PtySession::WaitExit(int timeout_ms) {
  long long deadline = NowMs() + timeout_ms;
  int status = 0;
  for (;;) {
    // Pump's result is ignored here: the loop ends only when waitpid reports the child or the
    // deadline passes.
    Pump(20);
    int done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      // The test holds the slave open, so the rest of the output is what
      // arrives before the line goes quiet.
      pollfd poller{master_, POLLIN, 0};
      while (poll(&poller, 1, 50) > 0 && Pump(0)) {
      }
      pid_ = -1;
      return status;
    }
    if (NowMs() > deadline) {
      return -1;
    }
  }
}

bool PtySession::GetMode(termios& mode) const {
  return tcgetattr(slave_, &mode) == 0;
}

bool PtySession::WaitForKeyMode(int timeout_ms) {
  long long deadline = NowMs() + timeout_ms;
  termios mode;
  // Keeps reading output while canonical mode is on, so a program blocked on a full terminal
  // buffer can still progress.
  while (GetMode(mode) && (mode.c_lflag & ICANON) != 0) {
    if (NowMs() > deadline || !Pump(10)) {
      return false;
    }
  }
  return true;
}

std::string WithoutCr(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != '\r') {
      out.push_back(c);
    }
  }
  return out;
}

// "a\n\nb" gives "a", "" and "b"; a final LF adds no empty line, and empty text gives no lines.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(pos));
      break;
    }
    lines.emplace_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  return lines;
}

}  // namespace brlform
