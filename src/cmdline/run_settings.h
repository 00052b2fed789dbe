// The values that steer one run: the two file names and the layout values.
#ifndef BRLFORM_CMDLINE_RUN_SETTINGS_H_
#define BRLFORM_CMDLINE_RUN_SETTINGS_H_

#include <optional>
#include <string>

#include "layout/braille_codes.h"
#include "layout/layout_settings.h"

namespace brlform {

struct TRunSettings {
  std::u16string InFile;   // completed with ".txt" when it has no extension
  std::u16string OutFile;  // completed with ".brl" when it has no extension
  LayoutSettings Layout;
  // What the text's characters stand for in a .pef or .brf output.
  BrailleCode Code = BrailleCode::kGerman;
  // The value of /T: (a German grade or a liblouis table list); none: the
  // text is laid out as it stands.
  std::optional<std::u16string> Translation;
};

// The settings of this process run.
TRunSettings& RunSettings();

}  // namespace brlform

#endif  // BRLFORM_CMDLINE_RUN_SETTINGS_H_
