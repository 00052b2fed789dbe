// The layout rules written out plainly: a test oracle.
#ifndef BRLFORM_TESTS_ORACLE_REFERENCE_LAYOUT_H_
#define BRLFORM_TESTS_ORACLE_REFERENCE_LAYOUT_H_

#include <string>

#include "layout/layout_settings.h"
#include "oracle/line_list.h"

namespace brlform::testing {

// The paragraphs of a loaded text, by whole-text passes: trim the text, cut
// it into lines, trim each line, turn form feeds and vertical tabs into line
// ends and tabs into blanks, cut it again. False when no text is left.
bool ReferenceParagraphs(const std::u16string& text, TLineList& out);

// The output file's text for the input lines `in` (before the code page):
// the pages, rows joined by CR LF, a page's last row ending in its form
// feed, which the next page's first row follows directly.
std::u16string ReferenceLayout(const TLineList& in,
                               const LayoutSettings& settings);

}  // namespace brlform::testing

#endif  // BRLFORM_TESTS_ORACLE_REFERENCE_LAYOUT_H_
