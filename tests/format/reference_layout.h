// The layout rules step by step over line lists: a test oracle.
#ifndef BRLFORM_TESTS_FORMAT_REFERENCE_LAYOUT_H_
#define BRLFORM_TESTS_FORMAT_REFERENCE_LAYOUT_H_

#include <string>

#include "format/layout_settings.h"
#include "format/line_list.h"

namespace brlform::testing {

// The paragraphs of a loaded text, by whole-text passes: trim the text, cut
// it into lines, trim each line, turn form feeds and vertical tabs into line
// ends and tabs into blanks, cut it again. False when no text is left.
bool ReferenceParagraphs(const std::u16string& text, TLineList& out);

// The pages of the input lines `in`, one output entry per line list entry.
TLineList ReferenceLayout(const TLineList& in, const TLayoutSettings& settings);

}  // namespace brlform::testing

#endif  // BRLFORM_TESTS_FORMAT_REFERENCE_LAYOUT_H_
