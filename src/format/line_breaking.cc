// The page formatter: one object holds the state of one layout run, for the
// code unit type the input is held in.
#include "format/line_breaking.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "format/paragraphs.h"
#include "format/trimming.h"

namespace brlform {
namespace {

struct TPageState {
  std::int32_t PageNumber = 0;  // 0: numbering off
  std::int32_t LineOnPage = 0;  // lines on the current page, this one too
  bool IsContinuation = false;
  std::int32_t BreakPos = 0;  // usable width, then the units this line takes
};

// What the last entry handed to the sink looks like.
enum class LastEntry { kNone, kEmpty, kOpen, kClosesPage };

template <typename Unit>
class PageFormatter {
 public:
  using View = std::basic_string_view<Unit>;
  using String = std::basic_string<Unit>;

  PageFormatter(const TRunSettings& settings, TPageSink& sink)
      : settings_(settings), sink_(sink) {
    state_.PageNumber = settings.StartNumber;
    UpdateLabel();
  }

  void FormatInputLine(View entry) {
    remainder_ = PrepareLine(entry);
    state_.IsContinuation = false;
    do {
      ++state_.LineOnPage;
      FindBreak();
      EmitLine();
      state_.IsContinuation = true;
    } while (!remainder_.empty());
  }

  void FinishLastPage();

 private:
  static constexpr Unit kSpace = Unit(' ');
  static constexpr Unit kFormFeed = Unit('\f');

  View PrepareLine(View text);
  void FindBreak();
  void EmitLine();
  void ClosePage(String& line);
  void Store(const String& line, bool extend);
  void UpdateLabel() {
    label_.clear();
    if (state_.PageNumber > 0) {
      for (char16_t unit : BrailleNumber(state_.PageNumber)) {
        label_.push_back(static_cast<Unit>(unit));
      }
    }
  }
  int IndentWidth() const {
    return state_.IsContinuation ? settings_.Indent : 0;
  }

  const TRunSettings& settings_;
  TPageSink& sink_;
  TPageState state_;
  View remainder_;  // the input line's text not yet emitted
  LastEntry last_ = LastEntry::kNone;
  String label_;     // the current page's label; empty when numbering is off
  String prepared_;  // the current input line, when it had to be rewritten
  String line_;      // the line being produced
};

// Tabs become blanks and every run of four or more blanks becomes three. The
// line is copied only when it holds a tab or such a run.
template <typename Unit>
auto PageFormatter<Unit>::PrepareLine(View text) -> View {
  static const Unit kFourSpaces[] = {kSpace, kSpace, kSpace, kSpace};
  static const std::boyer_moore_horspool_searcher four_spaces(
      std::begin(kFourSpaces), std::end(kFourSpaces));
  if (text.find(Unit('\t')) == View::npos &&
      std::search(text.begin(), text.end(), four_spaces) == text.end()) {
    return text;
  }
  prepared_.clear();
  size_t run = 0;
  for (Unit unit : text) {
    if (unit == Unit('\t')) {
      unit = kSpace;
    }
    run = unit == kSpace ? run + 1 : 0;
    if (run <= 3) {
      prepared_.push_back(unit);
    }
  }
  return prepared_;
}

template <typename Unit>
void PageFormatter<Unit>::FindBreak() {
  std::int32_t width = settings_.CharsPerLine - IndentWidth();
  if (state_.PageNumber != 0 && state_.LineOnPage >= settings_.LinesPerPage) {
    // The page's last line keeps two spaces and the label free.
    width -= 2 + static_cast<std::int32_t>(label_.size());
  }
  if (remainder_.size() <= static_cast<size_t>(std::max(width, 0))) {
    state_.BreakPos = static_cast<std::int32_t>(remainder_.size());
    return;
  }
  // A space just behind the width lets a word that ends at the width stay;
  // with no space at all the word is cut at the width.
  state_.BreakPos = width;
  for (std::int32_t pos = width + 1; pos >= 1; --pos) {
    if (remainder_[pos - 1] == kSpace) {
      state_.BreakPos = pos;
      return;
    }
  }
}

template <typename Unit>
void PageFormatter<Unit>::EmitLine() {
  size_t taken = state_.BreakPos > 0 ? static_cast<size_t>(state_.BreakPos) : 0;
  line_.assign(static_cast<size_t>(IndentWidth()), kSpace);
  line_ += Trim<Unit>(remainder_.substr(0, taken));
  remainder_.remove_prefix(taken);
  if (state_.LineOnPage == settings_.LinesPerPage) {
    ClosePage(line_);
    state_.LineOnPage = 0;
  }
  if (last_ == LastEntry::kClosesPage) {
    // The new page's first line follows the form feed in the same entry; an
    // empty line at the top of a page is neither written nor counted.
    if (line_.empty()) {
      --state_.LineOnPage;
      return;
    }
    Store(line_, /*extend=*/true);
    return;
  }
  Store(line_, /*extend=*/false);
}

template <typename Unit>
void PageFormatter<Unit>::Store(const String& line, bool extend) {
  if (extend) {
    sink_.ExtendEntry(View(line));
  } else {
    sink_.AddEntry(View(line));
  }
  if (line.empty()) {
    last_ = extend ? last_ : LastEntry::kEmpty;
  } else {
    last_ = line.back() == kFormFeed ? LastEntry::kClosesPage : LastEntry::kOpen;
  }
}

template <typename Unit>
void PageFormatter<Unit>::ClosePage(String& line) {
  if (state_.PageNumber > 0) {
    size_t used = line.size() + label_.size();
    size_t width = static_cast<size_t>(settings_.CharsPerLine);
    if (used < width) {
      line.append(width - used, kSpace);
    }
    line += label_;
    ++state_.PageNumber;
    UpdateLabel();
  }
  line.push_back(kFormFeed);
}

template <typename Unit>
void PageFormatter<Unit>::FinishLastPage() {
  if (last_ != LastEntry::kOpen) {
    return;  // nothing written, or the last line closed its page already
  }
  for (int i = settings_.LinesPerPage - 1 - state_.LineOnPage; i > 0; --i) {
    Store(String(), /*extend=*/false);
  }
  line_.clear();
  size_t width = static_cast<size_t>(settings_.CharsPerLine);
  if (label_.size() < width && !label_.empty()) {
    line_.assign(width - label_.size(), kSpace);
  }
  line_ += label_;
  line_.push_back(kFormFeed);
  Store(line_, /*extend=*/false);
}

}  // namespace

std::u16string BrailleNumber(std::int32_t n) {
  static constexpr char16_t kDigitLetters[] = u"jabcdefghi";
  char16_t digits[16];
  size_t count = 0;
  for (std::int64_t rest = n; rest > 0; rest /= 10) {
    digits[count++] = kDigitLetters[rest % 10];
  }
  std::u16string label(1, u'#');
  while (count > 0) {
    label.push_back(digits[--count]);
  }
  return label;
}

bool LayoutSettingsValid(const TRunSettings& s) {
  return s.CharsPerLine >= kMinCharsPerLine &&
         s.CharsPerLine <= kMaxCharsPerLine &&
         s.LinesPerPage >= kMinLinesPerPage &&
         s.LinesPerPage <= kMaxLinesPerPage && s.Indent >= kMinIndent &&
         s.Indent <= kMaxIndent && s.StartNumber >= kMinStartNumber &&
         s.StartNumber <= kMaxStartNumber;
}

void FormatPages(const TInputText& input, const TRunSettings& settings,
                 TPageSink& sink) {
  input.Visit([&](auto text) {
    using Unit = typename decltype(text)::value_type;
    PageFormatter<Unit> formatter(settings, sink);
    ForEachParagraph(text, [&](std::basic_string_view<Unit> paragraph) {
      formatter.FormatInputLine(paragraph);
    });
    formatter.FinishLastPage();
  });
}

bool FormatText(TFormatJob& job, const TRunSettings& settings) {
  job.LayoutReady = LayoutSettingsValid(settings);
  job.Layout = settings;
  return job.LayoutReady;
}

}  // namespace brlform
