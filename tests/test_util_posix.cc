// Test helpers over POSIX: temp directories and child processes.
#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "test_util.h"

namespace brlform::testing {

// mkdtemp replaces the trailing six X characters in place, so pattern is both the template and the
// resulting name; a failure throws rather than leaving path_ empty.
ScopedTempDir::ScopedTempDir() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "brlform-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("mkdtemp failed");
  }
  path_ = pattern;
}

namespace {

// True when the tests run as root, for whom file permissions do not count.
bool RunningAsRoot() {
  return geteuid() == 0;
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void ExecBrlform(const std::vector<std::string>& args,
                              const std::string& cwd,
                              const std::string& input_path, int out_fd,
                              const RunOptions& options) {
  using Output = RunOptions::Output;
  // With kClosed, descriptor 1 is left closed, so writes fail; with kFull, every write to
  // /dev/full fails for lack of space; every other choice, kReaderGone included, writes into the
  // pipe, whose read end the parent closes for kReaderGone.
  if (options.output == Output::kClosed) {
    close(STDOUT_FILENO);
  } else if (options.output == Output::kFull) {
    int full = open("/dev/full", O_WRONLY);
    dup2(full, STDOUT_FILENO);
    close(full);
  } else {
    dup2(out_fd, STDOUT_FILENO);
  }
  // The pipe's extra descriptor is closed after dup2 so the child keeps only descriptor 1 for it;
  // with kClosed or kFull it goes unused.
  if (out_fd >= 0) {
    close(out_fd);
  }
  if (options.input_closed) {
    close(STDIN_FILENO);
  } else {
    // Standard input reads the file the parent wrote, so the program sees end of input right after
    // options.input.
    int in = open(input_path.c_str(), O_RDONLY);
    dup2(in, STDIN_FILENO);
    close(in);
  }
  // setgroups and setgid come before setuid because both need root, which setuid gives up; the
  // drop precedes chdir, so cwd must be reachable by the unprivileged user.
  if (options.drop_privileges && geteuid() == 0) {
    // nobody and nogroup on Debian.
    if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 ||
        setuid(65534) != 0) {
      _exit(kDropFailedStatus);
    }
  }
  if (chdir(cwd.c_str()) != 0) {
    _exit(kChdirFailedStatus);
  }
  // Each limit is set as both soft and hard limit, so the program cannot raise it; zero leaves the
  // inherited limit.
  if (options.file_size_limit > 0) {
    rlimit limit{options.file_size_limit, options.file_size_limit};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  if (options.address_space_limit > 0) {
    rlimit limit{options.address_space_limit, options.address_space_limit};
    setrlimit(RLIMIT_AS, &limit);
  }
  if (options.open_files_limit > 0) {
    // Closing every inherited descriptor above standard error means the limit counts only 0 to 2
    // and what the program opens: a limit of 5 leaves room for two more.
    close_range(3, ~0U, 0);
    rlimit limit{options.open_files_limit, options.open_files_limit};
    setrlimit(RLIMIT_NOFILE, &limit);
  }
  // The program ignores SIGPIPE and SIGXFSZ itself; it must not rely on an
  // inherited setting, so both start at their defaults.
  signal(SIGPIPE, SIG_DFL);
  signal(SIGXFSZ, SIG_DFL);
  // The signals that end a run reach it as they would from a shell.
  for (int fatal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    signal(fatal, SIG_DFL);
  }
  // An empty mask, so no signal blocked in the parent stays blocked in the program.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  // A pending alarm survives execve, so after timeout_seconds the program gets SIGALRM; zero sets
  // no alarm.
  alarm(options.timeout_seconds);
  // execve takes non-const char pointers, so the arguments are copied; the copies stay in scope
  // until execve.
  std::vector<char*> argv;
  std::string program =
      options.executable.empty() ? BRLFORM_EXECUTABLE : options.executable;
  argv.push_back(program.data());
  std::vector<std::string> copies = args;
  for (std::string& arg : copies) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);
  // The extra entries are appended after the inherited ones, not merged, so a name set in both
  // appears twice.
  std::vector<char*> envp;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    envp.push_back(*entry);
  }
  std::vector<std::string> extra = options.environment;
  for (std::string& entry : extra) {
    envp.push_back(entry.data());
  }
  envp.push_back(nullptr);
  execve(program.c_str(), argv.data(), envp.data());
  // Reached only when execve fails.
  _exit(kExecFailedStatus);
}

}  // namespace

BrlformChild::BrlformChild(const std::vector<std::string>& args,
                           const std::string& cwd, const RunOptions& options)
    : options_(options) {
  // Each child its own input file, so that runs at the same time do not
  // share one.
  static int count = 0;
  input_path_ = cwd + "/.stdin-" + std::to_string(getpid()) + "-" +
                std::to_string(++count);
  WriteFile(input_path_, options.input);
  int out_pipe[2];
  if (pipe(out_pipe) != 0) {
    throw std::runtime_error("pipe failed");
  }
  // The child never returns from ExecBrlform, so only the parent runs past this block.
  pid_ = fork();
  if (pid_ < 0) {
    throw std::runtime_error("fork failed");
  }
  if (pid_ == 0) {
    close(out_pipe[0]);
    ExecBrlform(args, cwd, input_path_, out_pipe[1], options);
  }
  // The parent closes its write end so that reading sees end of file once the child's copy closes;
  // for kReaderGone out_fd_ is not set.
  close(out_pipe[1]);
  if (options.output == RunOptions::Output::kReaderGone) {
    close(out_pipe[0]);
  } else {
    out_fd_ = out_pipe[0];
  }
}

BrlformChild::~BrlformChild() {
  if (!waited_) {
    // Kills and reaps a child never waited for, retrying waitpid when a signal interrupts it, so
    // none outlives the object.
    kill(pid_, SIGKILL);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  if (out_fd_ >= 0) {
    close(out_fd_);
  }
  unlink(input_path_.c_str());
}

// Returns true only when, without waiting, nothing is ready yet and the pipe stays open; false
// once end of file or a read error closes it, when it was closed already, or when poll fails. With
// wait, poll blocks, so the loop reads until end of file.
bool BrlformChild::ReadOutput(bool wait) {
  if (out_fd_ < 0) {
    return false;
  }
  char buffer[4096];
  for (;;) {
    pollfd poller{out_fd_, POLLIN, 0};
    int ready = poll(&poller, 1, wait ? -1 : 0);
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    if (ready <= 0) {
      return ready == 0;
    }
    ssize_t got = read(out_fd_, buffer, sizeof(buffer));
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      close(out_fd_);
      out_fd_ = -1;
      return false;
    }
    output_.append(buffer, static_cast<size_t>(got));
  }
}

const std::string& BrlformChild::OutputSoFar() {
  ReadOutput(false);
  return output_;
}

RunResult BrlformChild::Wait() {
  // Output is read to its end before reaping, since a child blocked on a full pipe would never
  // exit.
  ReadOutput(true);
  RunResult result;
  result.output = output_;
  int status = 0;
  rusage usage{};
  while (wait4(pid_, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  waited_ = true;
  // exit_status is -1 when a signal ended the child; term_signal is 0 when it exited.
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.term_signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  // User CPU time from wait4's usage: 1 second and 250000 microseconds give 1.25.
  result.user_seconds = static_cast<double>(usage.ru_utime.tv_sec) +
                        static_cast<double>(usage.ru_utime.tv_usec) / 1e6;
  if (options_.drop_privileges && RunningAsRoot() &&
      result.exit_status == kDropFailedStatus) {
    result.privileges_dropped = false;
  }
  // The input file is removed here and again in the destructor; the second unlink fails on the
  // missing file without effect.
  unlink(input_path_.c_str());
  return result;
}

std::string HostPath(std::string_view path) {
  // POSIX paths pass through unchanged.
  return std::string(path);
}

std::string FileNameOf(const std::filesystem::path& path) {
  return path.native();
}

bool OnWindows() {
  return false;
}

bool UnderWine() {
  return false;
}

std::string ProgramName() {
  return "brlform";
}

// The bytes go to the console unchanged, as UTF-8.
std::string ConsoleBytes(std::string_view utf8) {
  return std::string(utf8);
}

}  // namespace brlform::testing
