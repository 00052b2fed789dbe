// Normalising a loaded text into one paragraph per line.
#ifndef BRLFORM_FORMAT_INPUT_NORMALISATION_H_
#define BRLFORM_FORMAT_INPUT_NORMALISATION_H_

#include <string>

#include "format/line_list.h"

namespace brlform {

// Cuts `text` into lines (at CR LF, a lone CR or a lone LF) and puts into
// `lines` the lines from the first to the last that holds a code unit above
// U+0020, each trimmed; a form feed or vertical tab inside a line splits it
// there (the pieces are not trimmed again), and tabs become blanks. Blank
// lines between paragraphs stay, one for one, as empty lines. Answers false,
// with `lines` empty, when no code unit above U+0020 is left. Takes `text`
// as the storage of `lines`; one pass, no copy.
bool NormaliseInput(std::u16string&& text, TLineList& lines);

}  // namespace brlform

#endif  // BRLFORM_FORMAT_INPUT_NORMALISATION_H_
