// The load stage: file kind, decoding, and the test for an input without
// text.
#include "format/input_loader.h"

#include "system/file_kind.h"

namespace brlform {

bool LoadInput(TFormatJob& job, std::u16string_view in_file) {
  job.InputEmpty = false;
  try {
    bool rtf = DetectFileKind(in_file) == fkRtf;
    job.Input.LoadFile(in_file, rtf);
    if (!job.Input.HasText()) {
      job.InputEmpty = true;
      return false;
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace brlform
