// Copying short runs of bytes without a call: most runs the program moves
// are a word or a line.
#ifndef BRLFORM_TEXT_BYTE_COPY_H_
#define BRLFORM_TEXT_BYTE_COPY_H_

#include <cstddef>
#include <cstring>

namespace brlform {

// memcpy, with runs of up to 32 bytes copied in two moves that may overlap.
inline void CopyBytes(char* out, const char* in, size_t count) {
  if (count >= 16 && count <= 32) {
    std::memcpy(out, in, 16);
    std::memcpy(out + count - 16, in + count - 16, 16);
  } else if (count >= 8 && count < 16) {
    std::memcpy(out, in, 8);
    std::memcpy(out + count - 8, in + count - 8, 8);
  } else if (count >= 4 && count < 8) {
    std::memcpy(out, in, 4);
    std::memcpy(out + count - 4, in + count - 4, 4);
  } else if (count > 0) {  // memcpy may not be given a null pointer
    std::memcpy(out, in, count);
  }
}

}  // namespace brlform

#endif  // BRLFORM_TEXT_BYTE_COPY_H_
