// The page formatter: one object holds the state of one FormatText call.
#include "format/line_breaking.h"

#include <algorithm>
#include <string_view>

#include "format/trimming.h"

namespace brlform {
namespace {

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
  PageFormatter(const TRunSettings& settings, TLineList& out)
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

  const TRunSettings& settings_;
  TLineList& out_;
  TPageState state_;
  std::u16string reduced_;  // the current input line, space runs reduced
  std::u16string line_;     // the line being produced
};

// Every run of four or more spaces becomes three; the text is copied only
// when it holds such a run.
std::u16string_view PageFormatter::ReduceSpaceRuns(std::u16string_view text) {
  if (text.find(u"    ") == std::u16string_view::npos) {
    return text;
  }
  reduced_.clear();
  size_t run = 0;
  for (char16_t unit : text) {
    run = unit == u' ' ? run + 1 : 0;
    if (run <= 3) {
      reduced_.push_back(unit);
    }
  }
  return reduced_;
}

void PageFormatter::FindBreak() {
  std::int32_t width = settings_.CharsPerLine - IndentWidth();
  if (state_.PageNumber != 0 && state_.LineOnPage >= settings_.LinesPerPage) {
    // The page's last line keeps two spaces and the label free.
    width -=
        2 + static_cast<std::int32_t>(BrailleNumber(state_.PageNumber).size());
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
  std::u16string label = BrailleNumber(state_.PageNumber);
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
    std::u16string label = BrailleNumber(state_.PageNumber);
    size_t width = static_cast<size_t>(settings_.CharsPerLine);
    if (label.size() < width) {
      line_.assign(width - label.size(), u' ');
    }
    line_ += label;
  }
  line_.push_back(kFormFeed);
  out_.Add(line_);
}

}  // namespace

std::u16string BrailleNumber(std::int32_t n) {
  static constexpr char16_t kDigitLetters[] = u"jabcdefghi";
  std::u16string label;
  for (std::int64_t rest = n; rest > 0; rest /= 10) {
    label.insert(label.begin(), kDigitLetters[rest % 10]);
  }
  label.insert(label.begin(), u'#');
  return label;
}

bool FormatText(TFormatJob& job, const TRunSettings& settings) {
  try {
    PageFormatter formatter(settings, job.OutLines);
    for (size_t i = 0; i < job.InLines.Count(); ++i) {
      formatter.FormatInputLine(job.InLines.Line(i));
    }
    formatter.FinishLastPage();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace brlform
