// Whole-file reading and writing over POSIX descriptors.
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/mman.h>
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

MappedFile::MappedFile(std::u16string_view path) {
  size_t size = 0;
  ScopedFd fd(OpenRegularFile(path, size));
  if (size == 0) {
    return;  // nothing to map
  }
  // MAP_POPULATE maps the whole file at once instead of page by page.
  void* data =
      mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd.get(), 0);
  if (data == MAP_FAILED) {
    ThrowFileError(path, "cannot map");
  }
  data_ = static_cast<const char*>(data);
  size_ = size;
}

MappedFile::~MappedFile() {
  if (data_ != nullptr) {
    munmap(const_cast<char*>(data_), size_);
  }
}

void ReadWholeFile(std::u16string_view path, std::string& bytes) {
  size_t size = 0;
  ScopedFd fd(OpenRegularFile(path, size));
  bytes.clear();
  bytes.resize(size);
  size_t filled = 0;
  char more[4096];  // the file may have grown since fstat
  for (;;) {
    const bool full = filled == bytes.size();
    char* into = full ? more : bytes.data() + filled;
    ssize_t got =
        read(fd.get(), into, full ? sizeof more : bytes.size() - filled);
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      ThrowFileError(path, "cannot read");
    }
    if (got == 0) {
      break;
    }
    if (full) {
      bytes.append(more, static_cast<size_t>(got));
    }
    filled += static_cast<size_t>(got);
  }
  bytes.resize(filled);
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
