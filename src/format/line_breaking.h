// Line breaking and pagination: input lines become Braille pages.
#ifndef BRLFORM_FORMAT_LINE_BREAKING_H_
#define BRLFORM_FORMAT_LINE_BREAKING_H_

#include <cstdint>
#include <string>

#include "format/format_job.h"
#include "main/run_settings.h"

namespace brlform {

// The Braille ASCII page label of page `n` (n >= 1): "#" and one letter per
// decimal digit, a to i for 1 to 9 and j for 0 (25 gives "#be").
std::u16string BrailleNumber(std::int32_t n);

// Lays out job.InLines as pages in job.OutLines (which must be empty):
// lines of at most settings.CharsPerLine code units broken at spaces,
// continuation lines indented by settings.Indent, settings.LinesPerPage lines
// a page, each page's last line ending in its right-aligned label (unless
// settings.StartNumber is 0) and a form feed. Answers false only when its
// own work failed (memory exhausted); OutLines is then of no use.
// Runs in time linear in the input.
bool FormatText(TFormatJob& job, const TRunSettings& settings);

}  // namespace brlform

#endif  // BRLFORM_FORMAT_LINE_BREAKING_H_
