// Footnote and endnote numbers as a document sets them: number format, start
// value and restart rule, footnotes and endnotes each counted on their own.
// The number formats serve the list labels of DOCX and ODT documents too.
#ifndef BRLFORM_FORMAT_NOTE_NUMBERING_H_
#define BRLFORM_FORMAT_NOTE_NUMBERING_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brlform {

enum class NoteNumberFormat : std::uint8_t {
  kArabic,       // 1, 2, 3
  kArabicZero,   // 01, 02, ..., 09, 10, 11
  kLowerAlpha,   // a, b, ..., z, aa, bb, ...
  kUpperAlpha,   // A, B, ..., Z, AA, BB, ...
  kLowerRoman,   // i, ii, iii, iv
  kUpperRoman,   // I, II, III, IV
  kSymbols,      // *, †, ‡, §, **, ††, ...
  kOrdinal,      // 1st, 2nd, 3rd, 4th (as English word processors show them)
  kArabicZero3,  // 001, 002, ..., 999, 1000
  kArabicZero4,  // 0001, 0002, ...
  kArabicZero5,  // 00001, 00002, ...
  kLowerGreek,   // α, β, ..., ω, αα, ββ, ...
  kUpperGreek,   // Α, Β, ..., Ω, ΑΑ, ...
  kLowerCyrillic,  // а, б, в, ..., я, аа, бб, ... (without ё, й, ъ, ы, ь)
  kUpperCyrillic,  // А, Б, В, ...
  kHebrewLetters,  // א, ב, ..., ת, אא, בב, ...
  kHebrewNumerals,  // א, ב, ..., י, יא, ..., טו, טז, ..., תתקצט (to 999)
  kCircled,         // ①, ②, ..., ⑳ (to 20)
  kParenthesized,  // ⑴, ⑵, ..., ⒇ (to 20)
  kFullStop,       // ⒈, ⒉, ..., ⒛ (to 20)
};

// The format whose first number looks like `sample` ("001", "α", "①",
// "I", ...), as writers name formats of their own by the numbers they
// show; none for a sample not known.
std::optional<NoteNumberFormat> NumberFormatOfSample(
    std::u16string_view sample);

// The mark of note (or list item) `number` in `format`. A number the format
// cannot show (below 1, Roman above 3999, letters or symbols more than 30 signs
// long, Hebrew numerals above 999, enclosed numbers above 20) is shown in
// Arabic digits.
std::u16string FormatNoteNumber(std::int64_t number, NoteNumberFormat format);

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
  void SetFormat(NoteKind kind, NoteNumberFormat format) {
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

 private:
  struct Sequence {
    NoteNumberFormat format;
    std::int64_t start = 1;
    NoteRestart restart = NoteRestart::kContinuous;
    std::int64_t counted = 0;  // since the start or the last restart
  };

  Sequence& Of(NoteKind kind) { return sequences_[static_cast<int>(kind)]; }

  std::array<Sequence, 2> sequences_ = {
      Sequence{NoteNumberFormat::kArabic},
      Sequence{NoteNumberFormat::kLowerRoman},
  };
};

}  // namespace brlform

#endif  // BRLFORM_FORMAT_NOTE_NUMBERING_H_
