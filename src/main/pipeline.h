// The run sequence: start-up with banner, the settings summary, and the
// load, format and write stages with their messages.
// Layer: main, the top; it may include every folder below it: cmdline,
// layout, translation, input, documents, console, system, text.
#ifndef BRLFORM_MAIN_PIPELINE_H_
#define BRLFORM_MAIN_PIPELINE_H_

#include <string>
#include <string_view>

#include "cmdline/run_settings.h"

namespace brlform {

// Gives the run settings their defaults and writes an empty line, the banner
// and an empty line.
void StartUp();

// Writes the three banner lines: program name, version and build tag; the
// notice with author, maker and years; the contact line.
void ShowBanner(std::u16string_view years, std::u16string_view version);

// StartNumber in decimal, or "Aus" when it is 0.
std::u16string StartNumberText(const TRunSettings& settings);

// Writes the settings summary: an empty line, six settings (seven with a
// translation), an empty line.
void ShowSettings(const TRunSettings& settings);

// Runs load, format and write in order, each announced on a console line
// that its outcome completes; the first stage that fails ends the run with
// its message. The output file is touched only by the write stage. With a
// translation, the write stage lays out the Braille of the paragraphs, and
// a closing note names the characters that had no rule.
void ProcessFiles(const TRunSettings& settings);

}  // namespace brlform

#endif  // BRLFORM_MAIN_PIPELINE_H_
