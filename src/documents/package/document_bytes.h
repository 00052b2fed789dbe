// The bytes of a document, read at any position in pieces: a ZIP package is
// read from its directory at the end, one entry at a time, never whole.
#ifndef BRLFORM_DOCUMENTS_PACKAGE_DOCUMENT_BYTES_H_
#define BRLFORM_DOCUMENTS_PACKAGE_DOCUMENT_BYTES_H_

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace brlform {

class DocumentBytes {
 public:
  virtual ~DocumentBytes() = default;
  // The number of bytes; 0 where it is not known (then ReadAt tells the end).
  virtual std::uint64_t size() const = 0;
  // Reads up to `count` bytes from `offset` into `buffer` and answers their
  // number: fewer only at the end. Throws what the source throws when it
  // cannot be read.
  virtual size_t ReadAt(std::uint64_t offset, char* buffer, size_t count) = 0;
  // Called when a reading of the whole document has ended: throws when the
  // bytes are no longer those first read (a file changed meanwhile).
  virtual void CheckUnchanged() {}
};

// Bytes in memory. REQUIRES: they outlive the object.
class MemoryBytes final : public DocumentBytes {
 public:
  explicit MemoryBytes(std::string_view data) : data_(data) {}
  std::uint64_t size() const override { return data_.size(); }
  size_t ReadAt(std::uint64_t offset, char* buffer, size_t count) override {
    if (offset >= data_.size()) {
      return 0;
    }
    const size_t at = static_cast<size_t>(offset);
    count = std::min(count, data_.size() - at);
    std::memcpy(buffer, data_.data() + at, count);
    return count;
  }

 private:
  std::string_view data_;
};

}  // namespace brlform

#endif  // BRLFORM_DOCUMENTS_PACKAGE_DOCUMENT_BYTES_H_
