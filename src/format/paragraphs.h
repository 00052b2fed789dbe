// Reading a loaded text as one paragraph per line.
#ifndef BRLFORM_FORMAT_PARAGRAPHS_H_
#define BRLFORM_FORMAT_PARAGRAPHS_H_

#include <algorithm>
#include <cstring>
#include <string_view>

#include "format/trimming.h"

namespace brlform {
namespace paragraphs_internal {

// Position of the next `unit` at or after `from`, or text.size().
inline size_t FindUnit(std::string_view text, char unit, size_t from) {
  if (from >= text.size()) {
    return text.size();
  }
  const void* hit = std::memchr(text.data() + from, unit, text.size() - from);
  return hit == nullptr
             ? text.size()
             : static_cast<size_t>(static_cast<const char*>(hit) - text.data());
}

inline size_t FindUnit(std::u16string_view text, char16_t unit, size_t from) {
  size_t hit = text.find(unit, from);
  return hit == std::u16string_view::npos ? text.size() : hit;
}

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

// Cuts `text` into lines at CR LF, a lone CR or a lone LF and calls
// `paragraph(line)` for every line from the first to the last that holds a
// code unit above U+0020: each trimmed, and split where a form feed or
// vertical tab stands inside it (the pieces are not trimmed again). A line
// without such a code unit between two paragraphs gives an empty line. Tabs
// stay as they are; the reader turns them into blanks. Answers true when
// there was a paragraph. One pass; the lines are views of `text`.
template <typename Unit, typename Callback>
bool ForEachParagraph(std::basic_string_view<Unit> text, Callback&& paragraph) {
  using paragraphs_internal::NextUnit;
  NextUnit<Unit> cr(text, Unit('\r')), lf(text, Unit('\n'));
  NextUnit<Unit> ff(text, Unit('\f')), vt(text, Unit('\v'));
  const std::basic_string_view<Unit> empty;
  size_t pending_empty = 0;  // blank lines since the last paragraph
  bool any = false;
  for (size_t begin = 0; begin < text.size();) {
    size_t end = std::min(cr.At(begin), lf.At(begin));
    std::basic_string_view<Unit> line =
        Trim<Unit>(text.substr(begin, end - begin));
    if (line.empty()) {
      pending_empty += any ? 1 : 0;
    } else {
      for (; pending_empty > 0; --pending_empty) {
        paragraph(empty);
      }
      any = true;
      size_t piece = static_cast<size_t>(line.data() - text.data());
      size_t line_end = piece + line.size();
      for (;;) {
        size_t split = std::min({ff.At(piece), vt.At(piece), line_end});
        paragraph(text.substr(piece, split - piece));
        if (split == line_end) {
          break;
        }
        piece = split + 1;
      }
    }
    bool crlf = end + 1 < text.size() && text[end] == Unit('\r') &&
                text[end + 1] == Unit('\n');
    begin = end + (crlf ? 2 : 1);
  }
  return any;
}

}  // namespace brlform

#endif  // BRLFORM_FORMAT_PARAGRAPHS_H_
