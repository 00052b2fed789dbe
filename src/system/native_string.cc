// System strings: escaped UTF-8 in the platform's form.
#include "system/native_string.h"

namespace brlform {

std::u16string FromNativeString(std::string_view bytes) {
  return DecodeEscapedUtf8(bytes, NativeLoneSurrogates());
}

std::string NativeString(std::u16string_view text) {
  return EncodeEscapedUtf8(text, NativeLoneSurrogates());
}

}  // namespace brlform
