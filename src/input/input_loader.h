// The load stage: the input file, plain text, RTF, DOCX or ODT, ready to be
// read as one paragraph per line.
// Layer: input includes documents, console, system and text; never
// translation, layout, cmdline or main.
#ifndef BRLFORM_INPUT_INPUT_LOADER_H_
#define BRLFORM_INPUT_INPUT_LOADER_H_

#include <string_view>

#include "input/format_job.h"

namespace brlform {

// Reads the file `in_file` into job.Input: a plain-text file decoded by its
// byte-order mark (else ANSI), an RTF, DOCX, ODT or flat ODT document as
// its plain text; another ZIP package or an OLE compound file (a .doc) fails
// without being read as text. The file is opened once. Answers false on
// failure, with job.InputEmpty set when the input held no text. Writes
// nothing to the console.
bool LoadInput(TFormatJob& job, std::u16string_view in_file);

// The same, but a plain-text file or a DOCX, ODT or flat ODT document is
// only found and kept unread (job.Input.Kept()): the next read of job.Input
// is its only reading, and LoadKeptInput finishes the load where that
// leaves it undone.
bool LoadInputKept(TFormatJob& job, std::u16string_view in_file);

// LoadInput's work on the input kept by LoadInputKept, with its answers.
bool LoadKeptInput(TFormatJob& job);

}  // namespace brlform

#endif  // BRLFORM_INPUT_INPUT_LOADER_H_
