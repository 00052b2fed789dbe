// Reading the command line into the run settings, and checking the files.
// Layer: cmdline includes layout, translation, input, documents, console,
// system and text; never main.
#ifndef BRLFORM_CMDLINE_OPTIONS_H_
#define BRLFORM_CMDLINE_OPTIONS_H_

#include <string_view>

#include "cmdline/run_settings.h"

namespace brlform {

// Applies the switches of the process arguments to `settings` (clamped into
// their ranges), fills InFile and OutFile (completed with ".txt" and ".brl"
// when they have no extension), checks both drives, the input file and that
// the names differ, and asks before an existing output file is overwritten.
// Answers true when the run may start; false when it may not, after the user
// has been told why (help screen, message, or both).
bool EvaluateCommandLine(TRunSettings& settings);

// Converts the whole of `text` into an integer: blanks before it, an
// optional sign, then decimal digits or a hexadecimal number introduced by
// "$", "x" or "0x" (either case). Answers false for an empty text, anything
// left over, or a number outside the range of int.
bool TextToInt(std::u16string_view text, int& value);

// The value of a value switch such as "/B:30": at most `max_chars`
// characters from the fourth on, converted with TextToInt (a bad number
// gives `lowest`), then clamped into `lowest` to `highest`.
int ReadSwitchValue(std::u16string_view parameter, size_t max_chars, int lowest,
                    int highest);

}  // namespace brlform

#endif  // BRLFORM_CMDLINE_OPTIONS_H_
