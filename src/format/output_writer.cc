// The write stage.
#include "format/output_writer.h"

#include "system/file_services.h"

namespace brlform {

bool SaveOutput(const TFormatJob& job, const TRunSettings& settings) {
  try {
    // Refused or missing: the create below tells whether it matters.
    MakeOwnerWritable(settings.OutFile);
    job.OutLines.SaveToFile(settings.OutFile, /*line_end_after_last=*/false);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace brlform
