// The output file on POSIX: written under a temporary name in the target's
// directory and renamed over the target once complete; the steps of
// output_file.cc, and the constructor and destructor, which know the state.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "system/native_string.h"
#include "system/output_file_platform.h"
#include "system/signal_cleanup_posix.h"

namespace brlform {

struct OutputFileState {
  int fd = -1;
  std::string target;    // the file to replace, links followed
  std::string new_file;  // beside it; empty when written in place
  std::string never_replace;
  int signal_slot = -1;
  bool replaces_old = false;  // the target existed: its owner and mode stay
  mode_t old_mode = 0;
  uid_t old_owner = 0;
  gid_t old_group = 0;
};

namespace {

// Linux gives up after 40 links as well.
constexpr int kMaxLinks = 40;
// Room in a name of at most 255 bytes for the dot and the unique suffix.
constexpr size_t kMaxBaseInTempName = 200;

[[noreturn]] void ThrowFileError(const std::string& path, const char* what) {
  const int code = errno;
  throw EFileError(std::string(what) + " " + path + ": " + strerror(code));
}

size_t NameStart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

bool ReadLink(const std::string& path, std::string& target) {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t size = readlink(path.c_str(), buffer.data(), buffer.size());
    if (size < 0) {
      return false;
    }
    if (static_cast<size_t>(size) < buffer.size()) {
      target.assign(buffer.data(), static_cast<size_t>(size));
      return true;
    }
    buffer.resize(buffer.size() * 2);
  }
}

// The name that the symbolic links starting at `path` lead to, which need
// not exist yet (a dangling link's target is created, as a plain open
// would). A relative link counts from the link's own directory.
std::string FollowLinks(std::string path) {
  for (int hops = 0; hops <= kMaxLinks; ++hops) {
    struct stat info;
    std::string target;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode) ||
        !ReadLink(path, target)) {
      return path;
    }
    if (target.empty() || target.front() != '/') {
      target.insert(0, path, 0, NameStart(path));
    }
    path = std::move(target);
  }
  errno = ELOOP;
  ThrowFileError(path, "cannot create");
}

// True when `a` and `b` both exist and are one file (the same inode).
bool SameFile(const std::string& a, const std::string& b) {
  struct stat info_a;
  struct stat info_b;
  return !a.empty() && !b.empty() && stat(a.c_str(), &info_a) == 0 &&
         stat(b.c_str(), &info_b) == 0 && info_a.st_dev == info_b.st_dev &&
         info_a.st_ino == info_b.st_ino;
}

void RefuseToReplace(const OutputFileState& state) {
  if (SameFile(state.target, state.never_replace)) {
    errno = EEXIST;
    ThrowFileError(state.target, "would replace the input");
  }
}

// O_NONBLOCK keeps the open of a FIFO without reader from waiting for one
// forever: it fails with ENXIO instead. Once open, writes block as usual.
int OpenInPlace(const std::string& path) {
  const int fd = open(path.c_str(),
                      O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    return -1;
  }
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// A name beside the target that no other run picks: the process id, the
// time and a count, tried again while the name is taken.
std::string NewFileName(const std::string& target, unsigned attempt) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  char suffix[64];
  snprintf(suffix, sizeof suffix, ".%ld-%lx-%u.tmp",
           static_cast<long>(getpid()), static_cast<unsigned long>(now.tv_nsec),
           attempt);
  const size_t start = NameStart(target);
  return target.substr(0, start) + "." +
         target.substr(start, kMaxBaseInTempName) + suffix;
}

// Creates the new file with its signal registration, both or neither.
void CreateNewFile(OutputFileState& state) {
  // A file about to be replaced gets its mode in Close; until then only the
  // owner may open it. A new file gets what a plain create gives.
  const mode_t mode = state.replaces_old ? 0600 : 0666;
  for (unsigned attempt = 0;; ++attempt) {
    std::string name = NewFileName(state.target, attempt);
    FatalSignalsHeld held;
    state.fd = open(name.c_str(),
                    O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
    if (state.fd >= 0) {
      state.new_file = std::move(name);
      state.signal_slot = RemoveOnFatalSignal(state.new_file);
      return;
    }
    if (errno != EEXIST || attempt >= 100) {
      ThrowFileError(state.target, "cannot create");
    }
  }
}

// The old file's owner and group where the process may give them (root, or
// a group it belongs to), then its mode plus the owner's write permission.
// Set-user-ID and set-group-ID stay only with the owner and group they
// belonged to. Refusals leave the new file as created.
void TakeOverOwnerAndMode(const OutputFileState& state) {
  struct stat info;
  if (fstat(state.fd, &info) != 0) {
    return;
  }
  if (info.st_uid != state.old_owner || info.st_gid != state.old_group) {
    if (fchown(state.fd, state.old_owner, state.old_group) != 0) {
      (void)!fchown(state.fd, static_cast<uid_t>(-1), state.old_group);
    }
    if (fstat(state.fd, &info) != 0) {
      return;
    }
  }
  mode_t mode = (state.old_mode & 07777) | S_IWUSR;
  if (info.st_uid != state.old_owner || info.st_gid != state.old_group) {
    mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
  }
  fchmod(state.fd, mode);
}

// Makes the rename itself last through a crash; not every file system
// lets a directory be synced, which changes nothing for the file.
void SyncDirectoryOf(const std::string& path) {
  const size_t start = NameStart(path);
  const std::string directory = start == 0 ? "." : path.substr(0, start);
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

}  // namespace

void WriteOutput(OutputFileState& state, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(state.fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      ThrowFileError(state.target, "cannot write");
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

void RewriteOutput(OutputFileState& state, std::uint64_t offset,
                   std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = pwrite(state.fd, bytes.data(), bytes.size(),
                                   static_cast<off_t>(offset));
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      ThrowFileError(state.target, "cannot write");
    }
    bytes.remove_prefix(static_cast<size_t>(written));
    offset += static_cast<std::uint64_t>(written);
  }
}

bool OutputIsOpen(const OutputFileState& state) {
  return state.fd >= 0;
}

bool WritesNewFile(const OutputFileState& state) {
  return !state.new_file.empty();
}

void CloseInPlace(OutputFileState& state) {
  if (close(std::exchange(state.fd, -1)) != 0) {
    ThrowFileError(state.target, "cannot close");
  }
}

void PutInPlace(OutputFileState& state) {
  if (state.replaces_old) {
    TakeOverOwnerAndMode(state);
  }
  // The content is on the disk before the name points to it. A file system
  // that cannot sync (some FUSE and special ones) says so; that is no
  // failure of the write.
  if (fsync(state.fd) != 0 && errno != EINVAL && errno != ENOSYS &&
      errno != ENOTSUP) {
    ThrowFileError(state.target, "cannot write");
  }
  if (close(std::exchange(state.fd, -1)) != 0) {
    ThrowFileError(state.target, "cannot close");
  }
  // The question before the write could not see what has changed since.
  RefuseToReplace(state);
  {
    FatalSignalsHeld held;
    if (rename(state.new_file.c_str(), state.target.c_str()) != 0) {
      ThrowFileError(state.target, "cannot replace");
    }
    ForgetOnFatalSignal(std::exchange(state.signal_slot, -1));
    state.new_file.clear();
  }
  SyncDirectoryOf(state.target);
}

void DiscardOutput(OutputFileState& state) {
  if (!state.new_file.empty()) {
    FatalSignalsHeld held;
    unlink(state.new_file.c_str());
    ForgetOnFatalSignal(std::exchange(state.signal_slot, -1));
    state.new_file.clear();
  }
  if (state.fd >= 0) {
    close(std::exchange(state.fd, -1));
  }
}

void ThrowClosedAfterFailure(const OutputFileState& state) {
  errno = EIO;
  ThrowFileError(state.target, "nothing to close after a failure");
}

OutputFile::OutputFile(std::u16string_view path,
                       std::u16string_view never_replace, bool new_file_only)
    : state_(std::make_unique<OutputFileState>()) {
  OutputFileState& state = *state_;
  state.target = FollowLinks(NativeString(path));
  state.never_replace = NativeString(never_replace);
  RefuseToReplace(state);
  struct stat info;
  if (stat(state.target.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) {
      errno = EISDIR;
      ThrowFileError(state.target, "cannot create");
    }
    if (!S_ISREG(info.st_mode)) {
      if (new_file_only) {
        errno = ENOTSUP;
        ThrowFileError(state.target, "would be written in place");
      }
      // Nothing to keep, and the node itself must stay.
      state.fd = OpenInPlace(state.target);
      if (state.fd < 0) {
        ThrowFileError(state.target, "cannot create");
      }
      return;
    }
    state.replaces_old = true;
    state.old_mode = info.st_mode;
    state.old_owner = info.st_uid;
    state.old_group = info.st_gid;
  }
  CreateNewFile(state);
}

OutputFile::~OutputFile() {
  DiscardOutput(*state_);
}

}  // namespace brlform
