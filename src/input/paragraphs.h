// Reading a text as one paragraph per line, from pieces cut anywhere.
#ifndef BRLFORM_INPUT_PARAGRAPHS_H_
#define BRLFORM_INPUT_PARAGRAPHS_H_

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/byte_scan.h"
#include "text/trimming.h"

namespace brlform {
namespace paragraphs_internal {

// The first of the line controls `stop` answers true for (one of LF, VT, FF
// and CR) in [at, end), or `end`: one scan, which stops at the others too,
// each of them rare.
template <typename Stop>
const char16_t* FindLineControl(const char16_t* at, const char16_t* end,
                                Stop&& stop) {
  for (;; ++at) {
    at = FindLineControl16(at, end);
    if (at == end || stop(*at)) {
      return at;
    }
  }
}

inline bool IsLineEnd(char16_t unit) {
  return unit == u'\r' || unit == u'\n';
}

}  // namespace paragraphs_internal

// Where the text is written: the text arrives in pieces, each written into
// Room and handed on by Commit; Finish ends the text.
class TextTarget {
 public:
  virtual ~TextTarget() = default;
  // Room for `count` more units, valid until Commit.
  virtual char16_t* Room(size_t count) = 0;
  // The first `count` units of the room are text.
  virtual void Commit(size_t count) = 0;
  virtual void Finish() = 0;

  // `text`, which may be read where it stands while this runs.
  virtual void Append(std::u16string_view text) {
    if (!text.empty()) {
      std::memcpy(Room(text.size()), text.data(), text.size() * 2);
      Commit(text.size());
    }
  }
};

// Cuts a text into lines at CR LF, a lone CR or a lone LF and hands on every
// line from the first to the last that holds a code unit above U+0020,
// trimmed and split where a form feed or vertical tab stands inside it (the
// pieces are not trimmed again), and for each run of lines without such a
// unit between two paragraphs their number. Tabs stay as they are; the
// formatter turns them into blanks. The text may come in pieces cut
// anywhere.
//
// `Handler` takes:
//   Line(text)      a paragraph, whole;
//   LineStart(), LinePart(text)..., LineEnd()
//                   a paragraph in parts: one longer than `long_line`
//                   units (64 Ki by default), which is never held whole;
//   EmptyLines(count).
// A line is held until its end has come, unless it is that long; then only
// a run of blanks and control characters at its end is held, which is
// dropped if the line ends there.
template <typename Handler>
class ParagraphReader final : public TextTarget {
 public:
  static constexpr size_t kLongLine = size_t{1} << 16;

  explicit ParagraphReader(Handler& handler, size_t long_line = kLongLine)
      : handler_(handler), long_line_(std::max<size_t>(long_line, 1)) {}

  char16_t* Room(size_t count) override {
    if (capacity_ - used_ < count) {
      capacity_ = std::max({2 * capacity_, used_ + count, size_t{1} << 16});
      std::unique_ptr<char16_t[]> larger(new char16_t[capacity_]);
      std::copy_n(units_.get(), used_, larger.get());
      units_ = std::move(larger);
    }
    return units_.get() + used_;
  }

  void Commit(size_t count) override {
    used_ += count;
    Read(/*last=*/false);
  }

  void Finish() override { Read(/*last=*/true); }

  // The whole lines of `text` are read where they stand, and only the start
  // of a line that has not ended is kept: text handed on in whole
  // paragraphs is never copied.
  void Append(std::u16string_view text) override {
    if (used_ > 0 || streaming_) {
      TextTarget::Append(text);
      return;
    }
    const std::u16string_view rest = text.substr(ReadFrom(text, false));
    std::copy(rest.begin(), rest.end(), Room(rest.size()));
    used_ = rest.size();
    AfterRead(/*last=*/false);
  }

  // True once some line held a unit above U+0020.
  bool Any() const { return any_; }

 private:
  std::u16string_view Text() const { return {units_.get(), used_}; }

  void Read(bool last) {
    const size_t begin = ReadFrom(Text(), last);
    // What is left is the start of a line.
    std::copy(units_.get() + begin, units_.get() + used_, units_.get());
    used_ -= begin;
    AfterRead(last);
  }

  // Reads `text` on from what came before it; answers where the line
  // begins that has not ended yet (the end of the text if none).
  size_t ReadFrom(std::u16string_view text, bool last) {
    size_t begin = 0;
    if (skip_lf_ && !text.empty()) {
      skip_lf_ = false;
      begin = text[0] == u'\n' ? 1 : 0;
    }
    if (streaming_) {
      begin = GoOnWithLongLine(text, begin, last);
    }
    if (!streaming_) {
      begin = ReadLines(text, begin, last);
    }
    return begin;
  }

  // After a reading: a held line grown too long goes on in parts; at the
  // end of the text, the line in parts ends and blank lines are dropped.
  void AfterRead(bool last) {
    if (!streaming_ && used_ > long_line_) {
      StartLongLine();
    }
    if (last) {
      if (streaming_) {
        held_.clear();
        handler_.LineEnd();
        streaming_ = false;
      }
      pending_empty_ = 0;  // blank lines at the end are dropped
    }
  }

  // After a line end at `end` (a CR or an LF): where the next line begins.
  size_t AfterLineEnd(std::u16string_view text, size_t end) {
    if (text[end] == u'\r') {
      if (end + 1 == text.size()) {
        skip_lf_ = true;  // the LF of a CR LF may begin the next piece
      } else if (text[end + 1] == u'\n') {
        return end + 2;
      }
    }
    return end + 1;
  }

  // The whole lines from `begin` on (at the end of the text, the last one
  // too); answers where the line begins that has not ended yet.
  size_t ReadLines(std::u16string_view text, size_t begin, bool last) {
    const char16_t* const data = text.data();
    while (begin < text.size()) {
      // Blank lines up to the next code unit above U+0020, counted at once.
      size_t blank_lines = 0;
      size_t i = begin;
      for (; i < text.size() && IsBlankOrControl(text[i]); ++i) {
        if (text[i] == u'\n' || text[i] == u'\r') {
          ++blank_lines;
          size_t next = AfterLineEnd(text, i);
          i = next - 1;
        }
      }
      if (any_) {
        pending_empty_ += blank_lines;
      }
      if (i == text.size()) {
        return text.size();  // blanks of a line that has not ended: trimmed
      }
      // The line holds the unit at i, with nothing but blanks before it; its
      // end is the next CR or LF, and form feeds and vertical tabs on the way
      // split it. One scan finds all four.
      splits_.clear();
      size_t end = i;
      for (;;) {
        end = static_cast<size_t>(
            FindLineControl16(data + end, data + text.size()) - data);
        if (end == text.size() || text[end] == u'\r' || text[end] == u'\n') {
          break;
        }
        splits_.push_back(end++);
      }
      if (end == text.size() && !last) {
        return i;  // the line goes on in the next piece
      }
      StartParagraph();
      const size_t line_end = i + Trim(text.substr(i, end - i)).size();
      size_t piece = i;
      for (size_t split : splits_) {
        if (split >= line_end) {
          break;
        }
        handler_.Line(text.substr(piece, split - piece));
        piece = split + 1;
      }
      handler_.Line(text.substr(piece, line_end - piece));
      begin = end == text.size() ? end : AfterLineEnd(text, end);
    }
    return begin;
  }

  void StartParagraph() {
    if (pending_empty_ > 0) {
      handler_.EmptyLines(std::exchange(pending_empty_, 0));
    }
    any_ = true;
  }

  // The held start of a line (it begins with a unit above U+0020) has grown
  // past long_line_: it goes on in parts.
  void StartLongLine() {
    StartParagraph();
    streaming_ = true;
    handler_.LineStart();
    HandOnPart(Text());
    used_ = 0;
  }

  // The long line goes on from `begin`; answers where the text after it
  // begins, or the end of the text.
  size_t GoOnWithLongLine(std::u16string_view text, size_t begin, bool last) {
    const char16_t* const data = text.data();
    const size_t end = static_cast<size_t>(
        paragraphs_internal::FindLineControl(data + begin, data + text.size(),
                                             paragraphs_internal::IsLineEnd) -
        data);
    HandOnPart(text.substr(begin, end - begin));
    if (end == text.size()) {
      if (last) {
        held_.clear();
        handler_.LineEnd();
        streaming_ = false;
      }
      return end;
    }
    held_.clear();  // blanks at the line's end are trimmed
    handler_.LineEnd();
    streaming_ = false;
    return AfterLineEnd(text, end);
  }

  // Hands on `part` of the long line, up to its last unit above U+0020,
  // after what was held before; holds the rest. A form feed or vertical tab
  // inside ends one paragraph and begins the next.
  void HandOnPart(std::u16string_view part) {
    size_t last_text = part.size();
    while (last_text > 0 && IsBlankOrControl(part[last_text - 1])) {
      --last_text;
    }
    if (last_text == 0) {
      held_.append(part);
      return;
    }
    if (!held_.empty()) {
      HandOnSplit(held_);
      held_.clear();
    }
    HandOnSplit(part.substr(0, last_text));
    held_.append(part.substr(last_text));
  }

  void HandOnSplit(std::u16string_view text) {
    const char16_t* const data = text.data();
    size_t from = 0;
    for (;;) {
      const size_t split = static_cast<size_t>(
          paragraphs_internal::FindLineControl(
              data + from, data + text.size(),
              [](char16_t unit) { return unit == u'\f' || unit == u'\v'; }) -
          data);
      if (split == text.size()) {
        break;
      }
      handler_.LinePart(text.substr(from, split - from));
      handler_.LineEnd();
      handler_.LineStart();
      from = split + 1;
    }
    handler_.LinePart(text.substr(from));
  }

  Handler& handler_;
  const size_t long_line_;
  std::unique_ptr<char16_t[]> units_;
  size_t used_ = 0;
  size_t capacity_ = 0;
  bool any_ = false;            // a paragraph was found
  size_t pending_empty_ = 0;    // blank lines since the last paragraph
  bool skip_lf_ = false;        // the text so far ended in a CR
  bool streaming_ = false;      // inside a long line handed on in parts
  std::u16string held_;         // blanks and controls at its end so far
  std::vector<size_t> splits_;  // form feeds and vertical tabs in a line
};

}  // namespace brlform

#endif  // BRLFORM_INPUT_PARAGRAPHS_H_
