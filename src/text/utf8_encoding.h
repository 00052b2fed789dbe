// UTF-16 text to UTF-8 bytes.
#ifndef BRLFORM_TEXT_UTF8_ENCODING_H_
#define BRLFORM_TEXT_UTF8_ENCODING_H_

#include <string>
#include <string_view>

namespace brlform {

// The UTF-8 form of the UTF-16 text `text`. Surrogate pairs become one
// four-byte character; a surrogate without its partner becomes U+FFFD.
std::string EncodeUtf8(std::u16string_view text);

}  // namespace brlform

#endif  // BRLFORM_TEXT_UTF8_ENCODING_H_
