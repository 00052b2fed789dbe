// The page formatter: one object holds the state of one layout run, for the
// code unit type the input is held in and the sink it writes to.
#ifndef BRLFORM_FORMAT_PAGE_FORMATTER_H_
#define BRLFORM_FORMAT_PAGE_FORMATTER_H_

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "format/input_text.h"
#include "format/paragraphs.h"
#include "format/trimming.h"
#include "main/run_settings.h"

namespace brlform {

std::u16string BrailleNumber(std::int32_t n);

namespace page_formatter_internal {

struct TPageState {
  std::int32_t PageNumber = 0;  // 0: numbering off
  std::int32_t LineOnPage = 0;  // lines on the current page, this one too
  bool IsContinuation = false;
  std::int32_t BreakPos = 0;  // usable width, then the units this line takes
};

// True when `text` holds a run of four blanks: from each blank found, the
// next three units are looked at.
inline bool HasFourBlanks(std::u16string_view text) {
  for (size_t i = FindUnit(text, u' ', 0); i + 4 <= text.size();
       i = FindUnit(text, u' ', i + 1)) {
    if (text[i + 1] == u' ' && text[i + 2] == u' ' && text[i + 3] == u' ') {
      return true;
    }
  }
  return false;
}

// The same for ANSI bytes. Two blanks side by side are rare in running
// text, so windows of eight bytes that overlap by one are searched for a
// pair, and only around a pair are the bytes counted one by one.
inline bool HasFourBlanks(std::string_view text) {
  constexpr std::uint64_t kBlanks = 0x2020202020202020ull;
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  const char* data = text.data();
  const size_t size = text.size();
  auto run_of_four = [&](size_t from, size_t to) {
    for (size_t run = 0; from < to; ++from) {
      run = data[from] == ' ' ? run + 1 : 0;
      if (run == 4) {
        return true;
      }
    }
    return false;
  };
  size_t i = 0;
  for (; i + 8 <= size; i += 7) {
    std::uint64_t word;
    std::memcpy(&word, data + i, 8);
    std::uint64_t x = word ^ kBlanks;
    // 0x80 in every byte that was a blank, 0 elsewhere.
    std::uint64_t blanks = ~(((x & kLow7) + kLow7) | x | kLow7);
    if ((blanks & (blanks >> 8)) != 0 &&
        run_of_four(i < 3 ? 0 : i - 3, std::min(size, i + 11))) {
      return true;
    }
  }
  return run_of_four(i < 3 ? 0 : i - 3, size);
}

// The end of the run of blanks and tabs that starts at `in`.
template <typename Unit>
const Unit* SkipBlanks(const Unit* in, const Unit* end) {
  while (in < end && (*in == Unit(' ') || *in == Unit('\t'))) {
    ++in;
  }
  return in;
}

// The same for ANSI bytes, eight at a time while all eight are blanks or
// tabs: long runs are what a text with tab-aligned columns is made of.
inline const char* SkipBlanks(const char* in, const char* end) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  constexpr std::uint64_t kHigh = 0x8080808080808080ull;
  // 0x80 in every byte of `x` that is zero, 0 elsewhere.
  auto zero_bytes = [](std::uint64_t x) {
    return ~(((x & kLow7) + kLow7) | x | kLow7);
  };
  while (end - in >= 8) {
    std::uint64_t word;
    std::memcpy(&word, in, 8);
    if ((zero_bytes(word ^ 0x2020202020202020ull) |
         zero_bytes(word ^ 0x0909090909090909ull)) != kHigh) {
      break;
    }
    in += 8;
  }
  while (in < end && (*in == ' ' || *in == '\t')) {
    ++in;
  }
  return in;
}

// True when `text` must be rewritten before it is broken into lines.
template <typename Unit>
bool NeedsRewrite(std::basic_string_view<Unit> text) {
  return FindUnit(text, Unit('\t'), 0) < text.size() || HasFourBlanks(text);
}

template <typename Unit, typename Sink>
class PageFormatter {
 public:
  using View = std::basic_string_view<Unit>;

  PageFormatter(const TRunSettings& settings, Sink& sink)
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

  // `count` empty input lines. Once a page closes, the rest would all be
  // dropped at the top of the next page, so this costs at most a page.
  void FormatEmptyLines(size_t count) {
    for (; count > 0 && last_ != LastEntry::kClosesPage; --count) {
      FormatInputLine(View());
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
  // What the newest entry handed to the sink looks like.
  enum class LastEntry { kNone, kEmpty, kOpen, kClosesPage };
  static constexpr Unit kSpace = Unit(' ');
  static constexpr Unit kFormFeed = Unit('\f');

  // Tabs become blanks and every run of four or more blanks becomes three.
  // The line is copied only when it holds a tab or such a run.
  View PrepareLine(View text) {
    if (!NeedsRewrite(text)) {
      return text;
    }
    prepared_.resize(text.size());
    Unit* out = prepared_.data();
    const Unit* in = text.data();
    const Unit* const end = in + text.size();
    while (in < end) {
      if (*in != kSpace && *in != Unit('\t')) {
        *out++ = *in++;
        continue;
      }
      const Unit* run_end = SkipBlanks(in, end);
      size_t blanks = std::min<size_t>(static_cast<size_t>(run_end - in), 3);
      out = std::fill_n(out, blanks, kSpace);
      in = run_end;
    }
    return View(prepared_.data(), static_cast<size_t>(out - prepared_.data()));
  }

  void FindBreak() {
    std::int32_t width = settings_.CharsPerLine - IndentWidth();
    if (state_.PageNumber != 0 && state_.LineOnPage >= settings_.LinesPerPage) {
      // The page's last line keeps two spaces and the label free.
      width -= 2 + static_cast<std::int32_t>(label_.size());
    }
    if (remainder_.size() <= static_cast<size_t>(std::max(width, 0))) {
      state_.BreakPos = static_cast<std::int32_t>(remainder_.size());
      return;
    }
    // A space just behind the width lets a word that ends at the width
    // stay; with no space at all the word is cut at the width.
    state_.BreakPos = width;
    for (std::int32_t pos = width + 1; pos >= 1; --pos) {
      if (remainder_[pos - 1] == kSpace) {
        state_.BreakPos = pos;
        return;
      }
    }
  }

  void EmitLine() {
    size_t taken =
        state_.BreakPos > 0 ? static_cast<size_t>(state_.BreakPos) : 0;
    View text = Trim<Unit>(remainder_.substr(0, taken));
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
      for (char16_t unit : BrailleNumber(state_.PageNumber)) {
        label_.push_back(static_cast<Unit>(unit));
      }
    }
  }
  int IndentWidth() const {
    return state_.IsContinuation ? settings_.Indent : 0;
  }

  const TRunSettings& settings_;
  Sink& sink_;
  TPageState state_;
  View remainder_;  // the input line's text not yet emitted
  LastEntry last_ = LastEntry::kNone;
  std::basic_string<Unit> label_;     // empty when numbering is off
  std::basic_string<Unit> prepared_;  // the input line, when rewritten
};

}  // namespace page_formatter_internal

// Lays out the paragraphs of `input` as pages into `sink` (see
// FormatPages). REQUIRES: LayoutSettingsValid(settings).
template <typename Sink>
void FormatPagesTo(const TInputText& input, const TRunSettings& settings,
                   Sink& sink) {
  using page_formatter_internal::PageFormatter;
  TParagraphState state;
  auto read = [&](auto& formatter, auto text, bool last) {
    ForEachParagraph(
        text, state, last,
        [&](auto paragraph) { formatter.FormatInputLine(paragraph); },
        [&](size_t count) { formatter.FormatEmptyLines(count); });
  };
  if (input.IsAnsi()) {
    PageFormatter<char, Sink> formatter(settings, sink);
    input.ForEachAnsiPiece([&](std::string_view piece, bool last) {
      read(formatter, piece, last);
    });
    formatter.FinishLastPage();
  } else {
    PageFormatter<char16_t, Sink> formatter(settings, sink);
    read(formatter, input.Utf16(), true);
    formatter.FinishLastPage();
  }
}

}  // namespace brlform

#endif  // BRLFORM_FORMAT_PAGE_FORMATTER_H_
