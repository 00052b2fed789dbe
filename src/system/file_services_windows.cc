// Whole-file reading on Windows, through the wide file functions.
#include <windows.h>

#include <algorithm>
#include <utility>

#include "system/file_services.h"
#include "system/windows_error.h"

namespace brlform {
namespace {

// Closes a handle on every way out.
class ScopedHandle {
 public:
  explicit ScopedHandle(HANDLE handle) : handle_(handle) {}
  ~ScopedHandle() {
    if (handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr) {
      CloseHandle(handle_);
    }
  }
  ScopedHandle(const ScopedHandle&) = delete;
  ScopedHandle& operator=(const ScopedHandle&) = delete;
  HANDLE get() const { return handle_; }
  HANDLE release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }

 private:
  HANDLE handle_;
};

// Read access; other programs may read the file meanwhile but not write it.
HANDLE OpenForReading(std::u16string_view path, DWORD share) {
  return CreateFileW(Wide(path).c_str(), GENERIC_READ, share, nullptr,
                     OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

// Opens a regular file for reading and tells its size. A directory cannot
// be opened this way; a device or pipe is refused.
HANDLE OpenRegularFile(std::u16string_view path, size_t& size) {
  ScopedHandle file(OpenForReading(path, FILE_SHARE_READ));
  if (file.get() == INVALID_HANDLE_VALUE) {
    ThrowLastFileError(path, "cannot open");
  }
  if (GetFileType(file.get()) != FILE_TYPE_DISK) {
    SetLastError(ERROR_INVALID_FUNCTION);
    ThrowLastFileError(path, "not a regular file:");
  }
  LARGE_INTEGER length{};
  if (!GetFileSizeEx(file.get(), &length)) {
    ThrowLastFileError(path, "cannot examine");
  }
  size = static_cast<size_t>(length.QuadPart);
  return file.release();
}

// Reads up to `size` bytes; false on a read error.
bool ReadSome(HANDLE file, char* into, size_t size, size_t& got) {
  constexpr size_t kMaxPiece = size_t{1} << 30;
  DWORD read = 0;
  const BOOL ok =
      ReadFile(file, into, static_cast<DWORD>(std::min(size, kMaxPiece)), &read,
               nullptr);
  got = read;
  return ok != 0;
}

}  // namespace

MappedFile::MappedFile(std::u16string_view path) {
  size_t size = 0;
  ScopedHandle file(OpenRegularFile(path, size));
  if (size == 0) {
    return;  // nothing to map
  }
  ScopedHandle mapping(
      CreateFileMappingW(file.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
  if (mapping.get() == nullptr) {
    ThrowLastFileError(path, "cannot map");
  }
  void* data = MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, size);
  if (data == nullptr) {
    ThrowLastFileError(path, "cannot map");
  }
  data_ = static_cast<const char*>(data);
  size_ = size;
}

MappedFile::~MappedFile() {
  if (data_ != nullptr) {
    UnmapViewOfFile(data_);
  }
}

void ReadWholeFile(std::u16string_view path, std::string& bytes) {
  size_t size = 0;
  ScopedHandle file(OpenRegularFile(path, size));
  bytes.clear();
  bytes.resize(size);
  size_t filled = 0;
  char more[4096];  // the file may have grown since its size was taken
  for (;;) {
    const bool full = filled == bytes.size();
    char* into = full ? more : bytes.data() + filled;
    size_t got = 0;
    if (!ReadSome(file.get(), into, full ? sizeof more : bytes.size() - filled,
                  got)) {
      ThrowLastFileError(path, "cannot read");
    }
    if (got == 0) {
      break;
    }
    if (full) {
      bytes.append(more, got);
    }
    filled += got;
  }
  bytes.resize(filled);
}

bool ReadFileStart(std::u16string_view path, char* buffer, size_t size) {
  HANDLE file = OpenForReading(path, FILE_SHARE_READ | FILE_SHARE_WRITE);
  if (file == INVALID_HANDLE_VALUE) {
    return false;
  }
  bool ok = true;
  // A pipe or device could wait for ever: it is read as empty.
  if (GetFileType(file) == FILE_TYPE_DISK) {
    size_t filled = 0;
    while (filled < size) {
      size_t got = 0;
      if (!ReadSome(file, buffer + filled, size - filled, got)) {
        ok = false;
        break;
      }
      if (got == 0) {
        break;
      }
      filled += got;
    }
  }
  return CloseHandle(file) != 0 && ok;
}

}  // namespace brlform
