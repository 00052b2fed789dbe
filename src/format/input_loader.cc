// The load stage: file kind, decoding, and the test for an input without
// text.
#include "format/input_loader.h"

#include "system/file_kind.h"

namespace brlform {

bool LoadInput(TFormatJob& job, const TRunSettings& settings) {
  job.InputEmpty = false;
  try {
    bool rtf = DetectFileKind(settings.InFile) == fkRtf;
    job.Input.LoadFile(settings.InFile, rtf);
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
