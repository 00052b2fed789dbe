// The load stage: file kind, decoding, and the test for an input without
// text.
#include "format/input_loader.h"

#include "format/document_reader.h"
#include "system/file_kind.h"

namespace brlform {

bool LoadInput(TFormatJob& job, std::u16string_view in_file) {
  job.InputEmpty = false;
  try {
    const TFileKind kind = DetectFileKind(in_file);
    // DOCX and ODT come as UTF-16 text, as an RTF paragraph may.
    if (!LoadDocument(job.Input, in_file, kind)) {
      job.Input.LoadFile(in_file, kind == fkRtf);
    }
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
