// The format stage of the pipeline.
#ifndef BRLFORM_LAYOUT_FORMAT_STAGE_H_
#define BRLFORM_LAYOUT_FORMAT_STAGE_H_

#include "input/format_job.h"
#include "layout/layout_settings.h"

namespace brlform {

// The pages are laid out while SaveOutput writes them, in the same pass, so
// that the whole output is never held in memory: this stage checks that
// they can be, that is, that the job holds loaded text and the layout values
// of `settings` lie in their ranges.
bool FormatText(const TFormatJob& job, const LayoutSettings& settings);

}  // namespace brlform

#endif  // BRLFORM_LAYOUT_FORMAT_STAGE_H_
