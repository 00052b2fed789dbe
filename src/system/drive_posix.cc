// The drive probe on POSIX: statvfs in a child process, so that a mount
// whose server hangs costs a time-out instead of the whole program. One
// child answers every question of a run: on this kind of machine each fork
// costs about two milliseconds, a good part of a short run.
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "system/drive.h"
#include "system/file_names.h"
#include "system/mount_info_posix.h"
#include "system/native_string.h"

namespace brlform {
namespace {

constexpr int kProbeTimeoutMs = 2000;

// Walks up from the full path in `dir` (cut in place) to the nearest
// existing directory and asks its file system for its size.
std::int64_t QueryFileSystem(char* dir) {
  struct stat info;
  while (stat(dir, &info) != 0 || !S_ISDIR(info.st_mode)) {
    char* slash = strrchr(dir, '/');
    if (slash == nullptr || (slash == dir && dir[1] == '\0')) {
      return -1;
    }
    slash[slash == dir ? 1 : 0] = '\0';
  }
  struct statvfs fs;
  if (statvfs(dir, &fs) != 0) {
    return -1;
  }
  return static_cast<std::int64_t>(fs.f_blocks) *
         static_cast<std::int64_t>(fs.f_frsize);
}

// Reads `size` bytes from `fd`; with `timeout_ms` >= 0 waits at most that
// long for each part of them. False on end of data, an error or time-out.
bool ReadFully(int fd, void* data, size_t size, int timeout_ms) {
  char* bytes = static_cast<char*>(data);
  size_t got = 0;
  pollfd poller{fd, POLLIN, 0};
  while (got < size) {
    int ready = poll(&poller, 1, timeout_ms);
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    if (ready <= 0) {
      return false;
    }
    ssize_t n = read(fd, bytes + got, size - got);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return false;
    }
    got += static_cast<size_t>(n);
  }
  return true;
}

bool WriteFully(int fd, const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    // MSG_NOSIGNAL: a child that is gone gives EPIPE, not SIGPIPE.
    ssize_t n = send(fd, bytes, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return false;
    }
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The child that answers: a path, as its length and bytes, in; its file
// system's size out; until the program closes its end.
[[noreturn]] void ServeProbes(int fd) {
  std::string path;  // the program has one thread: the child may allocate
  for (;;) {
    std::uint32_t length = 0;
    if (!ReadFully(fd, &length, sizeof(length), -1)) {
      _exit(0);
    }
    path.resize(length);
    if (!ReadFully(fd, path.data(), length, -1)) {
      _exit(0);
    }
    std::int64_t size = QueryFileSystem(path.data());
    if (!WriteFully(fd, &size, sizeof(size))) {
      _exit(0);
    }
  }
}

// The program's end of the probe child, started on the first question.
class DriveProbe {
 public:
  ~DriveProbe() {
    if (child_ > 0) {
      close(fd_);  // the child ends at the end of its questions
      while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
      }
    }
  }

  std::int64_t Ask(const std::string& path) {
    if (child_ <= 0 && !Start()) {
      // No descriptors or no process left for a child (a nearly exhausted
      // descriptor table, the process limit): the file system is asked here,
      // without the time-out, rather than calling a healthy one not ready.
      std::string dir = path;
      return QueryFileSystem(dir.data());
    }
    auto length = static_cast<std::uint32_t>(path.size());
    std::int64_t size = -1;
    if (path.size() == length && WriteFully(fd_, &length, sizeof(length)) &&
        WriteFully(fd_, path.data(), path.size()) &&
        ReadFully(fd_, &size, sizeof(size), kProbeTimeoutMs)) {
      return size;
    }
    // A child stuck in the kernel on a dead mount may not die at once; it
    // is not waited for, so the program goes on. The next question gets a
    // child of its own.
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, WNOHANG);
    close(fd_);
    child_ = -1;
    return -1;
  }

 private:
  bool Start() {
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) {
      return false;
    }
    pid_t child = fork();
    if (child < 0) {
      close(fds[0]);
      close(fds[1]);
      return false;
    }
    if (child == 0) {
      close(fds[0]);
      ServeProbes(fds[1]);
    }
    close(fds[1]);
    fd_ = fds[0];
    child_ = child;
    return true;
  }

  pid_t child_ = -1;
  int fd_ = -1;
};

}  // namespace

std::int64_t DriveSize(std::u16string_view path) {
  static DriveProbe probe;
  return probe.Ask(NativeString(ExpandFileName(path)));
}

bool DriveReady(std::u16string_view path) {
  return DriveSize(path) >= 0;
}

std::u16string DriveName(std::u16string_view path) {
  std::ifstream file("/proc/self/mountinfo");
  std::stringstream text;
  text << file.rdbuf();
  std::string point =
      MountPointOf(MountPoints(text.str()), NativeString(ExpandFileName(path)));
  return point.empty() ? u"/" : FromNativeString(point);
}

}  // namespace brlform
