// The write stage: the pages into the output file.
// Layer: layout includes translation, input, documents, console, system and
// text; never cmdline or main.
#ifndef BRLFORM_LAYOUT_OUTPUT_WRITER_H_
#define BRLFORM_LAYOUT_OUTPUT_WRITER_H_

#include <memory>
#include <string_view>

#include "input/format_job.h"
#include "layout/layout_settings.h"
#include "system/file_services.h"
#include "translation/translator.h"

namespace brlform {

// Lays out job.Input with the layout values of `settings` and writes the
// pages to
// `out_file`, created or replaced (a read-only file too): in the ANSI
// code page, entries joined by CR LF, no line end after the last one, no
// byte-order mark. An existing file is replaced only by the complete new
// one. Answers false on any failure, leaving an existing file as it was,
// and when `out_file` has become `in_file` under another name; never
// throws; writes nothing to the console. Settings out of their ranges
// answer false before the file is touched. With a `translator` the pages
// hold the Braille translation of the paragraphs. With `unclosed` the
// pages go only to a new file (a target that is written in place fails),
// which is left there complete and open: its Close puts it in place.
bool SaveOutput(const TFormatJob& job, const LayoutSettings& settings,
                std::u16string_view in_file, std::u16string_view out_file,
                Translator* translator = nullptr,
                std::unique_ptr<OutputFile>* unclosed = nullptr);

}  // namespace brlform

#endif  // BRLFORM_LAYOUT_OUTPUT_WRITER_H_
