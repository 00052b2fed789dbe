// Decoding the bytes of a text file by its byte-order mark.
#ifndef BRLFORM_ORACLE_TEXT_DECODING_H_
#define BRLFORM_ORACLE_TEXT_DECODING_H_

#include <string>
#include <string_view>

#include "documents/load_error.h"

namespace brlform {

// Decodes a text file's bytes by its byte-order mark, tested in this order:
// EF BB BF UTF-8 (strict: a malformed sequence throws ELoadError), FF FE
// UTF-16 LE, FE FF UTF-16 BE (an odd last byte is ignored, but a mark
// followed by a single byte throws ELoadError). The mark is not part of the
// text. Without a mark every byte is a character of the ANSI code page.
std::u16string DecodeText(std::string_view bytes);

}  // namespace brlform

#endif  // BRLFORM_ORACLE_TEXT_DECODING_H_
