// Input normalisation in one pass over the loaded text. Trimming the whole
// text and then every line comes to the same as dropping the blank lines at
// both ends and trimming each line, which is what happens here.
#include "format/input_normalisation.h"

#include <utility>
#include <vector>

#include "format/trimming.h"

namespace brlform {
namespace {

struct Part {
  size_t begin;
  size_t length;
};

bool IsLineEnd(char16_t unit) {
  return unit == u'\r' || unit == u'\n';
}

// Trims the line text[begin, end), turns its tabs into blanks and adds its
// pieces between form feeds and vertical tabs to `parts`.
void AddParagraph(std::u16string& text, size_t begin, size_t end,
                  std::vector<Part>& parts) {
  while (IsBlankOrControl(text[begin])) {
    ++begin;
  }
  while (IsBlankOrControl(text[end - 1])) {
    --end;
  }
  size_t piece = begin;
  for (size_t i = begin; i < end; ++i) {
    char16_t& unit = text[i];
    if (unit == u'\t') {
      unit = u' ';
    } else if (unit == u'\f' || unit == u'\v') {
      parts.push_back({piece, i - piece});
      piece = i + 1;
    }
  }
  parts.push_back({piece, end - piece});
}

}  // namespace

bool NormaliseInput(std::u16string&& text, TLineList& lines) {
  std::vector<Part> parts;
  size_t pending_empty = 0;  // blank lines since the last paragraph
  bool any_text = false;
  size_t begin = 0;
  while (begin <= text.size()) {
    size_t end = begin;
    bool blank = true;
    for (; end < text.size() && !IsLineEnd(text[end]); ++end) {
      blank = blank && IsBlankOrControl(text[end]);
    }
    if (end == text.size() && begin == end) {
      break;  // a line end at the very end adds no line
    }
    if (blank) {
      pending_empty += any_text ? 1 : 0;
    } else {
      for (; pending_empty > 0; --pending_empty) {
        parts.push_back({0, 0});
      }
      AddParagraph(text, begin, end, parts);
      any_text = true;
    }
    bool crlf =
        end + 1 < text.size() && text[end] == u'\r' && text[end + 1] == u'\n';
    begin = end + (crlf ? 2 : 1);
  }
  lines.AdoptText(std::move(text));
  for (const Part& part : parts) {
    lines.AddPart(part.begin, part.length);
  }
  return any_text;
}

}  // namespace brlform
