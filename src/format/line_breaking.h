// Line breaking and pagination: paragraphs become Braille pages.
#ifndef BRLFORM_FORMAT_LINE_BREAKING_H_
#define BRLFORM_FORMAT_LINE_BREAKING_H_

#include <cstdint>
#include <string>

#include "format/format_job.h"
#include "format/layout_settings.h"

namespace brlform {

// The Braille ASCII page label of page `n` (n >= 1): "#" and one letter per
// decimal digit, a to i for 1 to 9 and j for 0 (25 gives "#be").
std::u16string BrailleNumber(std::int32_t n);

// The format stage. The pages are laid out while SaveOutput writes them, in
// the same pass, so that the whole output is never held in memory: this
// stage checks that they can be, that is, that the job holds loaded text and
// the layout values of `settings` lie in their ranges.
bool FormatText(const TFormatJob& job, const TLayoutSettings& settings);

}  // namespace brlform

#endif  // BRLFORM_FORMAT_LINE_BREAKING_H_
