#include "documents/rtf/rtf_notes.h"

namespace brlform {

namespace {

// Writers put a note's group right after its reference mark and \ftnalt
// right after \footnote, with at most a few dozen formatting words between.
constexpr int kMaxTokensAhead = 256;

}  // namespace

void ApplyRtfNoteNumbering(RtfKeyword keyword, std::int32_t param,
                           NoteNumbering& numbering) {
  const NoteKind kind = (keyword.value & kRtfEndnotes) != 0
                            ? NoteKind::kEndnote
                            : NoteKind::kFootnote;
  const std::uint16_t setting = keyword.value & ~kRtfEndnotes;
  if (setting == kRtfNoteStart) {
    numbering.SetStart(kind, param);
  } else if (setting >= kRtfNoteRestart) {
    numbering.SetRestart(kind,
                         static_cast<NoteRestart>(setting - kRtfNoteRestart));
  } else {
    numbering.SetFormat(kind, static_cast<NumberFormat>(setting));
  }
}

bool NextRtfNoteIsEndnote(RtfTokenizer ahead) {
  bool in_note = false;
  std::int64_t depth = 0;       // of groups opened since the mark
  std::int64_t note_depth = 0;  // of the note's group
  bool ignorable = false;       // the last token was \*
  std::int64_t skip_depth = 0;  // > 0: inside a group that holds no text
  for (int left = kMaxTokensAhead; left > 0; --left) {
    const RtfToken token = ahead.Next();
    if (token.kind == RtfTokenKind::kEnd) {
      return false;
    }
    if (skip_depth > 0) {
      skip_depth += token.kind == RtfTokenKind::kGroupStart;
      if (token.kind == RtfTokenKind::kGroupEnd && --skip_depth == 0) {
        --depth;  // the skipped group has ended
      }
      continue;
    }
    switch (token.kind) {
      case RtfTokenKind::kGroupStart:
        ++depth;
        break;
      case RtfTokenKind::kGroupEnd:
        if (--depth < note_depth && in_note) {
          return false;  // the note ends without \ftnalt
        }
        break;
      case RtfTokenKind::kBinary:
        break;
      case RtfTokenKind::kControlSymbol:
        if (token.byte != '*') {
          return false;  // text, or a paragraph end
        }
        ignorable = true;
        continue;
      case RtfTokenKind::kControlWord: {
        const RtfWord word = LookupRtfKeyword(token.text).word;
        if (word == RtfWord::kFootnote && !in_note) {
          in_note = true;
          note_depth = depth;
        } else if (word == RtfWord::kEndnote) {
          return in_note;
        } else if (word == RtfWord::kSkippedGroup || ignorable) {
          skip_depth = 1;  // a bookmark or the like between mark and note
        } else if (word == RtfWord::kParagraphEnd ||
                   word == RtfWord::kCharacter ||
                   word == RtfWord::kFootnoteMark ||
                   word == RtfWord::kUnicode || word == RtfWord::kFootnote) {
          return false;  // text: of the document, or of the note
        }
        break;
      }
      default:  // text
        return false;
    }
    ignorable = false;
  }
  return false;
}

}  // namespace brlform
