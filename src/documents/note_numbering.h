// Footnote and endnote numbers as a document sets them: number format, start
// value and restart rule, footnotes and endnotes each counted on their own.
#ifndef BRLFORM_DOCUMENTS_NOTE_NUMBERING_H_
#define BRLFORM_DOCUMENTS_NOTE_NUMBERING_H_

#include <array>
#include <cstdint>
#include <string>

#include "documents/number_formats.h"

namespace brlform {

enum class NoteKind : std::uint8_t { kFootnote, kEndnote };

enum class NoteRestart : std::uint8_t {
  kContinuous,   // counted through the whole document
  kEachSection,  // starts again with every section
  // Starts again on every printed page. The printed pages are not the
  // Braille pages, so such notes are counted on as kContinuous.
  kEachPage,
};

// The numbering of one document's notes. Without settings, footnotes are
// numbered 1, 2, 3 and endnotes i, ii, iii (the word processors' defaults),
// both from 1, through the whole document.
class NoteNumbering {
 public:
  void SetFormat(NoteKind kind, NumberFormat format) {
    Of(kind).format = format;
  }
  // The number of the first note (of a section, where notes restart there).
  // A value below 1 counts as 1.
  void SetStart(NoteKind kind, std::int64_t start);
  void SetRestart(NoteKind kind, NoteRestart restart) {
    Of(kind).restart = restart;
  }

  // A new section begins.
  void StartSection();

  // Counts the next note of `kind` and answers its mark.
  std::u16string Next(NoteKind kind);

  friend bool operator==(const NoteNumbering&,
                         const NoteNumbering&) = default;

 private:
  struct Sequence {
    NumberFormat format;
    std::int64_t start = 1;
    NoteRestart restart = NoteRestart::kContinuous;
    std::int64_t counted = 0;  // since the start or the last restart

    friend bool operator==(const Sequence&, const Sequence&) = default;
  };

  Sequence& Of(NoteKind kind) { return sequences_[static_cast<int>(kind)]; }

  std::array<Sequence, 2> sequences_ = {
      Sequence{NumberFormat::kArabic},
      Sequence{NumberFormat::kLowerRoman},
  };
};

}  // namespace brlform

#endif  // BRLFORM_DOCUMENTS_NOTE_NUMBERING_H_
