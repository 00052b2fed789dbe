// Evaluating the command line: switches, file names, drive and file checks,
// and the overwrite question.
#include "cmdline/options.h"

#include <algorithm>
#include <climits>
#include <string>

#include "cmdline/help_screen.h"
#include "cmdline/param_class.h"
#include "console/choice_prompt.h"
#include "console/console.h"
#include "console/message_text.h"
#include "console/printable_text.h"
#include "system/char_case.h"
#include "system/drive.h"
#include "system/file_names.h"
#include "system/process.h"
#include "system/sound.h"
#include "translation/translation_table.h"

namespace brlform {
namespace {

struct ValueSwitch {
  std::u16string_view name;
  int LayoutSettings::*setting;
  size_t max_chars;
  int lowest;
  int highest;
};

constexpr ValueSwitch kValueSwitches[] = {
    {u"/B:", &LayoutSettings::CharsPerLine, 2, kMinCharsPerLine,
     kMaxCharsPerLine},
    {u"/S:", &LayoutSettings::LinesPerPage, 2, kMinLinesPerPage,
     kMaxLinesPerPage},
    {u"/F:", &LayoutSettings::Indent, 1, kMinIndent, kMaxIndent},
    {u"/N:", &LayoutSettings::StartNumber, 3, kMinStartNumber, kMaxStartNumber},
};

// Its value is a table list, read to the end of the parameter.
constexpr std::u16string_view kTranslationSwitch = u"/T:";

int DigitValue(char16_t c, int base) {
  int digit = c >= u'0' && c <= u'9'   ? c - u'0'
              : c >= u'a' && c <= u'f' ? c - u'a' + 10
              : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                       : 99;
  return digit < base ? digit : -1;
}

// Refuses the run with the error beep and one message line.
bool Refuse(std::u16string_view message) {
  ErrorBeep();
  ConWriteLn(message);
  return false;
}

bool RefuseDrive(std::u16string_view file) {
  return Refuse(u"Das Laufwerk " + PrintableName(DriveName(file)) +
                u" ist nicht betriebsbereit!");
}

std::u16string WithDefaultExtension(std::u16string_view name,
                                    std::u16string_view extension) {
  std::u16string completed(name);
  if (!HasExtension(name)) {
    completed += extension;
  }
  return completed;
}

// "/C:de" or "/C:us", the code in either case; answers false for anything
// else, which is no known switch.
bool ApplyCodeSwitch(std::u16string_view parameter, TRunSettings& settings) {
  if (!parameter.starts_with(u"/C:") || parameter.size() != 5) {
    return false;
  }
  std::u16string code(parameter.substr(3));
  for (char16_t& c : code) {
    c = UpperCaseChar(c);
  }
  if (code == u"DE") {
    settings.Code = BrailleCode::kGerman;
  } else if (code == u"US") {
    settings.Code = BrailleCode::kNorthAmerican;
  } else {
    return false;
  }
  return true;
}

// The switches, in order. Answers false once the run is refused: the help
// was asked for, or a switch is unknown.
bool ApplySwitches(const TParamClass& params, TRunSettings& settings) {
  for (int i = 1; i <= params.ParameterCount(); ++i) {
    const std::u16string parameter = params.Parameter[i];
    if (parameter == u"/?" || parameter == u"/H") {
      ShowHelp(false);
      return false;
    }
    if (parameter.starts_with(kTranslationSwitch)) {
      settings.Translation = parameter.substr(kTranslationSwitch.size());
      continue;
    }
    if (ApplyCodeSwitch(parameter, settings)) {
      continue;
    }
    const ValueSwitch* known = nullptr;
    for (const ValueSwitch& value_switch : kValueSwitches) {
      if (parameter.starts_with(value_switch.name)) {
        known = &value_switch;
      }
    }
    if (known == nullptr) {
      ShowHelp(true);
      ConWriteLn(u"Der Parameter " + Quoted(parameter) + u" existiert nicht!");
      return false;
    }
    settings.Layout.*known->setting = ReadSwitchValue(
        parameter, known->max_chars, known->lowest, known->highest);
  }
  return true;
}

// Checks the tables of /T: before anything is loaded or asked: a table
// that cannot be used never touches the output.
bool TranslationUsable(const TRunSettings& settings) {
  if (!settings.Translation) {
    return true;
  }
  switch (CheckTable(*settings.Translation)) {
    case TableCheck::kLoads:
      return true;
    case TableCheck::kNoLibrary:
      return Refuse(NoLibraryMessage(ProgramFileName()));
    case TableCheck::kNotLoadable:
      break;
  }
  return Refuse(TableNotLoadableMessage(*settings.Translation));
}

// Asks whether the existing output file may be overwritten.
bool ConfirmOverwrite(std::u16string_view out_file) {
  QuestionSound();
  ConWrite(u"Soll die Outdatei " + Quoted(out_file) +
           u" überschrieben werden, (J/N)? ");
  char16_t answer = AskChoice(u"jn", u' ', 27);
  ConWriteLn(u"");
  if (answer == u'J') {
    return true;
  }
  ConWriteLn(u"Es wurde durch den Benutzer abgebrochen!");
  return false;
}

}  // namespace

bool TextToInt(std::u16string_view text, int& value) {
  size_t pos = 0;
  while (pos < text.size() && text[pos] == u' ') {
    ++pos;
  }
  bool negative = false;
  if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
    negative = text[pos] == u'-';
    ++pos;
  }
  int base = 10;
  std::u16string_view rest = text.substr(pos);
  if (rest.starts_with(u"$") || rest.starts_with(u"x") ||
      rest.starts_with(u"X")) {
    base = 16;
    ++pos;
  } else if (rest.starts_with(u"0x") || rest.starts_with(u"0X")) {
    base = 16;
    pos += 2;
  }
  if (pos >= text.size()) {
    return false;
  }
  long long magnitude = 0;
  for (; pos < text.size(); ++pos) {
    int digit = DigitValue(text[pos], base);
    if (digit < 0) {
      return false;
    }
    magnitude = magnitude * base + digit;
    if (magnitude > static_cast<long long>(INT_MAX) + 1) {
      return false;
    }
  }
  long long signed_value = negative ? -magnitude : magnitude;
  if (signed_value > INT_MAX) {
    return false;
  }
  value = static_cast<int>(signed_value);
  return true;
}

int ReadSwitchValue(std::u16string_view parameter, size_t max_chars, int lowest,
                    int highest) {
  constexpr size_t kSwitchLength = 3;  // "/B:"
  std::u16string_view text = parameter.size() > kSwitchLength
                                 ? parameter.substr(kSwitchLength, max_chars)
                                 : std::u16string_view();
  int value = lowest;  // kept when the text is no number
  TextToInt(text, value);
  return std::clamp(value, lowest, highest);
}

bool EvaluateCommandLine(TRunSettings& settings) {
  const TParamClass params({}, TCharSet(u"/"), true,
                           SlashSeparatesDirectories()
                               ? TParamClass::SwitchRule::kPathAware
                               : TParamClass::SwitchRule::kEveryCharacter);
  if (!ApplySwitches(params, settings)) {
    return false;
  }
  if (params.DateienCount() != 2) {
    ShowHelp(true);
    ConWriteLn(u"Es muss In- und Outdatei angegeben werden!");
    return false;
  }
  if (!TranslationUsable(settings)) {
    return false;
  }
  settings.InFile = WithDefaultExtension(params.Dateien[1], u".txt");
  if (!DriveReady(settings.InFile)) {
    return RefuseDrive(settings.InFile);
  }
  if (!FileExists(settings.InFile)) {
    return Refuse(u"Die Indatei " + Quoted(settings.InFile) +
                  u" existiert nicht!");
  }
  settings.OutFile = WithDefaultExtension(params.Dateien[2], u".brl");
  if (!DriveReady(settings.OutFile)) {
    return RefuseDrive(settings.OutFile);
  }
  // A link to the input is the input under another name: writing it would
  // destroy the text while it is being read.
  if (SameFileName(settings.InFile, settings.OutFile) ||
      IsSameFile(settings.InFile, settings.OutFile)) {
    return Refuse(u"Indatei und Outdatei dürfen nicht denselben Namen haben!");
  }
  if (!FileExists(settings.OutFile)) {
    return true;
  }
  return ConfirmOverwrite(settings.OutFile);
}

}  // namespace brlform
