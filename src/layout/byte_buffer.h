// The output's bytes on their way to the file, a chunk at a time.
#ifndef BRLFORM_LAYOUT_BYTE_BUFFER_H_
#define BRLFORM_LAYOUT_BYTE_BUFFER_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "system/file_services.h"

namespace brlform {

// The bytes of the output, written to the file when a chunk is full. With
// no file the bytes are only counted (a pass that computes the PEF's
// identifier).
class ByteBuffer {
 public:
  static constexpr size_t kChunkBytes = size_t{1} << 18;
  // Bytes past the room that a writer may use as scratch (blanks written
  // sixteen at a time); they are overwritten by what comes next.
  static constexpr size_t kSlack = 16;

  explicit ByteBuffer(OutputFile* file)
      : file_(file), bytes_(new char[kChunkBytes + kSlack]) {}

  // Room for `count` more bytes. REQUIRES: count <= kChunkBytes.
  char* Reserve(size_t count) {
    if (kChunkBytes - used_ < count) {
      Flush();
    }
    return bytes_.get() + used_;
  }
  void Commit(char* end) { used_ = static_cast<size_t>(end - bytes_.get()); }
  void Append(std::string_view text) {
    if (text.size() > kChunkBytes) {
      Flush();
      Write(text);
      return;
    }
    Commit(std::copy(text.begin(), text.end(), Reserve(text.size())));
  }
  // Bytes handed over so far, those still in the buffer included.
  std::uint64_t Offset() const { return written_ + used_; }
  void Flush() {
    Write(std::string_view(bytes_.get(), used_));
    used_ = 0;
  }

 private:
  void Write(std::string_view bytes) {
    if (file_ != nullptr) {
      file_->Write(bytes);
    }
    written_ += bytes.size();
  }

  OutputFile* file_;
  std::unique_ptr<char[]> bytes_;
  size_t used_ = 0;
  std::uint64_t written_ = 0;
};

}  // namespace brlform

#endif  // BRLFORM_LAYOUT_BYTE_BUFFER_H_
