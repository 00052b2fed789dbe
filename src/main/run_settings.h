// The values that steer one run: file names and the four layout values.
#ifndef BRLFORM_MAIN_RUN_SETTINGS_H_
#define BRLFORM_MAIN_RUN_SETTINGS_H_

#include <string>

namespace brlform {

inline constexpr int kDefaultCharsPerLine = 32;
inline constexpr int kMinCharsPerLine = 15;
inline constexpr int kMaxCharsPerLine = 99;
inline constexpr int kDefaultLinesPerPage = 25;
inline constexpr int kMinLinesPerPage = 5;
inline constexpr int kMaxLinesPerPage = 99;
inline constexpr int kDefaultIndent = 3;
inline constexpr int kMinIndent = 0;
inline constexpr int kMaxIndent = 9;
inline constexpr int kDefaultStartNumber = 1;
inline constexpr int kMinStartNumber = 0;
inline constexpr int kMaxStartNumber = 999;

struct TRunSettings {
  std::u16string InFile;   // completed with ".txt" when it has no extension
  std::u16string OutFile;  // completed with ".brl" when it has no extension
  int CharsPerLine = kDefaultCharsPerLine;
  int LinesPerPage = kDefaultLinesPerPage;
  int Indent = kDefaultIndent;            // indent of continuation lines
  int StartNumber = kDefaultStartNumber;  // 0: no page numbers
};

// The settings of this process run.
TRunSettings& RunSettings();

}  // namespace brlform

#endif  // BRLFORM_MAIN_RUN_SETTINGS_H_
