// Counting notes through a document, each kind on its own.
#include "documents/note_numbering.h"

#include <algorithm>

namespace brlform {

void NoteNumbering::SetStart(NoteKind kind, std::int64_t start) {
  Of(kind).start = std::max<std::int64_t>(start, 1);
}

void NoteNumbering::StartSection() {
  for (Sequence& sequence : sequences_) {
    if (sequence.restart == NoteRestart::kEachSection) {
      sequence.counted = 0;
    }
  }
}

std::u16string NoteNumbering::Next(NoteKind kind) {
  Sequence& sequence = Of(kind);
  const std::int64_t number = sequence.start + sequence.counted++;
  return FormatNumber(number, sequence.format);
}

}  // namespace brlform
