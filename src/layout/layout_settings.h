// The four values that shape the Braille pages, and their ranges.
#ifndef BRLFORM_LAYOUT_LAYOUT_SETTINGS_H_
#define BRLFORM_LAYOUT_LAYOUT_SETTINGS_H_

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

struct LayoutSettings {
  int CharsPerLine = kDefaultCharsPerLine;
  int LinesPerPage = kDefaultLinesPerPage;
  int Indent = kDefaultIndent;            // indent of continuation lines
  int StartNumber = kDefaultStartNumber;  // 0: no page numbers
};

// True when every value lies in its range.
inline bool LayoutSettingsValid(const LayoutSettings& s) {
  return s.CharsPerLine >= kMinCharsPerLine &&
         s.CharsPerLine <= kMaxCharsPerLine &&
         s.LinesPerPage >= kMinLinesPerPage &&
         s.LinesPerPage <= kMaxLinesPerPage && s.Indent >= kMinIndent &&
         s.Indent <= kMaxIndent && s.StartNumber >= kMinStartNumber &&
         s.StartNumber <= kMaxStartNumber;
}

}  // namespace brlform

#endif  // BRLFORM_LAYOUT_LAYOUT_SETTINGS_H_
