// Footnotes and endnotes in RTF: the document's numbering settings, and the
// kind of note that a reference mark in the text stands for.
#ifndef BRLFORM_DOCUMENTS_RTF_RTF_NOTES_H_
#define BRLFORM_DOCUMENTS_RTF_RTF_NOTES_H_

#include <cstdint>

#include "documents/note_numbering.h"
#include "documents/rtf/rtf_keywords.h"
#include "documents/rtf/rtf_tokenizer.h"

namespace brlform {

// Applies the kNoteNumbering word `keyword`, whose parameter (if any) is
// `param`, to `numbering`.
void ApplyRtfNoteNumbering(RtfKeyword keyword, std::int32_t param,
                           NoteNumbering& numbering);

// True when the note whose group follows a reference mark (\chftn) is an
// endnote (\ftnalt). `ahead` stands right after the mark. Looks only as far
// as the beginning of the note's text, or a bounded number of words, and
// answers false where no note group follows.
bool NextRtfNoteIsEndnote(RtfTokenizer ahead);

}  // namespace brlform

#endif  // BRLFORM_DOCUMENTS_RTF_RTF_NOTES_H_
