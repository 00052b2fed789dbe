// The control words the RTF reader acts on, and their look-up by name.
#ifndef BRLFORM_DOCUMENTS_RTF_RTF_KEYWORDS_H_
#define BRLFORM_DOCUMENTS_RTF_RTF_KEYWORDS_H_

#include <cstdint>
#include <string_view>

#include "documents/note_numbering.h"
#include "documents/number_formats.h"
#include "documents/rtf/rtf_paragraph_numbers.h"

namespace brlform {

// What a control word does for the plain text. Every word not in the table is
// kUnknown and is ignored.
enum class RtfWord : std::uint8_t {
  kUnknown,
  // Destinations: they apply to the rest of their group.
  kSkippedGroup,  // not text of the document (font data, pictures, headers)
  kTextGroup,     // text again, also inside a group that shows none
  kNoTextGroup,   // shows no text itself but may hold kTextGroup groups
  kFontTable,     // the font table
  kFootnote,      // a footnote or endnote
  kListTable,     // \listtable, \listoverridetable: list definitions
  kLevelText,     // \leveltext: the label pattern of a list level
  kListText,      // \listtext, \pntext: a list label as the writer wrote it
  // Text.
  kParagraphEnd,  // \par, \sect (`value` kRtfSectionEnd), \row, \nestrow
  kCharacter,     // a character of its own, `value`
  kFootnoteMark,  // \chftn: the number of the note
  kUnicode,       // \uN
  kUnicodeSkip,   // \ucN
  // Notes.
  kEndnote,        // \ftnalt: the note is an endnote
  kNoteNumbering,  // \ftnnar, \ftnstartN, \ftnrstcont ... and \aftn...
  kNoteType,       // \fetN: with 1, every note is an endnote
  // Character sets and fonts.
  kCharset,       // \ansi, \mac, \pc, \pca: the code page `value`
  kAnsiCodePage,  // \ansicpgN
  kDefaultFont,   // \deffN
  kFont,          // \fN
  kFontCharset,   // \fcharsetN
  kFontCodePage,  // \cpgN
  // Character formatting.
  kHidden,   // \v, \v0
  kDeleted,  // \deleted: tracked deletion, not part of the text
  kPlain,    // \plain: default character formatting
  // Lists: `value` is an RtfListWord.
  kList,
  // The older paragraph numbering: `value` is an RtfNumberWord.
  kParagraphNumber,
};

// What a kList word sets.
enum class RtfListWord : std::uint16_t {
  kList,               // \list: a list definition begins
  kListId,             // \listidN
  kLevel,              // \listlevel
  kFormat,             // \levelnfcN, \levelnfcnN
  kStart,              // \levelstartatN
  kFollow,             // \levelfollowN
  kLegal,              // \levellegalN
  kOverride,           // \listoverride
  kNumber,             // \lsN: an override's number, or a paragraph's list
  kParagraphLevel,     // \ilvlN
  kParagraphDefaults,  // \pard: the paragraph is in no list
};

// The value of \sect.
constexpr std::uint16_t kRtfSectionEnd = 1;

// The value of a kNoteNumbering word: kRtfEndnotes for endnotes, plus either
// a NumberFormat, or kRtfNoteStart (the start value is the parameter),
// or kRtfNoteRestart plus a NoteRestart.
constexpr std::uint16_t kRtfEndnotes = 0x100;
constexpr std::uint16_t kRtfNoteStart = 0x10;
constexpr std::uint16_t kRtfNoteRestart = 0x20;

struct RtfKeyword {
  RtfWord word = RtfWord::kUnknown;
  std::uint16_t value = 0;  // kCharacter: the UTF-16 unit; kCharset: code page
};

// Looks up the control word `name` (without backslash and parameter).
RtfKeyword LookupRtfKeyword(std::string_view name);

}  // namespace brlform

#endif  // BRLFORM_DOCUMENTS_RTF_RTF_KEYWORDS_H_
