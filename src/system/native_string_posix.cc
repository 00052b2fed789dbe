// System strings on POSIX are UTF-8 bytes; invalid bytes are carried through
// as lone surrogates, and only those.
#include "system/native_string.h"

namespace brlform {

LoneSurrogates NativeLoneSurrogates() {
  return LoneSurrogates::kByteEscapes;
}

}  // namespace brlform
