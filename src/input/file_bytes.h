// An input file as the bytes of a document, read at any position.
#ifndef BRLFORM_INPUT_FILE_BYTES_H_
#define BRLFORM_INPUT_FILE_BYTES_H_

#include <cstdint>

#include "documents/package/document_bytes.h"

namespace brlform {

class InputFile;

// REQUIRES: the file outlives the object.
class FileBytes final : public DocumentBytes {
 public:
  explicit FileBytes(InputFile& file) : file_(file) {}
  std::uint64_t size() const override;
  // Throws EFileError when the file cannot be read, and when a read reaches
  // its end and it has changed since it was opened.
  size_t ReadAt(std::uint64_t offset, char* buffer, size_t count) override;
  // Throws EFileError when the file is no longer as it was opened.
  void CheckUnchanged() override;

 private:
  InputFile& file_;
};

}  // namespace brlform

#endif  // BRLFORM_INPUT_FILE_BYTES_H_
