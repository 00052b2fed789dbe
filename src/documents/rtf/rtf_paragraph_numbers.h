// The older paragraph numbering of RTF (\pn): the labels of numbered and
// bulleted paragraphs whose writer left \pntext out, counted as the writer
// shows them. Simple lists (\pnlvlbody, \pnlvlblt) and outline levels
// (\pnlvl1 to \pnlvl9, with the defaults of \pnseclvlN).
#ifndef BRLFORM_DOCUMENTS_RTF_RTF_PARAGRAPH_NUMBERS_H_
#define BRLFORM_DOCUMENTS_RTF_RTF_PARAGRAPH_NUMBERS_H_

#include <array>
#include <cstdint>
#include <string>

#include "documents/number_formats.h"
#include "documents/rtf/rtf_font_table.h"

namespace brlform {

// What a word of the paragraph numbering sets (the value of a
// kParagraphNumber keyword).
enum class RtfNumberWord : std::uint16_t {
  kNumbering,     // \pn: the paragraph's numbering follows
  kSectionLevel,  // \pnseclvlN: the defaults of outline level N follow
  kLevel,         // \pnlvlN: the paragraph is at outline level N
  kBody,          // \pnlvlbody: a simple numbered list
  kBullet,        // \pnlvlblt: a simple bulleted list
  kContinue,      // \pnlvlcont: in the list, without a label
  kStart,         // \pnstartN
  kFont,          // \pnfN: the font of the text before and after
  kPrevious,      // \pnprev: the number of the level above comes first
  kTextBefore,    // \pntxtb: text before the number (or the bullet)
  kTextAfter,     // \pntxta: text after the number
  // The number formats; kFormat + a NumberFormat.
  kFormat = 0x100,
};

class RtfParagraphNumbers {
 public:
  static constexpr int kLevels = 9;

  // A \pn or \pnseclvlN group begins: the words up to its end describe the
  // paragraph's numbering, or outline level `level`'s defaults.
  void BeginParagraphNumbering() { target_ = &paragraph_; }
  void BeginSectionLevel(std::int64_t level);
  // A word inside such a group; `font` is the symbol font of \pnfN.
  void Word(RtfNumberWord word, std::int64_t param, SymbolFont font);
  // A unit of \pntxtb or \pntxta text.
  void AddText(char16_t unit);
  // Whether the text of \pntxtb and \pntxta is in a symbol font.
  bool SymbolText() const {
    return target_ != nullptr && target_->font != SymbolFont::kNone;
  }

  // \pard: the paragraph is numbered no more.
  void ParagraphDefaults() { level_ = kNone; }
  // Whether the paragraph is numbered, and so gets a label.
  bool Numbered() const { return level_ >= kBodyLevel && level_ <= kLevels; }
  // Counts the paragraph and answers its label followed by a tab.
  std::u16string Next();
  // The paragraph ends: a paragraph outside the simple list ends it.
  void EndParagraph();

 private:
  static constexpr int kNone = -1;
  static constexpr int kBodyLevel = 0;  // \pnlvlbody and \pnlvlblt
  static constexpr int kContinued = kLevels + 1;

  struct Format {
    bool bullet = false;
    bool none = false;  // \pnlvlN without a format: no number
    NumberFormat format = NumberFormat::kArabic;
    std::int64_t start = 1;
    bool previous = false;
    SymbolFont font = SymbolFont::kNone;
    std::u16string before, after;
  };

  std::u16string Shown(const Format& format, std::u16string_view text) const;
  std::u16string NumberOf(int level) const;

  std::array<Format, kLevels + 1> section_levels_{};  // 1 to 9
  Format paragraph_;
  int level_ = kNone;
  Format* target_ = nullptr;        // the format the words describe
  std::u16string* text_ = nullptr;  // \pntxtb or \pntxta being read
  std::int64_t body_value_ = 0;
  bool body_running_ = false;  // the paragraph before was in the list
  bool counted_ = false;       // this paragraph is counted
  std::array<std::int64_t, kLevels + 1> values_{};
  std::array<bool, kLevels + 1> started_{};
};

}  // namespace brlform

#endif  // BRLFORM_DOCUMENTS_RTF_RTF_PARAGRAPH_NUMBERS_H_
