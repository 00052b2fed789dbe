// Reading input files over POSIX descriptors.
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "system/file_services.h"
#include "system/native_string.h"

namespace brlform {
namespace {

[[noreturn]] void ThrowFileError(std::u16string_view path, const char* what) {
  int code = errno;
  throw EFileError(std::string(what) + " " + NativeString(path) + ": " +
                   strerror(code));
}

// Closes a descriptor on every way out.
class ScopedFd {
 public:
  explicit ScopedFd(int fd) : fd_(fd) {}
  ~ScopedFd() {
    if (fd_ >= 0) {
      close(fd_);
    }
  }
  ScopedFd(const ScopedFd&) = delete;
  ScopedFd& operator=(const ScopedFd&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// O_NONBLOCK keeps the open of a FIFO without writer from waiting for one.
int OpenForReading(std::u16string_view path) {
  return open(NativeString(path).c_str(),
              O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

// Opens a regular file for reading and tells its size.
int OpenRegularFile(std::u16string_view path, size_t& size) {
  ScopedFd fd(OpenForReading(path));
  if (fd.get() < 0) {
    ThrowFileError(path, "cannot open");
  }
  struct stat info;
  if (fstat(fd.get(), &info) != 0) {
    ThrowFileError(path, "cannot examine");
  }
  if (!S_ISREG(info.st_mode)) {
    errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    ThrowFileError(path, "not a regular file:");
  }
  size = static_cast<size_t>(info.st_size);
  return fd.release();
}

}  // namespace

InputFile::InputFile(std::u16string_view path) : path_(NativeString(path)) {
  size_t size = 0;
  const int fd = OpenRegularFile(path, size);
  handle_ = fd;
  struct stat info;
  if (fstat(fd, &info) != 0) {
    int code = errno;
    close(fd);
    errno = code;
    ThrowFileError(path, "cannot examine");
  }
  size_ = static_cast<std::uint64_t>(info.st_size);
  modified_seconds_ = info.st_mtim.tv_sec;
  modified_nanoseconds_ = info.st_mtim.tv_nsec;
}

InputFile::~InputFile() {
  if (handle_ >= 0) {
    close(static_cast<int>(handle_));
  }
}

size_t InputFile::Read(char* buffer, size_t size) {
  for (;;) {
    ssize_t got = pread(static_cast<int>(handle_), buffer, size,
                        static_cast<off_t>(offset_));
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      throw EFileError("cannot read " + path_ + ": " + strerror(errno));
    }
    offset_ += static_cast<std::uint64_t>(got);
    if (got == 0 && size > 0) {
      CheckUnchanged();
    }
    return static_cast<size_t>(got);
  }
}

// A file that reports the size 0 tells nothing by its size and times (the
// kernel makes up its text when it is read): it is taken as it reads.
void InputFile::CheckUnchanged() {
  if (size_ == 0) {
    return;
  }
  struct stat info;
  if (fstat(static_cast<int>(handle_), &info) != 0) {
    throw EFileError("cannot examine " + path_ + ": " + strerror(errno));
  }
  if (offset_ != size_ || static_cast<std::uint64_t>(info.st_size) != size_ ||
      info.st_mtim.tv_sec != modified_seconds_ ||
      info.st_mtim.tv_nsec != modified_nanoseconds_) {
    throw EFileError(path_ + " changed while it was read");
  }
}

bool ReadFileStart(std::u16string_view path, char* buffer, size_t size) {
  int fd = OpenForReading(path);
  if (fd < 0) {
    return false;
  }
  size_t filled = 0;
  bool ok = true;
  while (filled < size) {
    ssize_t got = read(fd, buffer + filled, size - filled);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      // A FIFO without data answers EAGAIN: it is read as empty, like Windows
      // reads a pipe that holds nothing yet.
      ok = errno == EAGAIN;
      break;
    }
    if (got == 0) {
      break;
    }
    filled += static_cast<size_t>(got);
  }
  return close(fd) == 0 && ok;
}

}  // namespace brlform
