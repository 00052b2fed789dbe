// The line list over one text buffer.
#include "oracle/line_list.h"

#include <functional>

#include "oracle/ansi_text.h"
#include "oracle/text_decoding.h"
#include "system/file_services.h"

namespace brlform {
namespace {

// SaveToFile writes whenever its chunk reaches this size, 1,048,576 bytes; the 256 extra bytes
// reserved leave room for the line that crosses the limit.
constexpr size_t kWriteChunk = 1 << 20;

}  // namespace

void TLineList::Clear() {
  buffer_.clear();
  lines_.clear();
}

// An empty view never counts as inside, even if it points into the buffer, so Replace handles the
// empty line on its own; a view ending exactly at the buffer's end still counts as inside.
bool TLineList::InBuffer(std::u16string_view text) const {
  // Compared as addresses, since the view may point anywhere.
  std::less_equal<const char16_t*> le;
  return !text.empty() && le(buffer_.data(), text.data()) &&
         le(text.data() + text.size(), buffer_.data() + buffer_.size());
}

size_t TLineList::Append(std::u16string_view text) {
  size_t begin = buffer_.size();
  if (InBuffer(text)) {
    // Appending may move the buffer: copy by offset.
    buffer_.append(buffer_, static_cast<size_t>(text.data() - buffer_.data()),
                   text.size());
  } else {
    buffer_.append(text);
  }
  return begin;
}

void TLineList::Add(std::u16string_view line) {
  size_t begin = Append(line);
  lines_.push_back({begin, line.size()});
}

void TLineList::Replace(size_t index, std::u16string_view line) {
  if (InBuffer(line) || line.empty()) {
    lines_[index] = {
        line.empty() ? 0 : static_cast<size_t>(line.data() - buffer_.data()),
        line.size()};
    return;
  }
  lines_[index] = {Append(line), line.size()};
}

// `last` stays valid across Append, which changes only buffer_ and never lines_.
void TLineList::AppendToLast(std::u16string_view text) {
  Span& last = lines_.back();
  if (last.begin + last.length != buffer_.size()) {
    // The last line is not at the end of the buffer: move it there first.
    last.begin = Append(Line(lines_.size() - 1));
  }
  Append(text);
  last.length += text.size();
}

std::u16string TLineList::Text() const {
  std::u16string text;
  size_t size = 0;
  for (const Span& span : lines_) {
    size += span.length + 2;
  }
  text.reserve(size);
  for (size_t i = 0; i < lines_.size(); ++i) {
    text += Line(i);
    text += u"\r\n";
  }
  return text;
}

void TLineList::SetText(std::u16string_view text) {
  // find gives npos when there is no NUL, and substr(0, npos) keeps the whole text.
  text = text.substr(0, text.find(u'\0'));
  buffer_.assign(text);
  lines_.clear();
  size_t begin = 0;
  for (size_t i = 0; i < buffer_.size(); ++i) {
    char16_t unit = buffer_[i];
    if (unit != u'\r' && unit != u'\n') {
      continue;
    }
    lines_.push_back({begin, i - begin});
    // Tracing "a\n\rb": the LF at 1 ends "a"; the CR at 2 has no LF after it, so it ends an empty
    // line; "b" is left for the tail below.
    if (unit == u'\r' && i + 1 < buffer_.size() && buffer_[i + 1] == u'\n') {
      ++i;
    }
    begin = i + 1;
  }
  if (begin < buffer_.size()) {
    lines_.push_back({begin, buffer_.size() - begin});
  }
}

void TLineList::LoadFromFile(std::u16string_view path) {
  InputFile file(path);
  std::string bytes;
  char piece[1 << 16];
  while (size_t got = file.Read(piece, sizeof piece)) {
    bytes.append(piece, got);
  }
  SetText(DecodeText(bytes));
}

void TLineList::SaveToFile(std::u16string_view path,
                           bool line_end_after_last) const {
  OutputFile file(path);
  std::string chunk;
  chunk.reserve(kWriteChunk + 256);
  for (size_t i = 0; i < lines_.size(); ++i) {
    AppendAnsi(Line(i), chunk);
    if (line_end_after_last || i + 1 < lines_.size()) {
      chunk += "\r\n";
    }
    if (chunk.size() >= kWriteChunk) {
      file.Write(chunk);
      chunk.clear();
    }
  }
  file.Write(chunk);
  file.Close();
}

}  // namespace brlform
