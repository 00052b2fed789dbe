#include "documents/document_text.h"

#include <algorithm>

#include "text/byte_scan.h"
#include "text/utf8_decoding.h"

namespace brlform {

namespace {

constexpr char16_t kSoftHyphen = u'\u00AD';

// True when no unit of the `count` at `units` is to be dropped (a soft
// hyphen, a placeholder), as nearly always: told without a branch a unit.
bool NoneDropped(const char16_t* units, size_t count) {
  return !AnyUnitBetween16(units, units + count, kSoftHyphen, kSoftHyphen) &&
         !AnyUnitBetween16(units, units + count, kNoteMarkPlaceholder,
                           kLastPlaceholder);
}

}  // namespace

void DocumentText::AppendUtf8(std::string_view utf8) {
  Flush();
  char16_t* out = Room(utf8.size());
  size_t written = 0;
  DecodeUtf8(utf8, out, written);
  size_t end = written;
  if (!NoneDropped(out, written)) {
    end = 0;
    for (size_t i = 0; i < written; ++i) {
      if (out[i] != kSoftHyphen && !IsPlaceholder(out[i])) {
        out[end++] = out[i];
      }
    }
  }
  text_.append(out, end);
  if (end > 0) {
    collapsed_blank_ = out[end - 1] == u' ';
  }
  Written();
}

void DocumentText::AppendCollapsedUtf8(std::string_view utf8) {
  Flush();
  char16_t* out = Room(utf8.size());
  size_t written = 0;
  DecodeUtf8(utf8, out, written);
  // One pass over the decoded units: every run of blanks, tabs and line
  // ends one blank, none at a line's start.
  bool blank = collapsed_blank_ || AtLineStart();
  // Most character data is words with single blanks between them, which
  // stays as it is.
  const char16_t* const last = out + written;
  if (written > 0 && !(blank && out[0] == u' ') &&
      !AnyTabBlankPairControlOr16(out, last, kSoftHyphen,
                                  kNoteMarkPlaceholder, kLastPlaceholder)) {
    text_.append(out, written);
    collapsed_blank_ = out[written - 1] == u' ';
    Written();
    return;
  }
  size_t end = 0;
  for (size_t i = 0; i < written; ++i) {
    const char16_t unit = out[i];
    if (unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r') {
      if (!blank) {
        out[end++] = u' ';
        blank = true;
      }
    } else if (unit != kSoftHyphen && !IsPlaceholder(unit)) {
      out[end++] = unit;
      blank = false;
    }
  }
  text_.append(out, end);
  collapsed_blank_ = blank;
  Written();
}

void DocumentText::Append(char16_t c) {
  Flush();
  if (c != kSoftHyphen) {
    text_.push_back(c);
    collapsed_blank_ = false;
  }
  Written();
}

void DocumentText::Append(std::u16string_view text) {
  Flush();
  text_.append(text);
  collapsed_blank_ = false;
  Written();
}

void DocumentText::Flush() {
  if (pending_ != 0) {
    text_.push_back(pending_);
    pending_ = 0;
    collapsed_blank_ = true;
  }
}

void DocumentText::Truncate(Mark mark) {
  // What was handed on stays: a held text was not.
  const std::uint64_t kept = mark.size - std::min(mark.size, handed_on_);
  if (kept < text_.size()) {
    text_.resize(static_cast<size_t>(kept));
  }
  pending_ = mark.pending;
}

void DocumentText::Release() {
  if (holds_ > 0) {
    --holds_;
  }
  Written();
}

void DocumentText::HandOn() {
  if (text_.empty()) {
    return;
  }
  last_ = text_.back();
  handed_on_ += text_.size();
  const bool more = (*sink_)(text_);
  text_.clear();
  if (!more) {
    throw ReadingStopped();
  }
}

std::u16string DocumentText::Take() {
  if (!text_.empty() && text_.back() != u'\n') {
    text_.push_back(u'\n');
  }
  pending_ = 0;
  return std::move(text_);
}

void DocumentText::Finish() {
  const char16_t last = LastUnit();
  if (last != 0 && last != u'\n') {
    text_.push_back(u'\n');
  }
  pending_ = 0;
  holds_ = 0;
  HandOn();
}

std::u16string NoteParagraphs(std::u16string_view note,
                              std::u16string_view mark) {
  size_t at = note.find(kNoteMarkPlaceholder);
  std::u16string rest;
  if (at == std::u16string_view::npos) {
    at = 0;
    while (at < note.size() && note[at] <= u' ') {
      ++at;
    }
    rest = note.substr(at);
  } else {
    // A mark written twice in a row shows once.
    size_t after = at + 1;
    while (after < note.size() && note[after] == kNoteMarkPlaceholder) {
      ++after;
    }
    rest = note.substr(after);
  }
  while (!rest.empty() && rest.back() <= u' ') {
    rest.pop_back();
  }
  std::u16string paragraphs(mark);
  if (!mark.empty() && !rest.empty() && rest[0] != u' ' && rest[0] != u'\t') {
    paragraphs.push_back(u' ');
  }
  paragraphs += rest;
  return paragraphs;
}

}  // namespace brlform
