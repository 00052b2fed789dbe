// Reading a loaded text as one paragraph per line.
#ifndef BRLFORM_FORMAT_PARAGRAPHS_H_
#define BRLFORM_FORMAT_PARAGRAPHS_H_

#include <algorithm>
#include <string_view>
#include <utility>

#include "text/trimming.h"
#include "text/unit_search.h"

namespace brlform {
namespace paragraphs_internal {

// The next occurrence of one unit, searched again only once passed, so that
// finding every occurrence costs one scan of the text.
template <typename Unit>
class NextUnit {
 public:
  NextUnit(std::basic_string_view<Unit> text, Unit unit)
      : text_(text), unit_(unit) {}
  size_t At(size_t from) {
    if (next_ < from || !searched_) {
      next_ = FindUnit(text_, unit_, from);
      searched_ = true;
    }
    return next_;
  }

 private:
  std::basic_string_view<Unit> text_;
  Unit unit_;
  size_t next_ = 0;
  bool searched_ = false;
};

}  // namespace paragraphs_internal

// What reading paragraphs carries from one piece of a text to the next.
struct TParagraphState {
  bool any = false;          // a paragraph was found
  size_t pending_empty = 0;  // blank lines since the last paragraph
};

// Cuts `text` into lines at CR LF, a lone CR or a lone LF and hands on every
// line from the first to the last that holds a code unit above U+0020:
// `paragraph(line)` for such a line, trimmed and split where a form feed or
// vertical tab stands inside it (the pieces are not trimmed again), and
// `empty_lines(count)` for each run of lines without such a unit between two
// paragraphs. Tabs stay as they are; the reader turns them into blanks.
// One pass; the lines are views of `text`, and a run of blank lines costs no
// call per line. A text may come in pieces, in order, each `state` passed
// on; blank lines at the end of the last piece are dropped.
// REQUIRES: a piece that is not the last ends right after a line end that is
// no CR of a CR LF.
template <typename Unit, typename Paragraph, typename EmptyLines>
void ForEachParagraph(std::basic_string_view<Unit> text, TParagraphState& state,
                      bool last, Paragraph&& paragraph,
                      EmptyLines&& empty_lines) {
  using paragraphs_internal::NextUnit;
  NextUnit<Unit> cr(text, Unit('\r')), lf(text, Unit('\n'));
  NextUnit<Unit> ff(text, Unit('\f')), vt(text, Unit('\v'));
  for (size_t begin = 0; begin < text.size();) {
    // Blank lines up to the next code unit above U+0020, counted at once.
    size_t blank_lines = 0;
    size_t i = begin;
    for (; i < text.size() && IsBlankOrControl(text[i]); ++i) {
      bool crlf = text[i] == Unit('\r') && i + 1 < text.size() &&
                  text[i + 1] == Unit('\n');
      if ((text[i] == Unit('\n') || text[i] == Unit('\r')) && !crlf) {
        ++blank_lines;
      }
    }
    if (state.any) {
      state.pending_empty += blank_lines;
    }
    if (i == text.size()) {
      break;  // the next piece tells whether they are at the end
    }
    if (state.pending_empty > 0) {
      empty_lines(std::exchange(state.pending_empty, 0));
    }
    state.any = true;
    // The line holds the unit at i, with nothing but blanks before it.
    size_t end = std::min(cr.At(i), lf.At(i));
    size_t piece = i;
    size_t line_end = i + Trim<Unit>(text.substr(i, end - i)).size();
    for (;;) {
      size_t split = std::min({ff.At(piece), vt.At(piece), line_end});
      paragraph(text.substr(piece, split - piece));
      if (split == line_end) {
        break;
      }
      piece = split + 1;
    }
    bool crlf = end + 1 < text.size() && text[end] == Unit('\r') &&
                text[end + 1] == Unit('\n');
    begin = end + (crlf ? 2 : 1);
  }
  if (last) {
    state.pending_empty = 0;  // blank lines at the end are dropped
  }
}

// The whole text at once, every empty line handed to `paragraph` as an
// empty view. Answers true when there was a paragraph.
template <typename Unit, typename Paragraph>
bool ForEachParagraph(std::basic_string_view<Unit> text,
                      Paragraph&& paragraph) {
  TParagraphState state;
  ForEachParagraph(text, state, /*last=*/true, paragraph, [&](size_t count) {
    for (; count > 0; --count) {
      paragraph(std::basic_string_view<Unit>());
    }
  });
  return state.any;
}

}  // namespace brlform

#endif  // BRLFORM_FORMAT_PARAGRAPHS_H_
