// A plain reading of the command line: two file names and the four value
// switches.
#include "cmdline/options.h"

#include <algorithm>
#include <string>
#include <vector>

#include "system/process.h"

namespace brlform {
namespace {

struct ValueSwitch {
  char16_t letter;
  int TRunSettings::*setting;
  size_t digits;
  int lowest;
  int highest;
};

constexpr ValueSwitch kValueSwitches[] = {
    {u'B', &TRunSettings::CharsPerLine, 2, kMinCharsPerLine, kMaxCharsPerLine},
    {u'S', &TRunSettings::LinesPerPage, 2, kMinLinesPerPage, kMaxLinesPerPage},
    {u'F', &TRunSettings::Indent, 1, kMinIndent, kMaxIndent},
    {u'N', &TRunSettings::StartNumber, 3, kMinStartNumber, kMaxStartNumber},
};

int ReadValue(std::u16string_view text, int lowest, int highest) {
  std::string digits(text.begin(), text.end());
  size_t used = 0;
  int value = lowest;
  try {
    value = std::stoi(digits, &used);
  } catch (const std::exception&) {
    return lowest;
  }
  if (used != digits.size()) {
    return lowest;
  }
  return std::clamp(value, lowest, highest);
}

std::u16string WithExtension(std::u16string name, std::u16string_view ext) {
  size_t slash = name.find_last_of(u'/');
  size_t dot = name.find_last_of(u'.');
  if (dot == std::u16string::npos ||
      (slash != std::u16string::npos && dot < slash)) {
    name += ext;
  }
  return name;
}

}  // namespace

bool EvaluateCommandLine(TRunSettings& settings) {
  std::vector<std::u16string> files;
  for (const std::u16string& arg : ProcessArguments()) {
    if (arg.size() >= 3 && arg[0] == u'/' && arg[2] == u':') {
      char16_t letter = arg[1] >= u'a' && arg[1] <= u'z' ? arg[1] - 32 : arg[1];
      for (const ValueSwitch& s : kValueSwitches) {
        if (s.letter == letter) {
          settings.*s.setting =
              ReadValue(std::u16string_view(arg).substr(3, s.digits), s.lowest,
                        s.highest);
        }
      }
    } else {
      files.push_back(arg);
    }
  }
  if (files.size() != 2) {
    return false;
  }
  settings.InFile = WithExtension(files[0], u".txt");
  settings.OutFile = WithExtension(files[1], u".brl");
  return true;
}

}  // namespace brlform
