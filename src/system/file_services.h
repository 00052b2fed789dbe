// Reading and writing whole files, for the input and output of a run.
#ifndef BRLFORM_SYSTEM_FILE_SERVICES_H_
#define BRLFORM_SYSTEM_FILE_SERVICES_H_

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace brlform {

// A file that could not be opened, read, created or written.
class EFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the whole regular file `path` into `bytes`. Throws EFileError when
// the file cannot be opened or read, and for anything that is not a regular
// file (a directory, a FIFO, a device), which could block or never end.
void ReadWholeFile(std::u16string_view path, std::string& bytes);

// A regular file mapped into memory read-only, so that its bytes are read
// without a copy. Throws EFileError when the file cannot be opened or mapped,
// and for anything that is not a regular file.
class MappedFile {
 public:
  explicit MappedFile(std::u16string_view path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::string_view bytes() const { return {data_, size_}; }

 private:
  const char* data_ = nullptr;
  size_t size_ = 0;
};

// Reads up to `size` bytes from the start of `path` into `buffer`, without
// blocking on FIFOs or devices. Answers false when opening, reading or
// closing fails.
bool ReadFileStart(std::u16string_view path, char* buffer, size_t size);

// Gives an existing file (symbolic links followed) its owner's write
// permission back, keeping its other permission bits. Answers false when the
// file does not exist or the change is refused.
bool MakeOwnerWritable(std::u16string_view path);

// A file being written from scratch: created, or replaced with its old
// content discarded. Every failure throws EFileError.
class OutputFile {
 public:
  explicit OutputFile(std::u16string_view path);
  ~OutputFile();  // closes the file if Close was not called
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void Write(std::string_view bytes);
  void Close();

 private:
  int fd_;
};

}  // namespace brlform

#endif  // BRLFORM_SYSTEM_FILE_SERVICES_H_
