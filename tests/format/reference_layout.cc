// The layout rules written out step by step over line lists, without any
// concern for speed: the oracle that the streaming formatter is held to.
#include "format/reference_layout.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "text/trimming.h"

namespace brlform::testing {
namespace {

std::u16string Label(std::int32_t n) {
  std::string digits = std::to_string(n);
  std::u16string label = u"#";
  for (char d : digits) {
    label += d == '0' ? u'j' : static_cast<char16_t>(u'a' + (d - '1'));
  }
  return label;
}

constexpr char16_t kFormFeed = u'\f';

struct TPageState {
  std::u16string_view Remainder;  // the input line's text not yet emitted
  std::int32_t PageNumber = 0;    // 0: numbering off
  std::int32_t LineOnPage = 0;    // lines on the current page, this one too
  bool IsContinuation = false;
  std::int32_t BreakPos = 0;  // usable width, then the units this line takes
};

class PageFormatter {
 public:
  PageFormatter(const TLayoutSettings& settings, TLineList& out)
      : settings_(settings), out_(out) {
    state_.PageNumber = settings.StartNumber;
  }

  void FormatInputLine(std::u16string_view entry) {
    state_.Remainder = ReduceSpaceRuns(entry);
    state_.IsContinuation = false;
    do {
      ++state_.LineOnPage;
      FindBreak();
      EmitLine();
      state_.IsContinuation = true;
    } while (!state_.Remainder.empty());
  }

  void FinishLastPage();

 private:
  std::u16string_view ReduceSpaceRuns(std::u16string_view text);
  void FindBreak();
  void EmitLine();
  void ClosePage(std::u16string& line);
  bool PageJustClosed() const {
    return !out_.Empty() && !out_.LastLine().empty() &&
           out_.LastLine().back() == kFormFeed;
  }
  int IndentWidth() const {
    return state_.IsContinuation ? settings_.Indent : 0;
  }

  const TLayoutSettings& settings_;
  TLineList& out_;
  TPageState state_;
  std::u16string reduced_;  // the current input line, space runs reduced
  std::u16string line_;     // the line being produced
};

// Passes that each replace every four spaces by three, left to right
// without overlap, until a pass replaces nothing.
std::u16string_view PageFormatter::ReduceSpaceRuns(std::u16string_view text) {
  reduced_.assign(text);
  for (;;) {
    std::u16string next;
    int replacements = 0;
    for (size_t i = 0; i < reduced_.size();) {
      if (reduced_.compare(i, 4, u"    ") == 0) {
        next += u"   ";
        i += 4;
        ++replacements;
      } else {
        next += reduced_[i++];
      }
    }
    reduced_ = next;
    if (replacements == 0) {
      return reduced_;
    }
  }
}

void PageFormatter::FindBreak() {
  std::int32_t width = settings_.CharsPerLine - IndentWidth();
  if (state_.PageNumber != 0 && state_.LineOnPage >= settings_.LinesPerPage) {
    // The page's last line keeps two spaces and the label free.
    width -= 2 + static_cast<std::int32_t>(Label(state_.PageNumber).size());
  }
  const std::u16string_view rest = state_.Remainder;
  if (rest.size() <= static_cast<size_t>(std::max(width, 0))) {
    state_.BreakPos = static_cast<std::int32_t>(rest.size());
    return;
  }
  // A space just behind the width lets a word that ends at the width stay.
  state_.BreakPos = width;
  for (std::int32_t pos = width + 1; pos >= 1; --pos) {
    if (rest[pos - 1] == u' ') {
      state_.BreakPos = pos;
      return;
    }
  }
}

void PageFormatter::EmitLine() {
  size_t taken = state_.BreakPos > 0 ? static_cast<size_t>(state_.BreakPos) : 0;
  line_.assign(static_cast<size_t>(IndentWidth()), u' ');
  line_ += Trim(state_.Remainder.substr(0, taken));
  state_.Remainder.remove_prefix(taken);
  if (state_.LineOnPage == settings_.LinesPerPage) {
    if (state_.PageNumber > 0 && Trim(line_).empty()) {
      line_.clear();  // the label alone, right-aligned, needs no indent
    }
    ClosePage(line_);
    state_.LineOnPage = 0;
  }
  if (PageJustClosed()) {
    // The new page's first line follows the form feed in the same entry; an
    // empty line at the top of a page is neither written nor counted.
    if (line_.empty()) {
      --state_.LineOnPage;
    } else {
      out_.AppendToLast(line_);
    }
    return;
  }
  out_.Add(line_);
}

void PageFormatter::ClosePage(std::u16string& line) {
  if (state_.PageNumber <= 0) {
    line.push_back(kFormFeed);
    return;
  }
  std::u16string label = Label(state_.PageNumber);
  size_t used = line.size() + label.size();
  size_t width = static_cast<size_t>(settings_.CharsPerLine);
  if (used < width) {
    line.append(width - used, u' ');
  }
  line += label;
  line.push_back(kFormFeed);
  ++state_.PageNumber;
}

void PageFormatter::FinishLastPage() {
  if (out_.Empty() || out_.LastLine().empty() || PageJustClosed()) {
    return;
  }
  for (int i = settings_.LinesPerPage - 1 - state_.LineOnPage; i > 0; --i) {
    out_.Add(u"");
  }
  line_.clear();
  if (state_.PageNumber > 0) {
    std::u16string label = Label(state_.PageNumber);
    size_t width = static_cast<size_t>(settings_.CharsPerLine);
    if (label.size() < width) {
      line_.assign(width - label.size(), u' ');
    }
    line_ += label;
  }
  line_.push_back(kFormFeed);
  out_.Add(line_);
}

std::u16string ReplaceAll(std::u16string text, char16_t from,
                          std::u16string_view to) {
  std::u16string out;
  for (char16_t c : text) {
    if (c == from) {
      out += to;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

bool ReferenceParagraphs(const std::u16string& text, TLineList& out) {
  TLineList list;
  list.SetText(text);
  list.SetText(Trim(list.Text()));
  if (list.Text().empty()) {
    return false;
  }
  size_t count = list.Count();
  for (size_t i = 0; i < count; ++i) {
    list.Replace(i, Trim(list.Line(i)));
  }
  std::u16string all = list.Text();
  all = ReplaceAll(all, u'\f', u"\r\n");
  all = ReplaceAll(all, u'\v', u"\r\n");
  all = ReplaceAll(all, u'\t', u" ");
  out.SetText(all);
  return true;
}

TLineList ReferenceLayout(const TLineList& in,
                          const TLayoutSettings& settings) {
  TLineList out;
  PageFormatter formatter(settings, out);
  for (size_t i = 0; i < in.Count(); ++i) {
    formatter.FormatInputLine(in.Line(i));
  }
  formatter.FinishLastPage();
  return out;
}

}  // namespace brlform::testing
