// Reading and writing whole files, for the input and output of a run.
#ifndef BRLFORM_SYSTEM_FILE_SERVICES_H_
#define BRLFORM_SYSTEM_FILE_SERVICES_H_

#include <cstddef>
#include <memory>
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

// What the platform keeps of an OutputFile.
struct TOutputFileState;

// A file written from scratch, which takes the place of `path` only once it
// is complete. Where `path` names a regular file or nothing yet (symbolic
// links followed to the file they name), the bytes go to a new file beside
// it, and Close moves that over `path`. A write that fails, an object
// destroyed before Close, and a signal that ends the process during the
// write (Ctrl+C, SIGTERM, SIGHUP, SIGQUIT) remove the new file and leave an
// existing one as it was. The new file keeps the old one's permission bits,
// with its owner's write permission added, and its owner and group where
// the process may set them; where no file was, it gets the permissions of a
// plain create. Anything else under `path` (a device, a FIFO) is written in
// place. Every failure throws EFileError.
class OutputFile {
 public:
  // `never_replace` names a file that must not be replaced (the input): the
  // constructor and Close fail when `path` has become that file under
  // another name. Empty: no such file.
  explicit OutputFile(std::u16string_view path,
                      std::u16string_view never_replace = {});
  ~OutputFile();  // removes the new file unless Close put it in place
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void Write(std::string_view bytes);
  // Flushes the new file to the disk and puts it in place of `path`.
  void Close();

 private:
  std::unique_ptr<TOutputFileState> state_;
};

}  // namespace brlform

#endif  // BRLFORM_SYSTEM_FILE_SERVICES_H_
