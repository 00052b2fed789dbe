// Positioned reads of an input file, for the document readers.
#include "input/file_bytes.h"

#include "system/file_services.h"

namespace brlform {

std::uint64_t FileBytes::size() const {
  return file_.size();
}

size_t FileBytes::ReadAt(std::uint64_t offset, char* buffer, size_t count) {
  file_.Seek(offset);
  size_t filled = 0;
  while (filled < count) {
    const size_t got = file_.Read(buffer + filled, count - filled);
    if (got == 0) {
      break;
    }
    filled += got;
  }
  return filled;
}

void FileBytes::CheckUnchanged() {
  // A read at the end checks the file; one that finds more has grown. A
  // file that told no size was read to its end, which is all there is.
  if (file_.size() == 0) {
    return;
  }
  char byte;
  if (ReadAt(file_.size(), &byte, 1) != 0) {
    throw EFileError("the input changed while it was read");
  }
}

}  // namespace brlform
