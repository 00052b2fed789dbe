// Reading and writing whole files, for the input and output of a run.
#ifndef BRLFORM_SYSTEM_FILE_SERVICES_H_
#define BRLFORM_SYSTEM_FILE_SERVICES_H_

#include <cstddef>
#include <cstdint>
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

// A regular file read from its start to its end in pieces, as often as
// needed, with plain reads: its size on the disk never matters to the
// memory used. A file that reports the size 0 may still hold data (files
// under /proc do) and is read to its end like any other. Each pass checks
// that the file is still the one opened: a file that changes while it is
// read (shortened, grown, written) fails the pass instead of giving a text
// made of two versions.
class InputFile {
 public:
  // Opens `path` for reading. Throws EFileError when it cannot be opened or
  // is no regular file (a directory, a FIFO, a device), which could block or
  // never end.
  explicit InputFile(std::u16string_view path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Reads up to `size` bytes where the last read ended into `buffer` and
  // answers their number: 0 only at the end of the file. Throws EFileError
  // when reading fails, and at the end when the file is no longer as it was
  // opened (its size or modification time changed, or its end came before
  // or after the size it had).
  size_t Read(char* buffer, size_t size);
  // Starts the next pass at the beginning of the file.
  void Rewind() { offset_ = 0; }
  // The next read starts `offset` bytes from the beginning (a ZIP package is
  // read from its directory at the end). A read that reaches the end checks
  // the file as Read says, wherever the reading began.
  void Seek(std::uint64_t offset) { offset_ = offset; }
  // The size the file had when it was opened; 0 when it told none.
  std::uint64_t size() const { return size_; }

 private:
  void CheckUnchanged();

  std::string path_;  // for messages
  // The open file: a descriptor on POSIX, a handle on Windows.
  std::intptr_t handle_ = -1;
  std::uint64_t offset_ = 0;
  std::uint64_t size_ = 0;  // as opened; 0: not known (read to the end)
  // The last write as opened: seconds and nanoseconds on POSIX; on Windows
  // the file time in 100 ns units, in the first.
  std::int64_t modified_seconds_ = 0;
  std::int64_t modified_nanoseconds_ = 0;
};

// Reads up to `size` bytes from the start of `path` into `buffer`, without
// blocking on FIFOs or devices. Answers false when opening, reading or
// closing fails.
bool ReadFileStart(std::u16string_view path, char* buffer, size_t size);

// What the platform keeps of an OutputFile (see output_file_platform.h).
struct OutputFileState;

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
  // another name. Empty: no such file. With `new_file_only` the
  // constructor fails, before it opens anything, where `path` would be
  // written in place.
  explicit OutputFile(std::u16string_view path,
                      std::u16string_view never_replace = {},
                      bool new_file_only = false);
  ~OutputFile();  // removes the new file unless Close put it in place
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void Write(std::string_view bytes);
  // True when the bytes go straight to `path` (a device, a FIFO): what was
  // written cannot be written again.
  bool WritesInPlace() const;
  // Writes `bytes` over those written before at `offset` of the new file.
  // REQUIRES: !WritesInPlace(); every Write done; Close comes next.
  void Rewrite(std::uint64_t offset, std::string_view bytes);
  // Flushes the new file to the disk and puts it in place of `path`.
  void Close();

 private:
  std::unique_ptr<OutputFileState> state_;
  bool broken_ = false;  // a write or Close failed: nothing to put in place
};

}  // namespace brlform

#endif  // BRLFORM_SYSTEM_FILE_SERVICES_H_
