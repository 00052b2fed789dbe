// The table of control words, hashed at compile time, so that looking up a
// word costs one hash of its name and usually one comparison.
#include "documents/rtf/rtf_keywords.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace brlform {

namespace {

// One row of the table: the control word's name, what it does, and a value for that word (a
// character, a code page, a list or numbering word, a note-numbering code), 0 where none applies.
struct Entry {
  std::string_view name;
  RtfWord word;
  std::uint16_t value = 0;
};

using W = RtfWord;
using F = NumberFormat;
using R = NoteRestart;

// A NumberFormat as the low part of a kNoteNumbering value; with kE added, it gives the endnote
// form.
constexpr std::uint16_t Format(F format) {
  return static_cast<std::uint16_t>(format);
}
// NoteRestart values are offset by kRtfNoteRestart (0x20), as the header lays out the
// note-numbering value.
constexpr std::uint16_t Restart(R restart) {
  return kRtfNoteRestart + static_cast<std::uint16_t>(restart);
}
// Added to a note-numbering value to mark the endnote form of a word: "aftnstart" carries 0x100 +
// 0x10 = 0x110, where "ftnstart" carries 0x10.
constexpr std::uint16_t kE = kRtfEndnotes;
// L and N only widen an enumerator to the row's uint16_t; for kList and kParagraphNumber rows, the
// header defines `value` as an RtfListWord or an RtfNumberWord.
constexpr std::uint16_t L(RtfListWord word) {
  return static_cast<std::uint16_t>(word);
}

constexpr std::uint16_t N(RtfNumberWord word) {
  return static_cast<std::uint16_t>(word);
}
// Every paragraph-number format word carries the kFormat word plus a format, so all of them share
// one word; "pnord" carries N(kFormat) + Format(kOrdinal).
constexpr std::uint16_t NF(F format) {
  return N(RtfNumberWord::kFormat) + Format(format);
}

// Every name is placed in kTable at compile time. Row order does not change what a lookup returns,
// except that a name listed twice would only ever be found at its first row, because probes from
// the same start slot reach the earlier row first. Rows may be added freely while the
// static_assert bounds below still hold. Any name not listed comes back as kUnknown.
constexpr Entry kEntries[] = {
    // Groups that hold no text of the document: tables of fonts, colours,
    // styles and lists, document properties, pictures and embedded data,
    // field codes, bookmarks and index entries, page furniture (headers and
    // footers repeat on every page and Braille pages have their own),
    // comments, note separators, shape properties, and the duplicates that
    // writers add for readers that lack a feature.
    {"colortbl", W::kSkippedGroup},
    {"stylesheet", W::kSkippedGroup},
    {"listtable", W::kListTable},
    {"listoverridetable", W::kListTable},
    {"revtbl", W::kSkippedGroup},
    {"rsidtbl", W::kSkippedGroup},
    {"filetbl", W::kSkippedGroup},
    {"pgdsctbl", W::kSkippedGroup},
    {"xmlnstbl", W::kSkippedGroup},
    {"protusertbl", W::kSkippedGroup},
    {"info", W::kSkippedGroup},
    {"userprops", W::kSkippedGroup},
    {"docvar", W::kSkippedGroup},
    {"generator", W::kSkippedGroup},
    {"template", W::kSkippedGroup},
    {"themedata", W::kSkippedGroup},
    {"colorschememapping", W::kSkippedGroup},
    {"datastore", W::kSkippedGroup},
    {"latentstyles", W::kSkippedGroup},
    {"defchp", W::kSkippedGroup},
    {"defpap", W::kSkippedGroup},
    {"mmathPr", W::kSkippedGroup},
    {"wgrffmtfilter", W::kSkippedGroup},
    {"fchars", W::kSkippedGroup},
    {"lchars", W::kSkippedGroup},
    {"pict", W::kSkippedGroup},
    {"nonshppict", W::kSkippedGroup},
    {"listpicture", W::kSkippedGroup},
    {"objdata", W::kSkippedGroup},
    {"objclass", W::kSkippedGroup},
    {"objname", W::kSkippedGroup},
    {"objalias", W::kSkippedGroup},
    {"objsect", W::kSkippedGroup},
    {"objtime", W::kSkippedGroup},
    {"fldinst", W::kSkippedGroup},
    {"datafield", W::kSkippedGroup},
    {"formfield", W::kSkippedGroup},
    {"bkmkstart", W::kSkippedGroup},
    {"bkmkend", W::kSkippedGroup},
    {"xe", W::kSkippedGroup},
    {"tc", W::kSkippedGroup},
    {"tcn", W::kSkippedGroup},
    {"txe", W::kSkippedGroup},
    {"rxe", W::kSkippedGroup},
    {"header", W::kSkippedGroup},
    {"headerl", W::kSkippedGroup},
    {"headerr", W::kSkippedGroup},
    {"headerf", W::kSkippedGroup},
    {"footer", W::kSkippedGroup},
    {"footerl", W::kSkippedGroup},
    {"footerr", W::kSkippedGroup},
    {"footerf", W::kSkippedGroup},
    {"annotation", W::kSkippedGroup},
    {"atnid", W::kSkippedGroup},
    {"atnauthor", W::kSkippedGroup},
    {"atndate", W::kSkippedGroup},
    {"atnref", W::kSkippedGroup},
    {"atnparent", W::kSkippedGroup},
    {"atnicn", W::kSkippedGroup},
    {"ftnsep", W::kSkippedGroup},
    {"ftnsepc", W::kSkippedGroup},
    {"ftncn", W::kSkippedGroup},
    {"aftnsep", W::kSkippedGroup},
    {"aftnsepc", W::kSkippedGroup},
    {"aftncn", W::kSkippedGroup},
    {"sp", W::kSkippedGroup},
    {"shprslt", W::kSkippedGroup},
    {"nonesttables", W::kSkippedGroup},
    {"mmath", W::kSkippedGroup},
    {"background", W::kSkippedGroup},
    // Groups that are text again: field results, object results, text boxes,
    // the Unicode half of \upr, list labels, nested table rows.
    {"fldrslt", W::kTextGroup},
    {"result", W::kTextGroup},
    {"shptxt", W::kTextGroup},
    {"ud", W::kTextGroup},
    {"listtext", W::kListText},
    {"pntext", W::kListText},
    {"nesttableprops", W::kTextGroup},
    {"shp", W::kNoTextGroup},
    {"shpinst", W::kNoTextGroup},
    {"object", W::kNoTextGroup},
    {"upr", W::kNoTextGroup},
    {"fonttbl", W::kFontTable},
    {"footnote", W::kFootnote},
    {"leveltext", W::kLevelText},
    // Lists, for labels that the writer left out.
    {"list", W::kList, L(RtfListWord::kList)},
    {"listid", W::kList, L(RtfListWord::kListId)},
    {"listlevel", W::kList, L(RtfListWord::kLevel)},
    {"levelnfc", W::kList, L(RtfListWord::kFormat)},
    {"levelnfcn", W::kList, L(RtfListWord::kFormat)},
    {"levelstartat", W::kList, L(RtfListWord::kStart)},
    {"levelfollow", W::kList, L(RtfListWord::kFollow)},
    {"levellegal", W::kList, L(RtfListWord::kLegal)},
    {"listoverride", W::kList, L(RtfListWord::kOverride)},
    {"ls", W::kList, L(RtfListWord::kNumber)},
    {"ilvl", W::kList, L(RtfListWord::kParagraphLevel)},
    {"pard", W::kList, L(RtfListWord::kParagraphDefaults)},
    // The older paragraph numbering, for labels that the writer left out.
    {"pn", W::kParagraphNumber, N(RtfNumberWord::kNumbering)},
    {"pnseclvl", W::kParagraphNumber, N(RtfNumberWord::kSectionLevel)},
    {"pnlvl", W::kParagraphNumber, N(RtfNumberWord::kLevel)},
    {"pnlvlbody", W::kParagraphNumber, N(RtfNumberWord::kBody)},
    {"pnlvlblt", W::kParagraphNumber, N(RtfNumberWord::kBullet)},
    {"pnlvlcont", W::kParagraphNumber, N(RtfNumberWord::kContinue)},
    {"pnstart", W::kParagraphNumber, N(RtfNumberWord::kStart)},
    {"pnf", W::kParagraphNumber, N(RtfNumberWord::kFont)},
    {"pnprev", W::kParagraphNumber, N(RtfNumberWord::kPrevious)},
    {"pntxtb", W::kParagraphNumber, N(RtfNumberWord::kTextBefore)},
    {"pntxta", W::kParagraphNumber, N(RtfNumberWord::kTextAfter)},
    {"pndec", W::kParagraphNumber, NF(F::kArabic)},
    {"pnucrm", W::kParagraphNumber, NF(F::kUpperRoman)},
    {"pnlcrm", W::kParagraphNumber, NF(F::kLowerRoman)},
    {"pnucltr", W::kParagraphNumber, NF(F::kUpperAlpha)},
    {"pnlcltr", W::kParagraphNumber, NF(F::kLowerAlpha)},
    {"pnord", W::kParagraphNumber, NF(F::kOrdinal)},
    {"pncard", W::kParagraphNumber, NF(F::kArabic)},
    {"pnordt", W::kParagraphNumber, NF(F::kArabic)},
    // Text.
    {"par", W::kParagraphEnd},
    {"sect", W::kParagraphEnd, kRtfSectionEnd},
    {"row", W::kParagraphEnd},
    {"nestrow", W::kParagraphEnd},
    {"line", W::kCharacter, u'\n'},
    {"page", W::kCharacter, u'\f'},
    {"tab", W::kCharacter, u'\t'},
    {"cell", W::kCharacter, u'\t'},
    {"nestcell", W::kCharacter, u'\t'},
    {"emdash", W::kCharacter, u'\u2014'},
    {"endash", W::kCharacter, u'\u2013'},
    {"bullet", W::kCharacter, u'\u2022'},
    {"lquote", W::kCharacter, u'\u2018'},
    {"rquote", W::kCharacter, u'\u2019'},
    {"ldblquote", W::kCharacter, u'\u201C'},
    {"rdblquote", W::kCharacter, u'\u201D'},
    {"emspace", W::kCharacter, u'\u2003'},
    {"enspace", W::kCharacter, u'\u2002'},
    {"qmspace", W::kCharacter, u'\u2005'},
    {"chftn", W::kFootnoteMark},
    {"u", W::kUnicode},
    {"uc", W::kUnicodeSkip},
    // Notes: \ftnalt marks an endnote; the numbering of footnotes and, with
    // the "a" in front, of endnotes. East Asian numerals are shown as Arabic
    // digits.
    {"ftnalt", W::kEndnote},
    {"fet", W::kNoteType},
    {"ftnnar", W::kNoteNumbering, Format(F::kArabic)},
    {"ftnnalc", W::kNoteNumbering, Format(F::kLowerAlpha)},
    {"ftnnauc", W::kNoteNumbering, Format(F::kUpperAlpha)},
    {"ftnnrlc", W::kNoteNumbering, Format(F::kLowerRoman)},
    {"ftnnruc", W::kNoteNumbering, Format(F::kUpperRoman)},
    {"ftnnchi", W::kNoteNumbering, Format(F::kSymbols)},
    {"ftnnchosung", W::kNoteNumbering, Format(F::kArabic)},
    {"ftnncnum", W::kNoteNumbering, Format(F::kArabic)},
    {"ftnndbnum", W::kNoteNumbering, Format(F::kArabic)},
    {"ftnndbnumd", W::kNoteNumbering, Format(F::kArabic)},
    {"ftnndbnumt", W::kNoteNumbering, Format(F::kArabic)},
    {"ftnndbnumk", W::kNoteNumbering, Format(F::kArabic)},
    {"ftnndbar", W::kNoteNumbering, Format(F::kArabic)},
    {"ftnnganada", W::kNoteNumbering, Format(F::kArabic)},
    {"ftnngbnum", W::kNoteNumbering, Format(F::kArabic)},
    {"ftnngbnumd", W::kNoteNumbering, Format(F::kArabic)},
    {"ftnngbnuml", W::kNoteNumbering, Format(F::kArabic)},
    {"ftnngbnumk", W::kNoteNumbering, Format(F::kArabic)},
    {"ftnnzodiac", W::kNoteNumbering, Format(F::kArabic)},
    {"ftnnzodiacd", W::kNoteNumbering, Format(F::kArabic)},
    {"ftnnzodiacl", W::kNoteNumbering, Format(F::kArabic)},
    {"ftnstart", W::kNoteNumbering, kRtfNoteStart},
    {"ftnrstcont", W::kNoteNumbering, Restart(R::kContinuous)},
    {"ftnrestart", W::kNoteNumbering, Restart(R::kEachSection)},
    {"ftnrstpg", W::kNoteNumbering, Restart(R::kEachPage)},
    {"aftnnar", W::kNoteNumbering, kE + Format(F::kArabic)},
    {"aftnnalc", W::kNoteNumbering, kE + Format(F::kLowerAlpha)},
    {"aftnnauc", W::kNoteNumbering, kE + Format(F::kUpperAlpha)},
    {"aftnnrlc", W::kNoteNumbering, kE + Format(F::kLowerRoman)},
    {"aftnnruc", W::kNoteNumbering, kE + Format(F::kUpperRoman)},
    {"aftnnchi", W::kNoteNumbering, kE + Format(F::kSymbols)},
    {"aftnnchosung", W::kNoteNumbering, kE + Format(F::kArabic)},
    {"aftnncnum", W::kNoteNumbering, kE + Format(F::kArabic)},
    {"aftnndbnum", W::kNoteNumbering, kE + Format(F::kArabic)},
    {"aftnndbnumd", W::kNoteNumbering, kE + Format(F::kArabic)},
    {"aftnndbnumt", W::kNoteNumbering, kE + Format(F::kArabic)},
    {"aftnndbnumk", W::kNoteNumbering, kE + Format(F::kArabic)},
    {"aftnndbar", W::kNoteNumbering, kE + Format(F::kArabic)},
    {"aftnnganada", W::kNoteNumbering, kE + Format(F::kArabic)},
    {"aftnngbnum", W::kNoteNumbering, kE + Format(F::kArabic)},
    {"aftnngbnumd", W::kNoteNumbering, kE + Format(F::kArabic)},
    {"aftnngbnuml", W::kNoteNumbering, kE + Format(F::kArabic)},
    {"aftnngbnumk", W::kNoteNumbering, kE + Format(F::kArabic)},
    {"aftnnzodiac", W::kNoteNumbering, kE + Format(F::kArabic)},
    {"aftnnzodiacd", W::kNoteNumbering, kE + Format(F::kArabic)},
    {"aftnnzodiacl", W::kNoteNumbering, kE + Format(F::kArabic)},
    {"aftnstart", W::kNoteNumbering, kE + kRtfNoteStart},
    {"aftnrstcont", W::kNoteNumbering, kE + Restart(R::kContinuous)},
    {"aftnrestart", W::kNoteNumbering, kE + Restart(R::kEachSection)},
    // Character sets and fonts.
    {"ansi", W::kCharset, 1252},
    {"mac", W::kCharset, 10000},
    {"pc", W::kCharset, 437},
    {"pca", W::kCharset, 850},
    {"ansicpg", W::kAnsiCodePage},
    {"deff", W::kDefaultFont},
    {"f", W::kFont},
    {"fcharset", W::kFontCharset},
    {"cpg", W::kFontCodePage},
    // Character formatting.
    {"v", W::kHidden},
    {"deleted", W::kDeleted},
    {"plain", W::kPlain},
};

// Masking with kTableSize - 1 works as a modulo only because the size is a power of two. Keeping
// more than twice as many slots as rows holds the load under one half, so probe runs stay short
// and there is always an empty slot to end a search.
constexpr std::size_t kTableSize = 512;  // a power of two, > 2 * entries

// 32-bit FNV-1a. Unsigned multiplication wraps by definition, so its overflow is defined behaviour
// and allowed in a constant expression.
constexpr std::uint32_t Hash(std::string_view name) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  // Each char is read as unsigned, so the hash of a byte above 0x7F does not depend on whether
  // char is signed.
  for (char c : name) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  return hash;
}

// Slot -> index into kEntries plus one; 0 marks an empty slot.
constexpr std::array<std::uint8_t, kTableSize> MakeTable() {
  // Value-initialised: every slot starts at 0, which marks it as empty.
  std::array<std::uint8_t, kTableSize> table{};
  for (std::size_t i = 0; i < std::size(kEntries); ++i) {
    // The start slot is the low nine bits of the hash.
    std::size_t slot = Hash(kEntries[i].name) & (kTableSize - 1);
    // Linear probing: on a collision, step to the next slot, wrapping from 511 back to 0.
    while (table[slot] != 0) {
      slot = (slot + 1) & (kTableSize - 1);
    }
    // Stored one higher, so that row 0 does not read as an empty slot.
    table[slot] = static_cast<std::uint8_t>(i + 1);
  }
  return table;
}

// The first bound keeps i + 1 within a uint8_t and leaves 0 to mark an empty slot. The second is
// the half-load rule that makes both insertion and lookup stop.
static_assert(std::size(kEntries) < 255 &&
              std::size(kEntries) * 2 < kTableSize);
// Built once during compilation, so a lookup does no setup work at run time.
constexpr std::array<std::uint8_t, kTableSize> kTable = MakeTable();

}  // namespace

// Matching is exact and case-sensitive: "mmathPr" matches only with its capital P. The caller
// passes the name without its backslash and parameter.
RtfKeyword LookupRtfKeyword(std::string_view name) {
  // Same start slot and probe order as MakeTable, so a listed name is found at or after the slot
  // where its insertion began.
  std::size_t slot = Hash(name) & (kTableSize - 1);
  // An empty slot ends the search, because a listed name would have been placed before the first
  // empty slot on its run.
  while (kTable[slot] != 0) {
    // The slot holds the row index plus one.
    const Entry& entry = kEntries[kTable[slot] - 1];
    // Names are short: compared here rather than by a call to memcmp.
    if (entry.name.size() == name.size() &&
        std::equal(name.begin(), name.end(), entry.name.begin(),
                   [](char a, char b) { return a == b; })) {
      // The row's value is returned unchanged; what it means depends on the word kind.
      return RtfKeyword{entry.word, entry.value};
    }
    // A different name holds this slot because of a collision; keep probing with the same wrap.
    slot = (slot + 1) & (kTableSize - 1);
  }
  // Not found: word kUnknown and value 0. An empty name also ends here, since no row has an empty
  // name.
  return RtfKeyword{};
}

}  // namespace brlform
