// The page formatter: one object holds the state of one layout run, for the
// sink it writes to.
#ifndef BRLFORM_LAYOUT_PAGE_FORMATTER_H_
#define BRLFORM_LAYOUT_PAGE_FORMATTER_H_

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "input/input_text.h"
#include "input/paragraphs.h"
#include "layout/blank_runs.h"
#include "layout/layout_settings.h"
#include "layout/page_labels.h"
#include "text/trimming.h"
#include "text/unit_search.h"
#include "translation/translating_handler.h"
#include "translation/translator.h"

namespace brlform {

namespace page_formatter_internal {

struct TPageState {
  // 0: numbering off. 64 bits, as no run can reach their end: every page
  // writes at least its label and a form feed, so 2^63 pages would be more
  // output than any disk holds, and more years than a run lasts; 32 bits
  // would end after 2^31 pages, which a large enough input with short pages
  // reaches.
  std::int64_t PageNumber = 0;
  std::int32_t LineOnPage = 0;  // lines on the current page, this one too
  bool IsContinuation = false;
  std::int32_t BreakPos = 0;  // usable width, then the units this line takes
};

// What the newest entry handed to the sink looks like.
enum class LastEntry { kNone, kEmpty, kOpen, kClosesPage };

template <typename Sink>
class PageFormatter {
 public:
  using View = std::u16string_view;

  PageFormatter(const LayoutSettings& settings, Sink& sink)
      : settings_(settings), sink_(sink) {
    state_.PageNumber = settings.StartNumber;
    UpdateLabel();
  }

  // An input line, whole.
  void Line(View entry) {
    remainder_ = PrepareLine(entry);
    state_.IsContinuation = false;
    EmitRest();
  }

  // An input line in parts, for a line too long to be held whole: its lines
  // are emitted as soon as the text that decides them has come. The text
  // is the same as Line's would be.
  void LineStart() {
    state_.IsContinuation = false;
    streamed_.clear();
    blank_run_ = 0;
  }
  void LinePart(View part) {
    // Tabs become blanks and runs of four or more blanks three, also where
    // a run goes on from the last part.
    const char16_t* const end = part.data() + part.size();
    size_t lead =
        static_cast<size_t>(SkipBlanks(part.data(), end) - part.data());
    if (lead > 0) {
      const size_t before = std::min<size_t>(blank_run_, 3);
      blank_run_ += lead;
      streamed_.append(std::min<size_t>(blank_run_, 3) - before, kSpace);
      part.remove_prefix(lead);
    }
    View prepared;
    if (!part.empty()) {
      prepared = PrepareLine(part);
      size_t text_end = part.size();
      while (text_end > 0 && IsBlankOrTab(part[text_end - 1])) {
        --text_end;
      }
      blank_run_ = part.size() - text_end;
    }
    // A line of width W is decided by the first W + 1 units: emitted once
    // more than W have come, since more text may follow. The lines that
    // begin in what was held come from it with the start of the part after
    // it; from the first line that begins in the part on, they come from
    // the part where it stands, so that a long line is not copied whole.
    const size_t held = streamed_.size();
    const size_t head =
        std::min(prepared.size(),
                 static_cast<size_t>(std::max(settings_.CharsPerLine, 0)) + 1);
    streamed_.append(prepared.substr(0, head));
    remainder_ = View(streamed_);
    bool in_part = false;
    for (;;) {
      const size_t taken = streamed_.size() - remainder_.size();
      if (!in_part && taken >= held && head < prepared.size()) {
        remainder_ = prepared.substr(taken - held);
        in_part = true;
      }
      std::int32_t width = Width(state_.LineOnPage + 1);
      if (remainder_.size() <= static_cast<size_t>(std::max(width, 0))) {
        break;
      }
      EmitOne();
    }
    if (in_part) {
      streamed_.assign(remainder_);
    } else {
      streamed_.erase(0, streamed_.size() - remainder_.size());
    }
  }
  void LineEnd() {
    bool emitted = state_.IsContinuation;
    remainder_ = View(streamed_);
    if (!(emitted && remainder_.empty())) {
      EmitRest();
    }
  }

  // `count` empty input lines. Once a page closes, the rest would all be
  // dropped at the top of the next page, so this costs at most a page.
  void EmptyLines(size_t count) {
    for (; count > 0 && last_ != LastEntry::kClosesPage; --count) {
      // Empty but not null: GCC 12 warns of a null memmove source otherwise.
      Line(View(&kSpace, 0));
    }
  }

  void FinishLastPage() {
    if (last_ != LastEntry::kOpen) {
      return;  // nothing written, or the last line closed its page already
    }
    for (int i = settings_.LinesPerPage - 1 - state_.LineOnPage; i > 0; --i) {
      sink_.NewEntry();
    }
    sink_.NewEntry();
    size_t width = static_cast<size_t>(settings_.CharsPerLine);
    if (!label_.empty() && label_.size() < width) {
      sink_.Spaces(width - label_.size());
    }
    sink_.Text(View(label_));
    sink_.Text(View(&kFormFeed, 1));
  }

 private:
  static constexpr char16_t kSpace = u' ';
  static constexpr char16_t kFormFeed = u'\f';

  // Tabs become blanks and every run of four or more blanks becomes three.
  // The line is copied only when it holds a tab or such a run, and then
  // the text between such runs is copied whole.
  View PrepareLine(View text) {
    size_t run = FindRunToRewrite(text, 0);
    if (run == text.size()) {
      return text;
    }
    prepared_.resize(text.size());
    char16_t* out = std::copy_n(text.data(), run, prepared_.data());
    const char16_t* const end = text.data() + text.size();
    while (run < text.size()) {
      const char16_t* run_end = SkipBlanks(text.data() + run, end);
      size_t blanks = std::min<size_t>(
          static_cast<size_t>(run_end - (text.data() + run)), 3);
      out = std::fill_n(out, blanks, kSpace);
      size_t next = static_cast<size_t>(run_end - text.data());
      run = FindRunToRewrite(text, next);
      out = std::copy(text.data() + next, text.data() + run, out);
    }
    return View(prepared_.data(), static_cast<size_t>(out - prepared_.data()));
  }

  // Emits lines until the remainder is used up; one at least.
  void EmitRest() {
    do {
      EmitOne();
    } while (!remainder_.empty());
  }

  void EmitOne() {
    ++state_.LineOnPage;
    FindBreak();
    EmitLine();
    state_.IsContinuation = true;
  }

  // The usable width of the line that is `line_on_page` on its page.
  std::int32_t Width(std::int32_t line_on_page) const {
    std::int32_t width = settings_.CharsPerLine - IndentWidth();
    if (state_.PageNumber != 0 && line_on_page >= settings_.LinesPerPage) {
      // The page's last line keeps two spaces and the label free.
      width -= 2 + static_cast<std::int32_t>(label_.size());
    }
    return width;
  }

  void FindBreak() {
    std::int32_t width = Width(state_.LineOnPage);
    if (remainder_.size() <= static_cast<size_t>(std::max(width, 0))) {
      state_.BreakPos = static_cast<std::int32_t>(remainder_.size());
      return;
    }
    // A space just behind the width lets a word that ends at the width
    // stay; with no space at all the word is cut at the width.
    size_t window = static_cast<size_t>(std::max(width + 1, 0));
    size_t space = FindLastUnit(remainder_.substr(0, window), kSpace);
    state_.BreakPos =
        space == View::npos ? width : static_cast<std::int32_t>(space) + 1;
  }

  void EmitLine() {
    size_t taken =
        state_.BreakPos > 0 ? static_cast<size_t>(state_.BreakPos) : 0;
    View text = Trim(remainder_.substr(0, taken));
    remainder_.remove_prefix(taken);
    size_t indent = static_cast<size_t>(IndentWidth());
    bool closes_page = state_.LineOnPage == settings_.LinesPerPage;
    if (closes_page && text.empty() && state_.PageNumber > 0) {
      // The label alone, right-aligned: an indent before it would push a
      // label of six or more letters past the width.
      indent = 0;
    }
    if (closes_page) {
      state_.LineOnPage = 0;
    }
    bool empty = indent == 0 && text.empty() && !closes_page;
    if (last_ == LastEntry::kClosesPage) {
      // The new page's first line follows the form feed in the same entry;
      // an empty line at the top of a page is neither written nor counted.
      if (empty) {
        --state_.LineOnPage;
        return;
      }
    } else {
      sink_.NewEntry();
    }
    if (empty) {
      last_ = LastEntry::kEmpty;
      return;
    }
    sink_.Spaces(indent);
    sink_.Text(text);
    last_ = LastEntry::kOpen;
    if (closes_page) {
      ClosePage(indent + text.size());
    }
  }

  // Ends the page's last line, `length` units long so far.
  void ClosePage(size_t length) {
    if (state_.PageNumber > 0) {
      size_t used = length + label_.size();
      size_t width = static_cast<size_t>(settings_.CharsPerLine);
      if (used < width) {
        sink_.Spaces(width - used);
      }
      sink_.Text(View(label_));
      ++state_.PageNumber;
      UpdateLabel();
    }
    sink_.Text(View(&kFormFeed, 1));
    last_ = LastEntry::kClosesPage;
  }

  void UpdateLabel() {
    label_.clear();
    if (state_.PageNumber > 0) {
      label_ = BrailleNumber(state_.PageNumber);
    }
  }
  int IndentWidth() const {
    return state_.IsContinuation ? settings_.Indent : 0;
  }

  const LayoutSettings& settings_;
  Sink& sink_;
  TPageState state_;
  View remainder_;  // the input line's text not yet emitted
  LastEntry last_ = LastEntry::kNone;
  std::u16string label_;     // empty when numbering is off
  std::u16string prepared_;  // the input line, when rewritten
  std::u16string streamed_;  // a line in parts: what is not yet emitted
  size_t blank_run_ = 0;     // blanks at the end of streamed_ so far
};

}  // namespace page_formatter_internal

// Lays out the paragraphs of `input` as pages into `sink`; with a
// `translator`, their Braille translation instead.
// REQUIRES: LayoutSettingsValid(settings).
template <typename Sink>
void FormatPagesTo(const InputText& input, const LayoutSettings& settings,
                   Sink& sink, Translator* translator = nullptr) {
  using Formatter = page_formatter_internal::PageFormatter<Sink>;
  Formatter formatter(settings, sink);
  if (translator == nullptr) {
    ParagraphReader<Formatter> paragraphs(formatter);
    input.Read(paragraphs);
  } else {
    TranslatingHandler<Formatter> translating(*translator, formatter);
    ParagraphReader<TranslatingHandler<Formatter>> paragraphs(translating);
    input.Read(paragraphs);
  }
  formatter.FinishLastPage();
}

}  // namespace brlform

#endif  // BRLFORM_LAYOUT_PAGE_FORMATTER_H_
