// A byte buffer for text, filled from its start to its end.
#ifndef BRLFORM_SYSTEM_TEXT_BUFFER_H_
#define BRLFORM_SYSTEM_TEXT_BUFFER_H_

#include <cstddef>
#include <cstring>
#include <string_view>

#include "text/byte_copy.h"

namespace brlform {

// It may grow to the size of a whole text (a document of one paragraph):
// its memory comes straight from the system, is never cleared by the
// program, grows without being copied and is backed by large pages where the
// system offers them, since touching fresh memory page by page for the first
// time costs more than the work done on a text. Throws std::bad_alloc when the
// system has no memory left.
class TextBuffer {
 public:
  TextBuffer() = default;
  ~TextBuffer();
  TextBuffer(TextBuffer&& other) noexcept;
  TextBuffer& operator=(TextBuffer&& other) noexcept;
  TextBuffer(const TextBuffer&) = delete;
  TextBuffer& operator=(const TextBuffer&) = delete;

  const char* data() const { return data_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  char back() const { return data_[size_ - 1]; }
  std::string_view view() const { return {data_, size_}; }

  // Makes room for `capacity` bytes in all. Memory that is never written is
  // never touched, so a generous estimate costs little.
  void Reserve(size_t capacity) {
    if (capacity > capacity_) {
      Grow(capacity);
    }
  }

  [[gnu::always_inline]] void push_back(char byte) {
    if (size_ == capacity_) {
      Grow(size_ + 1);
    }
    data_[size_++] = byte;
  }

  [[gnu::always_inline]] void append(std::string_view bytes) {
    const size_t count = bytes.size();
    if (capacity_ - size_ < count) {
      Grow(size_ + count);
    }
    CopyBytes(data_ + size_, bytes.data(), count);
    size_ += count;
  }

  // Empties the buffer and keeps its memory.
  void clear() { size_ = 0; }

 private:
  // Makes room for at least `needed` bytes, and for more when it grows in
  // small steps. Implemented per platform, as is the destructor.
  void Grow(size_t needed);

  char* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

}  // namespace brlform

#endif  // BRLFORM_SYSTEM_TEXT_BUFFER_H_
