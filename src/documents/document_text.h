// The text that every document reader gives, in one form: UTF-16 with LF
// (U+000A) at every paragraph end and manual line break, a form feed
// (U+000C) at a page break, a tab (U+0009) for a tab and between the cells
// of a table row. Readers point here for it. DocumentText builds it for the
// XML formats.
#ifndef BRLFORM_DOCUMENTS_DOCUMENT_TEXT_H_
#define BRLFORM_DOCUMENTS_DOCUMENT_TEXT_H_

#include <algorithm>
#include <string>
#include <string_view>

namespace brlform {

// Stands in a note's text for the note's own mark until the mark is known.
inline constexpr char16_t kNoteMarkPlaceholder = u'\uFDD0';
// Stand for note marks whose number is known only when the whole document
// is read (see docx_body.h); like kNoteMarkPlaceholder, noncharacters that
// no document text brings in.
inline constexpr char16_t kLastPlaceholder = u'\uFDD6';
inline bool IsPlaceholder(char16_t unit) {
  return unit >= kNoteMarkPlaceholder && unit <= kLastPlaceholder;
}

class DocumentText {
 public:
  // Character data in UTF-8 (already checked by the XML reader). Soft
  // hyphens are dropped: the program breaks lines itself.
  void AppendUtf8(std::string_view utf8);
  // The same with every run of blanks, tabs and line ends made one blank,
  // none at the start of a paragraph (ODF's rule for character data).
  void AppendCollapsedUtf8(std::string_view utf8);
  void Append(char16_t c);
  void Append(std::u16string_view text);

  // A paragraph ends: a line end, written when more text follows.
  void EndParagraph() { pending_ = u'\n'; }
  // A table cell ends: a tab replaces its last paragraph's line end.
  void EndCell() { pending_ = u'\t'; }
  // A table row ends: a line end replaces its last cell's tab.
  void EndRow() { pending_ = u'\n'; }
  // Writes the line end or tab that waits, before a cell or row begins.
  void Flush();
  // True when the text so far ends a line (or nothing was written).
  bool AtLineStart() const {
    return pending_ == u'\n' || text_.empty() || text_.back() == u'\n';
  }

  // Where the text stands (its length and the line end or tab waiting), and
  // going back there (a paragraph that turns out hidden).
  struct Mark {
    size_t size;
    char16_t pending;
  };
  Mark Position() const { return {text_.size(), pending_}; }
  void Truncate(Mark mark);

  // The text, ended by a line end when it holds any.
  std::u16string Take();

  // Room for a text of `units` code units, never cleared: what the text
  // never reaches is never touched.
  void Reserve(size_t units) { text_.reserve(units); }

 private:
  // Room for `count` units, to be decoded there and then appended: the
  // text itself is only appended to, never resized and cleared first.
  char16_t* Room(size_t count) {
    if (room_.size() < count)
      room_.resize(std::max<size_t>(count, 1 << 12));
    return room_.data();
  }

  std::u16string text_;
  std::u16string room_;
  char16_t pending_ = 0;
  bool collapsed_blank_ = true;  // the last unit written was a blank or none
};

// A note's text as a paragraph (or several) of its own: starting with its
// mark and one blank, whatever stood before the mark dropped.
// `note` is the note's text, where kNoteMarkPlaceholder marks where the
// writer put the mark; without it, the mark is put in front.
std::u16string NoteParagraphs(std::u16string_view note,
                              std::u16string_view mark);

}  // namespace brlform

#endif  // BRLFORM_DOCUMENTS_DOCUMENT_TEXT_H_
