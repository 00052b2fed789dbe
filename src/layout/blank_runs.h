// Runs of blanks and tabs in a line.
#ifndef BRLFORM_LAYOUT_BLANK_RUNS_H_
#define BRLFORM_LAYOUT_BLANK_RUNS_H_

#include <cstddef>
#include <string_view>

#include "text/byte_scan.h"

namespace brlform {

inline bool IsBlankOrTab(char16_t unit) {
  return unit == u' ' || unit == u'\t';
}

// The end of the run of blanks and tabs that starts at `in`, found many
// units at a time: long runs are what a text with tab-aligned columns is
// made of.
inline const char16_t* SkipBlanks(const char16_t* in, const char16_t* end) {
  return SkipBlanksAndTabs16(in, end);
}

// Where, from `from` on, the next tab stands or the next blank that another
// blank follows; text.size() if nowhere.
inline size_t FindTabOrBlankPair(std::u16string_view text, size_t from) {
  const char16_t* end = text.data() + text.size();
  return static_cast<size_t>(FindTabOrBlankPair16(text.data() + from, end) -
                             text.data());
}

// Where, from `from` on, the next run of blanks and tabs begins that a line
// is to be rewritten for: one that holds a tab, or four blanks or more;
// text.size() if none. REQUIRES: `from` is 0 or the end of a run.
inline size_t FindRunToRewrite(std::u16string_view text, size_t from) {
  for (;;) {
    size_t at = FindTabOrBlankPair(text, from);
    if (at == text.size()) {
      return at;
    }
    size_t start = at;
    while (start > from && text[start - 1] == u' ') {
      --start;  // blanks before a tab belong to its run
    }
    const char16_t* run = text.data() + start;
    const char16_t* run_end = SkipBlanks(run, text.data() + text.size());
    if (run_end - run >= 4 ||
        std::u16string_view(run, static_cast<size_t>(run_end - run))
                .find(u'\t') != std::u16string_view::npos) {
      return start;
    }
    from = static_cast<size_t>(run_end - text.data());
  }
}

}  // namespace brlform

#endif  // BRLFORM_LAYOUT_BLANK_RUNS_H_
