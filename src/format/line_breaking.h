// Line breaking and pagination: paragraphs become Braille pages.
#ifndef BRLFORM_FORMAT_LINE_BREAKING_H_
#define BRLFORM_FORMAT_LINE_BREAKING_H_

#include <cstdint>
#include <string>

#include "format/format_job.h"
#include "format/input_text.h"
#include "format/layout_settings.h"
#include "format/page_sink.h"

namespace brlform {

// The Braille ASCII page label of page `n` (n >= 1): "#" and one letter per
// decimal digit, a to i for 1 to 9 and j for 0 (25 gives "#be").
std::u16string BrailleNumber(std::int32_t n);

// Lays out the paragraphs of `input` as pages and hands every entry to
// `sink`: lines of at most CharsPerLine code units broken at spaces,
// continuation lines indented by Indent, LinesPerPage lines a page, each
// page's last line ending in its right-aligned label (unless StartNumber is
// 0) and a form feed. One pass, in time linear in the input; it holds one
// paragraph at most. REQUIRES: LayoutSettingsValid(settings).
void FormatPages(const TInputText& input, const TLayoutSettings& settings,
                 TPageSink& sink);

// The format stage. The pages are laid out while SaveOutput writes them, in
// the same pass, so that the whole output is never held in memory: this
// stage checks that they can be, that is, that the job holds loaded text and
// the layout values of `settings` lie in their ranges.
bool FormatText(const TFormatJob& job, const TLayoutSettings& settings);

}  // namespace brlform

#endif  // BRLFORM_FORMAT_LINE_BREAKING_H_
