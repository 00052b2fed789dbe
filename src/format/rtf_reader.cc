// Placeholder until the RTF reader lands: an RTF input fails the load.
#include "format/rtf_reader.h"

#include "format/text_decoding.h"

namespace brlform {

bool ReadRtfText(std::string_view, std::u16string&) {
  throw ELoadError("RTF documents cannot be read yet");
}

}  // namespace brlform
