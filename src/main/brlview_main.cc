// brlview DATEI [/B:n] [/S:n] [/C:de|us] [/P]: shows the pages of a .brl,
// .brf or .pef file as Unicode Braille on standard output (UTF-8), or with
// /P checks them and lists every fault. Exit status 0: shown, or checked
// and sound; 1: faults found; 2: the file or the command line cannot be
// read.
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include "cmdline/options.h"
#include "cmdline/param_class.h"
#include "layout/braille_pages.h"
#include "layout/layout_settings.h"
#include "layout/page_check.h"
#include "layout/page_view.h"
#include "system/file_names.h"
#include "system/native_string.h"
#include "system/process.h"
#include "text/utf8_encoding.h"

namespace {

using namespace brlform;

// Status 2 also covers a failed write to standard output and any exception that reaches main.
constexpr int kExitSound = 0;
constexpr int kExitFaults = 1;
constexpr int kExitUnreadable = 2;

// Width and length stay 0 unless given; PageViewer then takes the width from the file's volume.
struct ViewArguments {
  std::u16string file;
  int width = 0;   // 0: not given
  int length = 0;  // 0: not given
  BrailleCode code = BrailleCode::kGerman;
  bool check = false;
};

// Whether '/' also separates directories decides the switch rule the parameter parser uses.
bool ReadArguments(ViewArguments& arguments) {
  const TParamClass params({}, TCharSet(u"/"), true,
                           SlashSeparatesDirectories()
                               ? TParamClass::SwitchRule::kPathAware
                               : TParamClass::SwitchRule::kEveryCharacter);
  // Exactly one file is required; the file list is indexed from 1.
  if (params.DateienCount() != 1) {
    return false;
  }
  arguments.file = params.Dateien[1];
  // Any unknown switch fails the whole command line, and a later /B:, /S: or /C: overrides an
  // earlier one. /P must be upper case, and /C: takes only all-lower or all-upper values, so
  // "/C:De" is rejected.
  for (int i = 1; i <= params.ParameterCount(); ++i) {
    const std::u16string parameter = params.Parameter[i];
    if (parameter == u"/P") {
      arguments.check = true;
    } else if (parameter.starts_with(u"/B:")) {
      arguments.width =
          ReadSwitchValue(parameter, 2, kMinCharsPerLine, kMaxCharsPerLine);
    } else if (parameter.starts_with(u"/S:")) {
      arguments.length =
          ReadSwitchValue(parameter, 2, kMinLinesPerPage, kMaxLinesPerPage);
    } else if (parameter == u"/C:de" || parameter == u"/C:DE") {
      arguments.code = BrailleCode::kGerman;
    } else if (parameter == u"/C:us" || parameter == u"/C:US") {
      arguments.code = BrailleCode::kNorthAmerican;
    } else {
      return false;
    }
  }
  return true;
}

void WriteOut(std::string_view text) {
  std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

int main(int argc, char** argv) {
  try {
    InitProcess(argc, argv);
    ViewArguments arguments;
    if (!ReadArguments(arguments)) {
      std::cerr << "Aufruf: brlview DATEI [/B:n] [/S:n] [/C:de|us] [/P]\n";
      return kExitUnreadable;
    }
    const BrailleFileKind kind = BrailleFileKindOf(arguments.file);
    bool faults = false;
    // With /P, each fault goes to standard output as its own UTF-8 line, and the exit status is 1
    // if there were any.
    if (arguments.check) {
      PageChecker checker(arguments.width, arguments.length,
                          [](const PageFault& fault) {
                            WriteOut(EncodeUtf8(PageFaultLine(fault)) + "\n");
                          });
      ReadBrailleFile(arguments.file, kind, arguments.code, checker);
      faults = checker.HasFaults();
    } else {
      PageViewer viewer(arguments.width, WriteOut);
      ReadBrailleFile(arguments.file, kind, arguments.code, viewer);
    }
    // A write failure shows up only here, and it yields status 2 even when the check found no
    // faults.
    std::cout.flush();
    if (!std::cout) {
      return kExitUnreadable;
    }
    return faults ? kExitFaults : kExitSound;
  } catch (const std::exception& failure) {
    // Output already shown is flushed first, so the failure message on standard error follows it.
    std::cout.flush();
    std::cerr << "brlview: " << failure.what() << "\n";
    return kExitUnreadable;
  }
}
