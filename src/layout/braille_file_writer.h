// The write stage for the Braille file formats: PEF (the cells as Unicode
// Braille in XML) and BRF (North American Braille ASCII text).
#ifndef BRLFORM_LAYOUT_BRAILLE_FILE_WRITER_H_
#define BRLFORM_LAYOUT_BRAILLE_FILE_WRITER_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "input/format_job.h"
#include "layout/braille_codes.h"
#include "layout/layout_settings.h"
#include "system/file_services.h"
#include "translation/translator.h"

namespace brlform {

enum class OutputFormat { kBrl, kPef, kBrf };

// The format an output file of this name gets: ".pef" and ".brf" in either
// case, every other name the .brl text.
OutputFormat OutputFormatOf(std::u16string_view out_file);

struct BrailleFileSettings {
  OutputFormat Format = OutputFormat::kPef;  // kPef or kBrf
  BrailleCode Code = BrailleCode::kGerman;   // what the text's characters are
  std::u16string Title;                      // PEF dc:title
  std::u16string Date;                       // PEF dc:date, YYYY-MM-DD
  std::u16string Language;                   // PEF dc:language; empty: none
  // The Braille translation of the text, or none: the text as it stands.
  Translator* Translation = nullptr;
};

// A character of the text that has no cell in the code: where it stands in
// the output, pages and lines counted from 1.
struct CellFault {
  bool Found = false;
  char32_t Character = 0;
  int Page = 0;
  int Line = 0;
};

// Lays out job.Input like SaveOutput and writes the pages as PEF or BRF to
// `out_file`, which is replaced only by the complete new file. Each
// character of the text stands for the cell it has in settings.Code. A
// character without a cell fails the write with `fault` filled; every other
// failure answers false with fault.Found false. An existing file is left as
// it was on every failure. Never throws; writes nothing to the console.
// With `unclosed`, as SaveOutput says.
bool SaveBrailleFile(const TFormatJob& job, const LayoutSettings& layout,
                     const BrailleFileSettings& settings,
                     std::u16string_view in_file, std::u16string_view out_file,
                     CellFault& fault,
                     std::unique_ptr<OutputFile>* unclosed = nullptr);

// The message for `fault` in code `code`:
// Das Zeichen "ä" (U+00E4) auf Seite 3, Zeile 12 hat keine Braillezelle ...
std::u16string CellFaultMessage(const CellFault& fault, BrailleCode code);

// The day of the run as YYYY-MM-DD, local time.
std::u16string TodayText();

}  // namespace brlform

#endif  // BRLFORM_LAYOUT_BRAILLE_FILE_WRITER_H_
