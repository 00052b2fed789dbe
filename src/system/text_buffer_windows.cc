// TextBuffer on Windows: address space reserved generously up front and
// committed as the text grows, so that growing never copies the bytes.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

#include "system/text_buffer.h"

namespace brlform {
namespace {

// Reserved per buffer at first: address space only, no memory. A buffer that
// outgrows it moves once into a reservation twice as large.
constexpr size_t kFirstReservation = size_t{1} << 30;
constexpr size_t kCommitStep = size_t{64} << 10;

size_t RoundUp(size_t value, size_t unit) {
  return (value + unit - 1) / unit * unit;
}

// The size of the reservation that begins at `data`, as the system keeps
// it.
size_t ReservedSize(const char* data) {
  MEMORY_BASIC_INFORMATION info{};
  size_t total = 0;
  const char* at = data;
  while (VirtualQuery(at, &info, sizeof info) == sizeof info &&
         info.AllocationBase == data) {
    total += info.RegionSize;
    at += info.RegionSize;
  }
  return total;
}

char* ReserveAddresses(size_t size) {
  void* reserved = VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS);
  if (reserved == nullptr) {
    throw std::bad_alloc();
  }
  return static_cast<char*>(reserved);
}

void Commit(char* data, size_t from, size_t to) {
  if (to > from && VirtualAlloc(data + from, to - from, MEM_COMMIT,
                                PAGE_READWRITE) == nullptr) {
    throw std::bad_alloc();
  }
}

}  // namespace

TextBuffer::~TextBuffer() {
  if (data_ != nullptr) {
    VirtualFree(data_, 0, MEM_RELEASE);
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
  const size_t capacity = RoundUp(
      std::max({needed, capacity_ + capacity_ / 2, kCommitStep}), kCommitStep);
  if (data_ == nullptr) {
    char* fresh = ReserveAddresses(
        std::max(kFirstReservation, RoundUp(capacity, kFirstReservation)));
    try {
      Commit(fresh, 0, capacity);
    } catch (...) {
      VirtualFree(fresh, 0, MEM_RELEASE);
      throw;
    }
    data_ = fresh;
    capacity_ = capacity;
    return;
  }
  const size_t reserved = ReservedSize(data_);
  if (capacity <= reserved) {
    Commit(data_, capacity_, capacity);
    capacity_ = capacity;
    return;
  }
  char* moved = ReserveAddresses(RoundUp(capacity * 2, kFirstReservation));
  try {
    Commit(moved, 0, capacity);
  } catch (...) {
    VirtualFree(moved, 0, MEM_RELEASE);
    throw;
  }
  std::copy(data_, data_ + size_, moved);
  VirtualFree(data_, 0, MEM_RELEASE);
  data_ = moved;
  capacity_ = capacity;
}

}  // namespace brlform
