// The random inputs of the differential tests.
#include "layout/random_inputs.h"

#include <iterator>

namespace brlform::testing {

// Mostly Latin words, now and then one of the other characters; blanks,
// tabs, line ends of every kind, form feeds; `long_lines` adds lines far
// longer than a piece.
std::u16string RandomText(std::mt19937& random, const std::u16string& others,
                          bool long_lines) {
  auto pick = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  static const std::u16string kSeparators[] = {
      u" ",  u" ",  u" ",        u"  ", u"     ", u"\t",   u"\r\n",
      u"\n", u"\r", u"\r\n\r\n", u"\f", u"\v",    u" \t ", u"\n\n\n\n\n\n\n"};
  std::u16string text;
  const int words = long_lines ? 60000 : pick(0, 300);
  for (int w = 0; w < words; ++w) {
    const int length = pick(1, pick(0, 9) == 0 ? 60 : 9);
    for (int i = 0; i < length; ++i) {
      if (pick(0, 11) == 0) {
        // A pair stays whole: the emoji is the last of the others.
        size_t at =
            static_cast<size_t>(pick(0, static_cast<int>(others.size()) - 1));
        if (at > 0 && (others[at] & 0xFC00) == 0xDC00) {
          --at;
        }
        const size_t count = (others[at] & 0xFC00) == 0xD800 ? 2 : 1;
        text += others.substr(at, count);
      } else {
        text += static_cast<char16_t>(u'a' + pick(0, 25));
      }
    }
    const bool line_end = pick(0, long_lines ? 20000 : 8) == 0;
    text += line_end ? kSeparators[pick(6, std::size(kSeparators) - 1)]
                     : kSeparators[pick(0, 5)];
  }
  return text;
}

LayoutSettings RandomSettings(std::mt19937& random) {
  auto pick = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  LayoutSettings settings;
  settings.CharsPerLine =
      pick(kMinCharsPerLine, pick(0, 1) ? 40 : kMaxCharsPerLine);
  settings.LinesPerPage =
      pick(kMinLinesPerPage, pick(0, 1) ? 12 : kMaxLinesPerPage);
  settings.Indent = pick(kMinIndent, kMaxIndent);
  settings.StartNumber = pick(0, 3) == 0 ? 0 : pick(1, kMaxStartNumber);
  return settings;
}

}  // namespace brlform::testing
