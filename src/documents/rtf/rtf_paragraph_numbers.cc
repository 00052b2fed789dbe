// Counting of RTF's older paragraph numbering (\pn).
#include "documents/rtf/rtf_paragraph_numbers.h"

namespace brlform {

namespace {

// Caps \pntxtb and \pntxta at 32 units each; AddText drops any units beyond that.
constexpr size_t kMaxText = 32;  // of \pntxtb and \pntxta each

}  // namespace

// Only levels 1 to 9 get a target, so the words of any other \pnseclvl group change nothing. Slot
// 0 of section_levels_ stays unused, so level N sits at index N.
void RtfParagraphNumbers::BeginSectionLevel(std::int64_t level) {
  target_ = nullptr;
  if (level >= 1 && level <= kLevels) {
    target_ = &section_levels_[static_cast<size_t>(level)];
    *target_ = Format{};
  }
}

void RtfParagraphNumbers::Word(RtfNumberWord word, std::int64_t param,
                               SymbolFont font) {
  // Words outside a \pn group or a valid \pnseclvl group are ignored.
  if (target_ == nullptr) {
    return;
  }
  Format& format = *target_;
  const auto value = static_cast<std::uint16_t>(word);
  // Words at kFormat or above carry a NumberFormat as their offset from kFormat. Setting a format
  // turns a bullet or unnumbered level back into a numbered one.
  if (value >= static_cast<std::uint16_t>(RtfNumberWord::kFormat)) {
    format.format = static_cast<NumberFormat>(
        value - static_cast<std::uint16_t>(RtfNumberWord::kFormat));
    format.none = false;
    format.bullet = false;
    return;
  }
  // Level words act only on the paragraph's own \pn. \pnlvlN copies that level's defaults over
  // paragraph_, so any words that came before it in the group are lost.
  const bool in_paragraph = target_ == &paragraph_;
  switch (word) {
    case RtfNumberWord::kLevel:
      if (in_paragraph && param >= 1 && param <= kLevels) {
        level_ = static_cast<int>(param);
        paragraph_ = section_levels_[static_cast<size_t>(param)];
      }
      break;
    case RtfNumberWord::kBody:
    case RtfNumberWord::kBullet:
      if (in_paragraph) {
        level_ = kBodyLevel;
        paragraph_ = Format{};
        paragraph_.bullet = word == RtfNumberWord::kBullet;
      }
      break;
    case RtfNumberWord::kContinue:
      if (in_paragraph)
        level_ = kContinued;
      break;
    case RtfNumberWord::kStart:
      format.start = param;
      break;
    case RtfNumberWord::kFont:
      format.font = font;
      break;
    case RtfNumberWord::kPrevious:
      format.previous = param != 0;
      break;
    case RtfNumberWord::kTextBefore:
    case RtfNumberWord::kTextAfter:
      // Later AddText calls go into this string, which is cleared first, until the next \pntxtb or
      // \pntxta word.
      text_ =
          word == RtfNumberWord::kTextBefore ? &format.before : &format.after;
      text_->clear();
      break;
    default:
      break;
  }
}

void RtfParagraphNumbers::AddText(char16_t unit) {
  if (text_ != nullptr && text_->size() < kMaxText) {
    text_->push_back(unit);
  }
}

std::u16string RtfParagraphNumbers::Shown(const Format& format,
                                          std::u16string_view text) const {
  std::u16string shown(text);
  if (format.font != SymbolFont::kNone) {
    for (char16_t& c : shown) {
      c = MapSymbolFontChar(format.font, c);
    }
  }
  return shown;
}

// The number of outline level `level` as shown, with those of the levels
// above where it says \pnprev.
std::u16string RtfParagraphNumbers::NumberOf(int level) const {
  // The paragraph's own level uses paragraph_, and the levels above use their section defaults.
  // With \pnprev on levels 2 and 3 and values 1, 2 and 3, level 3 reads "1.2.3". An empty number
  // above adds no dot.
  const Format& format = level == level_
                             ? paragraph_
                             : section_levels_[static_cast<size_t>(level)];
  std::u16string number;
  if (format.previous && level > 1) {
    number = NumberOf(level - 1);
    if (!number.empty())
      number += u'.';
  }
  if (!format.none) {
    const auto slot = static_cast<size_t>(level);
    // A level not yet counted shows its start value.
    number += FormatNumber(started_[slot] ? values_[slot] : format.start,
                           format.format);
  }
  return number;
}

std::u16string RtfParagraphNumbers::Next() {
  if (!Numbered()) {
    return {};
  }
  counted_ = true;
  std::u16string label = Shown(paragraph_, paragraph_.before);
  if (level_ == kBodyLevel) {
    if (!paragraph_.bullet) {
      // The simple list continues counting only if the previous paragraph kept it running;
      // otherwise it begins again at start.
      body_value_ = body_running_ ? body_value_ + 1 : paragraph_.start;
      label += FormatNumber(body_value_, paragraph_.format);
    }
  } else {
    const auto slot = static_cast<size_t>(level_);
    // With start 1, two paragraphs at level 2 get 1 and then 2. A level-1 paragraph between them
    // resets levels 2 to 9, so level 2 begins again at its start.
    values_[slot] = started_[slot] ? values_[slot] + 1 : paragraph_.start;
    started_[slot] = true;
    for (size_t deeper = slot + 1; deeper <= kLevels; ++deeper) {
      started_[deeper] = false;
    }
    label += NumberOf(level_);
  }
  label += Shown(paragraph_, paragraph_.after);
  // A bullet with no text gives an empty label, and then no tab follows it.
  if (!label.empty()) {
    label += u'\t';
  }
  return label;
}

void RtfParagraphNumbers::EndParagraph() {
  // Only a counted, numbered body paragraph starts the run. A \pnlvlcont paragraph leaves the run
  // as it is, and any other paragraph ends it.
  if (level_ == kBodyLevel && !paragraph_.bullet) {
    body_running_ = body_running_ || counted_;
  } else if (level_ != kContinued) {
    body_running_ = false;
  }
  counted_ = false;
}

}  // namespace brlform
