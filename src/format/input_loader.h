// The load stage: the input file, plain text or RTF, into one paragraph per
// line.
#ifndef BRLFORM_FORMAT_INPUT_LOADER_H_
#define BRLFORM_FORMAT_INPUT_LOADER_H_

#include "format/format_job.h"
#include "main/run_settings.h"

namespace brlform {

// Reads settings.InFile into job.InLines and normalises it: every line
// trimmed, no blank lines before the first or after the last paragraph, form
// feeds and vertical tabs inside a line turned into line breaks, tabs into
// blanks. Answers false on failure, with job.InputEmpty set when the input
// held no text; InLines is then of no use. Writes nothing to the console.
bool LoadInput(TFormatJob& job, const TRunSettings& settings);

}  // namespace brlform

#endif  // BRLFORM_FORMAT_INPUT_LOADER_H_
