// The paragraphs of a text collected as ParagraphReader hands them on, for
// tests that look at what the load stage gives the formatter.
#ifndef BRLFORM_ORACLE_PARAGRAPH_LIST_H_
#define BRLFORM_ORACLE_PARAGRAPH_LIST_H_

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "input/paragraphs.h"

namespace brlform {

// The paragraphs of `text` as strings, every empty line as an empty string,
// a paragraph handed on in parts put together; `long_line` as for
// ParagraphReader, `piece` the size of the pieces the text is given in.
// Answers true when there was a paragraph.
template <typename Paragraph>
bool ForEachParagraph(std::u16string_view text, Paragraph&& paragraph,
                      size_t long_line = size_t{1} << 16,
                      size_t piece = std::u16string_view::npos) {
  struct Collect {
    Paragraph& paragraph;
    std::u16string parts;
    void Line(std::u16string_view line) { paragraph(line); }
    void LineStart() { parts.clear(); }
    void LinePart(std::u16string_view part) { parts.append(part); }
    void LineEnd() { paragraph(std::u16string_view(parts)); }
    void EmptyLines(size_t count) {
      for (; count > 0; --count) {
        paragraph(std::u16string_view());
      }
    }
  } collect{paragraph, {}};
  ParagraphReader<Collect> reader(collect, long_line);
  // The pieces in turn read where they stand (Append) and written into the
  // reader's room (Room, Commit), the two ways the loaders hand text on.
  bool into_room = false;
  for (size_t at = 0; at < text.size(); at += piece) {
    const std::u16string_view part = text.substr(at, piece);
    if (into_room) {
      std::copy(part.begin(), part.end(), reader.Room(part.size()));
      reader.Commit(part.size());
    } else {
      reader.Append(part);
    }
    into_room = !into_room;
  }
  reader.Finish();
  return reader.Any();
}

}  // namespace brlform

#endif  // BRLFORM_ORACLE_PARAGRAPH_LIST_H_
