// The text that every document reader gives, in one form: UTF-16 with LF
// (U+000A) at every paragraph end and manual line break, a form feed
// (U+000C) at a page break, a tab (U+0009) for a tab and between the cells
// of a table row. Readers point here for it. DocumentText builds it for the
// XML formats, and hands it on in pieces as it is written.
#ifndef BRLFORM_DOCUMENTS_DOCUMENT_TEXT_H_
#define BRLFORM_DOCUMENTS_DOCUMENT_TEXT_H_

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "documents/note_numbering.h"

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

// Takes a document's text in pieces as it is read; answers false to end the
// reading there (the rest is not wanted).
using TextSink = std::function<bool(std::u16string_view)>;

// Thrown through a reader when its TextSink answers false: caught where the
// reading began, it ends the reading without failure.
class ReadingStopped : public std::exception {
 public:
  const char* what() const noexcept override { return "reading stopped"; }
};

// What a first reading of a document learns that a later one must know
// before the text it applies to: the text itself is never kept between
// readings.
struct DocumentFacts {
  // DOCX: the note numbers as the whole document sets them (its body's
  // last section properties included).
  NoteNumbering notes;
  // ODT: some paragraph is hidden by an element inside it, after text of it
  // may have been read.
  bool hidden_paragraphs = false;
  // Set by an only reading (Reading::kOnly) whose text took facts that
  // turned out otherwise later in the document: that text is not the
  // document's, which a reading with these facts gives.
  bool read_again = false;
};

// Which reading of a document one is.
enum class Reading {
  kFirst,  // checks the document and learns its facts; the text goes nowhere
  kOnly,   // does the same while it hands the text on, read with the facts
           // known before the body; sets DocumentFacts::read_again where
           // one learnt after the text it applies to changes that text
  kAgain,  // hands the text on, read with the facts of a first reading
};

class DocumentText {
 public:
  // A text that is kept whole until Take (a note's).
  DocumentText() = default;
  // A text handed to `sink` in pieces as it is written, up to what a Hold
  // keeps back. REQUIRES: `sink` outlives the object.
  explicit DocumentText(const TextSink& sink) : sink_(&sink) {}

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
    return pending_ == u'\n' || LastUnit() == 0 || LastUnit() == u'\n';
  }

  // Where the text stands (its length and the line end or tab waiting), and
  // going back there (a paragraph that turns out hidden).
  // REQUIRES: for Truncate, a Hold since before the mark was taken.
  struct Mark {
    std::uint64_t size;
    char16_t pending;
  };
  Mark Position() const { return {handed_on_ + text_.size(), pending_}; }
  void Truncate(Mark mark);

  // Keeps what is written from now on until as many Release calls as Hold
  // calls have come: nothing of it is handed on before.
  void Hold() { ++holds_; }
  void Release();

  // The text, ended by a line end when it holds any.
  std::u16string Take();
  // The same for a text handed on: the rest, with that line end, goes to
  // the sink.
  void Finish();

 private:
  // The last unit written, 0 when none.
  char16_t LastUnit() const {
    return !text_.empty() ? text_.back() : handed_on_ > 0 ? last_ : 0;
  }
  // Hands the text kept so far on when there is enough of it and nothing
  // holds it back.
  void Written() {
    if (sink_ != nullptr && holds_ == 0 && text_.size() >= kHandOnSize) {
      HandOn();
    }
  }
  void HandOn();

  // Units handed on at a time: small enough to stay in the processor's
  // cache between the reader and the formatter.
  static constexpr size_t kHandOnSize = size_t{1} << 15;

  // Room for `count` units, to be decoded there and then appended: the
  // text itself is only appended to, never resized and cleared first.
  char16_t* Room(size_t count) {
    if (room_.size() < count)
      room_.resize(std::max<size_t>(count, 1 << 12));
    return room_.data();
  }

  std::u16string text_;  // written and not yet handed on
  std::u16string room_;
  const TextSink* sink_ = nullptr;
  std::uint64_t handed_on_ = 0;  // units handed on
  char16_t last_ = 0;            // the last unit handed on
  int holds_ = 0;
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
