// The run sequence after the command line has been read.
#include "main/pipeline.h"

#include <memory>

#include "console/console.h"
#include "console/message_text.h"
#include "console/printable_text.h"
#include "input/format_job.h"
#include "input/input_loader.h"
#include "layout/braille_file_writer.h"
#include "layout/format_stage.h"
#include "layout/output_writer.h"
#include "main/build_info.h"
#include "system/file_names.h"
#include "system/process.h"
#include "system/sound.h"
#include "translation/translation_table.h"
#include "translation/translator.h"

namespace brlform {
namespace {

// Ends an announced stage line with "Fehler!" and the stage's message.
void ReportStageFailure(std::u16string_view message) {
  ErrorBeep();
  ConWriteLn(u"Fehler!");
  ConWriteLn(u"");
  ConWriteLn(message);
}

// The write stage in the format that the output's name asks for; with
// `unclosed`, the new file is left there unclosed, as SaveOutput says.
bool WriteOutput(const TFormatJob& job, const TRunSettings& settings,
                 Translator* translator, CellFault& fault,
                 std::unique_ptr<OutputFile>* unclosed = nullptr) {
  const OutputFormat format = OutputFormatOf(settings.OutFile);
  if (format == OutputFormat::kBrl) {
    return SaveOutput(job, settings.Layout, settings.InFile, settings.OutFile,
                      translator, unclosed);
  }
  BrailleFileSettings file;
  file.Format = format;
  file.Code = settings.Code;
  file.Title = job.Title.empty()
                   ? FileSystemPath(settings.InFile).filename().u16string()
                   : job.Title;
  file.Date = TodayText();
  if (translator != nullptr) {
    file.Translation = translator;
    file.Language = TranslationLanguage(*settings.Translation);
  }
  return SaveBrailleFile(job, settings.Layout, file, settings.InFile,
                         settings.OutFile, fault, unclosed);
}

// The load stage for an input kept by LoadInputKept (a plain-text file or
// a document). Its one reading is its load and its write at once: the
// pages go to a new file beside the output as the text comes, which the
// write stage then puts in place (`written`). An input that cannot be
// loaded fails as it would in the load stage, and the output stays as it
// was. Where that way is closed (the output is a device or a pipe, the
// layout values or the translation tables are amiss, writing fails) or the
// reading leaves the load undone, the input is loaded as before and
// written in the write stage. Answers as LoadInput.
bool LoadWhileWriting(TFormatJob& job, const TRunSettings& settings,
                      std::unique_ptr<Translator>& translator,
                      std::unique_ptr<OutputFile>& written) {
  if (!LayoutSettingsValid(settings.Layout)) {
    return LoadKeptInput(job);
  }
  if (settings.Translation) {
    translator = OpenTranslator(*settings.Translation);
    if (translator == nullptr) {
      return LoadKeptInput(job);
    }
  }
  CellFault fault;
  WriteOutput(job, settings, translator.get(), fault, &written);
  const InputText::OnlyReading reading = job.Input.only_reading();
  if (reading == InputText::OnlyReading::kBroken) {
    return false;
  }
  if (reading == InputText::OnlyReading::kDone && written != nullptr) {
    return true;
  }
  written.reset();  // removes the new file
  if (translator != nullptr) {
    translator->ForgetUnruled();  // counted again by the write stage
  }
  return LoadKeptInput(job);
}

// Puts the file that the load stage wrote in place of the output.
bool PutWrittenInPlace(OutputFile& written) {
  try {
    written.Close();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

void StartUp() {
  RunSettings() = TRunSettings{};
  ConWriteLn(u"");
  ShowBanner(kYears, kVersion);
  ConWriteLn(u"");
}

void ShowBanner(std::u16string_view years, std::u16string_view version) {
  ConWriteLn(PrintableName(ProgramFileName()) + u" " + std::u16string(version) +
             u" (" + kBuildTag + u")");
  ConWrite(u"Braille-Seitenformatierung, geschrieben von brlform. ");
  ConWriteLn(u"(C) " + std::u16string(kMaker) + u" " + std::u16string(years));
  ConWriteLn(u"    E-Mail: " + std::u16string(kContactEmail) + u"  Web: " +
             kContactWeb);
}

std::u16string StartNumberText(const TRunSettings& settings) {
  return settings.Layout.StartNumber == 0
             ? u"Aus"
             : Decimal(settings.Layout.StartNumber);
}

void ShowSettings(const TRunSettings& settings) {
  ConWriteLn(u"");
  ConWriteLn(u"Indatei: " + Quoted(settings.InFile));
  ConWriteLn(u"Outdatei: " + Quoted(settings.OutFile));
  ConWriteLn(u"Zeichen pro Zeile: " + Decimal(settings.Layout.CharsPerLine));
  ConWriteLn(u"Zeilen pro Seite: " + Decimal(settings.Layout.LinesPerPage));
  ConWriteLn(u"Folgezeilen zu langer Zeilen einrücken um: " +
             Decimal(settings.Layout.Indent));
  ConWriteLn(u"Startwert der Braille-Nummerierung: " +
             StartNumberText(settings));
  if (settings.Translation) {
    ConWriteLn(u"Übertragung: " +
               PrintableName(TranslationName(*settings.Translation)));
  }
  ConWriteLn(u"");
}

void ProcessFiles(const TRunSettings& settings) {
  ShowSettings(settings);
  TFormatJob job;  // the loaded input goes with it on every way out

  ConWrite(u"Lade " + Quoted(settings.InFile) + u"...");
  std::unique_ptr<Translator> translator;
  // The pages, where they were written while the input was loaded.
  std::unique_ptr<OutputFile> written;
  bool loaded = LoadInputKept(job, settings.InFile);
  if (loaded && job.Input.Kept()) {
    loaded = LoadWhileWriting(job, settings, translator, written);
  }
  if (!loaded) {
    ReportStageFailure(job.InputEmpty
                           ? u"Die Indatei " + Quoted(settings.InFile) +
                                 u" ist leer!"
                           : u"Es ist ein Fehler beim Laden der Indatei " +
                                 Quoted(settings.InFile) + u" aufgetreten!");
    return;
  }
  ConWriteLn(u"OK.");

  // The pages are laid out while they are written, in one pass (in the load
  // stage where the input was read once there); this stage makes sure that
  // they can be.
  // The tables were checked with the command line; liblouis keeps them.
  if (settings.Translation && translator == nullptr) {
    translator = OpenTranslator(*settings.Translation);
  }
  ConWrite(u"Formatiere " + Quoted(settings.InFile) + u"...");
  if (!FormatText(job, settings.Layout) ||
      (settings.Translation && translator == nullptr)) {
    ReportStageFailure(u"Es ist ein Fehler beim Formatieren aufgetreten!");
    return;
  }
  ConWriteLn(u"OK.");

  ConWrite(u"Erstelle " + Quoted(settings.OutFile) + u"...");
  CellFault fault;
  if (written != nullptr ? !PutWrittenInPlace(*written)
                         : !WriteOutput(job, settings, translator.get(), fault)) {
    ReportStageFailure(
        fault.Found ? CellFaultMessage(fault, settings.Code)
                    : u"Es ist ein Fehler beim Erstellen der Outdatei " +
                          Quoted(settings.OutFile) + u" aufgetreten!");
    return;
  }
  ConWriteLn(u"OK.");
  ConWriteLn(u"");
  ConWriteLn(u"Die Outdatei " + Quoted(settings.OutFile) +
             u" wurde erfolgreich erstellt!");
  if (translator != nullptr && translator->UnruledTotal() > 0) {
    ConWriteLn(PrintableName(UnruledNotice(*translator)));
  }
}

}  // namespace brlform
