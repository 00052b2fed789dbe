// Reading input files on Windows, through the wide file functions.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "system/error_text_windows.h"
#include "system/file_services.h"
#include "system/native_string.h"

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

// Reads up to `size` bytes where the file pointer is; false on a read error.
bool ReadSome(HANDLE file, char* into, size_t size, size_t& got) {
  constexpr size_t kMaxPiece = size_t{1} << 30;
  DWORD read = 0;
  const BOOL ok =
      ReadFile(file, into, static_cast<DWORD>(std::min(size, kMaxPiece)), &read,
               nullptr);
  got = read;
  return ok != 0;
}

// The size and last write of an open file, for the checks of InputFile.
void Examine(HANDLE file, const std::string& path, std::uint64_t& size,
             std::int64_t& written) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file, &info)) {
    throw EFileError("cannot examine " + path + ": " +
                     SystemErrorText(GetLastError()));
  }
  size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
  written = static_cast<std::int64_t>(
      (std::uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) |
      info.ftLastWriteTime.dwLowDateTime);
}

HANDLE AsHandle(std::intptr_t value) {
  return reinterpret_cast<HANDLE>(value);
}

}  // namespace

InputFile::InputFile(std::u16string_view path) : path_(NativeString(path)) {
  size_t size = 0;
  ScopedHandle file(OpenRegularFile(path, size));
  Examine(file.get(), path_, size_, modified_seconds_);
  handle_ = reinterpret_cast<std::intptr_t>(file.release());
}

InputFile::~InputFile() {
  if (handle_ != -1) {
    CloseHandle(AsHandle(handle_));
  }
}

size_t InputFile::Read(char* buffer, size_t size) {
  // Reads at the offset, so that a pass after Rewind starts at the start.
  constexpr size_t kMaxPiece = size_t{1} << 30;
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset_);
  at.OffsetHigh = static_cast<DWORD>(offset_ >> 32);
  DWORD got = 0;
  if (!ReadFile(AsHandle(handle_), buffer,
                static_cast<DWORD>(std::min(size, kMaxPiece)), &got, &at)) {
    const DWORD error = GetLastError();
    if (error != ERROR_HANDLE_EOF) {
      throw EFileError("cannot read " + path_ + ": " + SystemErrorText(error));
    }
    got = 0;
  }
  offset_ += got;
  if (got == 0 && size > 0) {
    CheckUnchanged();
  }
  return got;
}

// The same checks as elsewhere: the end where the size was, the size and
// the last write as they were when the file was opened.
void InputFile::CheckUnchanged() {
  std::uint64_t size = 0;
  std::int64_t written = 0;
  Examine(AsHandle(handle_), path_, size, written);
  if (offset_ != size_ || size != size_ || written != modified_seconds_) {
    throw EFileError(path_ + " changed while it was read");
  }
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
