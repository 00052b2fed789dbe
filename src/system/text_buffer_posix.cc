// TextBuffer on anonymous memory maps: mremap grows a buffer by moving page
// tables instead of bytes, and transparent huge pages cut the cost of first
// touching the memory (on this kind of machine about 2.5 ms per MB with
// 4 KiB pages) to a fraction.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

#include "system/text_buffer.h"

namespace brlform {
namespace {

constexpr size_t kLargePage = size_t{2} << 20;

size_t PageSize() {
  static const size_t size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return size;
}

size_t RoundUp(size_t value, size_t unit) {
  return (value + unit - 1) / unit * unit;
}

// Asks for large pages where the range holds whole ones; the system may
// refuse or have none, and then small pages serve.
void AdviseLargePages(char* data, size_t size) {
#ifdef MADV_HUGEPAGE
  if (size >= kLargePage) {
    madvise(data, size, MADV_HUGEPAGE);
  }
#else
  (void)data;
  (void)size;
#endif
}

// A fresh mapping of `size` bytes that starts on a large-page boundary once
// it is big enough for large pages.
char* MapFresh(size_t size) {
  const size_t slack = size >= kLargePage ? kLargePage : 0;
  void* mapped = mmap(nullptr, size + slack, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) {
    throw std::bad_alloc();
  }
  char* start = static_cast<char*>(mapped);
  if (slack > 0) {
    char* aligned = reinterpret_cast<char*>(
        RoundUp(reinterpret_cast<size_t>(start), kLargePage));
    if (aligned > start) {
      munmap(start, static_cast<size_t>(aligned - start));
    }
    char* end = aligned + size;
    char* mapped_end = start + size + slack;
    if (mapped_end > end) {
      munmap(end, static_cast<size_t>(mapped_end - end));
    }
    start = aligned;
  }
  AdviseLargePages(start, size);
  return start;
}

}  // namespace

TextBuffer::~TextBuffer() {
  if (data_ != nullptr) {
    munmap(data_, capacity_);
  }
}

TextBuffer::TextBuffer(TextBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

TextBuffer& TextBuffer::operator=(TextBuffer&& other) noexcept {
  if (this != &other) {
    TextBuffer gone(std::move(*this));
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

void TextBuffer::Grow(size_t needed) {
  if (needed > (SIZE_MAX >> 2)) {
    throw std::bad_alloc();
  }
  size_t capacity = RoundUp(
      std::max({needed, capacity_ + capacity_ / 2, size_t{65536}}), PageSize());
  if (data_ == nullptr) {
    data_ = MapFresh(capacity);
    capacity_ = capacity;
    return;
  }
  void* moved = mremap(data_, capacity_, capacity, MREMAP_MAYMOVE);
  if (moved == MAP_FAILED) {
    throw std::bad_alloc();
  }
  data_ = static_cast<char*>(moved);
  capacity_ = capacity;
  AdviseLargePages(data_, capacity_);
}

}  // namespace brlform
