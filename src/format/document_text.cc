/*
 * Gathers a document's text as UTF-16 in text_, dropping soft hyphens and, from UTF-8, note-mark
 * placeholders. A character held in pending_ is written only when Flush runs before the next
 * append, and Truncate rolls text and pending_ back to a Mark. collapsed_blank_ tells
 * AppendCollapsedUtf8 whether a blank already ends the text. Take closes it with LF.
 */
#include "format/document_text.h"

#include "text/utf8_decoding.h"

namespace brlform {

namespace {

constexpr char16_t kSoftHyphen = u'\u00AD';

bool IsXmlBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

void DocumentText::AppendUtf8(std::string_view utf8) {
  Flush();
  const size_t old_size = text_.size();
  // UTF-8 never decodes to more UTF-16 units than it has bytes, so this room is enough; the unused
  // rest is cut off below.
  text_.resize(old_size + utf8.size());
  size_t written = 0;
  DecodeUtf8(utf8, text_.data() + old_size, written);
  size_t end = old_size;
  for (size_t i = old_size; i < old_size + written; ++i) {
    if (text_[i] != kSoftHyphen && text_[i] != kNoteMarkPlaceholder) {
      text_[end++] = text_[i];
    }
  }
  text_.resize(end);
  // Only when something was kept, so a piece that was all soft hyphens leaves the flag as it was.
  if (end > old_size) {
    collapsed_blank_ = text_.back() == u' ';
  }
}

void DocumentText::AppendCollapsedUtf8(std::string_view utf8) {
  size_t start = 0;
  // Example: "a \n  b" gives "a", one blank, then "b".
  while (start < utf8.size()) {
    size_t end = start;
    while (end < utf8.size() && !IsXmlBlank(utf8[end])) {
      ++end;
    }
    if (end > start) {
      AppendUtf8(utf8.substr(start, end - start));
    }
    if (end < utf8.size()) {
      if (!collapsed_blank_ && !AtLineStart()) {
        Append(u' ');
      }
      collapsed_blank_ = true;
      while (end < utf8.size() && IsXmlBlank(utf8[end])) {
        ++end;
      }
    }
    start = end;
  }
}

void DocumentText::Append(char16_t c) {
  Flush();
  if (c != kSoftHyphen) {
    text_.push_back(c);
    collapsed_blank_ = false;
  }
}

void DocumentText::Append(std::u16string_view text) {
  Flush();
  text_.append(text);
  collapsed_blank_ = false;
}

void DocumentText::Flush() {
  if (pending_ != 0) {
    text_.push_back(pending_);
    pending_ = 0;
    // A pending character once written counts as a blank for collapsing.
    collapsed_blank_ = true;
  }
}

void DocumentText::Truncate(Mark mark) {
  if (mark.size < text_.size()) {
    text_.resize(mark.size);
  }
  pending_ = mark.pending;
}

std::u16string DocumentText::Take() {
  if (!text_.empty() && text_.back() != u'\n') {
    text_.push_back(u'\n');
  }
  pending_ = 0;
  return std::move(text_);
}

std::u16string NoteParagraphs(std::u16string_view note,
                              std::u16string_view mark) {
  // Without a placeholder, leading characters up to U+0020 are dropped; with one, everything
  // before it is dropped.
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
