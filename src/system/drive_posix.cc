// The drive probe on POSIX: statvfs in a child process, so that a mount
// whose server hangs costs a time-out instead of the whole program.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "system/drive.h"
#include "system/file_names.h"
#include "system/mount_info.h"
#include "system/native_string.h"

namespace brlform {
namespace {

constexpr int kProbeTimeoutMs = 2000;

// Runs in the child: walks up from the full path in `dir` (cut in place) to
// the nearest existing directory and asks its file system for its size. It
// allocates nothing, as befits a forked child.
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

// Reads the child's answer, waiting at most kProbeTimeoutMs in all.
bool ReadAnswer(int fd, std::int64_t& answer) {
  char* bytes = reinterpret_cast<char*>(&answer);
  size_t got = 0;
  pollfd poller{fd, POLLIN, 0};
  while (got < sizeof(answer)) {
    int ready = poll(&poller, 1, kProbeTimeoutMs);
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    if (ready <= 0) {
      return false;
    }
    ssize_t n = read(fd, bytes + got, sizeof(answer) - got);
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

}  // namespace

std::int64_t DriveSize(std::u16string_view path) {
  std::string full = NativeString(ExpandFileName(path));
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    return -1;
  }
  pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return -1;
  }
  if (child == 0) {
    close(fds[0]);
    std::int64_t size = QueryFileSystem(full.data());
    [[maybe_unused]] ssize_t ignored = write(fds[1], &size, sizeof(size));
    _exit(0);
  }
  close(fds[1]);
  std::int64_t size = -1;
  bool answered = ReadAnswer(fds[0], size);
  close(fds[0]);
  if (!answered) {
    // A child stuck in the kernel on a dead mount may not die at once; it
    // is not waited for, so the program goes on.
    kill(child, SIGKILL);
    waitpid(child, nullptr, WNOHANG);
    return -1;
  }
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  return size;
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
