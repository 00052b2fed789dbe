/*
 * Computes list labels for RTF paragraphs from the list definitions read in \listtable. BeginLevel
 * adds a level to the current list and points level_ at it, and SetLevelFormat and SetLevelFollow
 * change only that level; they do nothing when no level is current. Next maps an override number
 * through numbers_ to a list id, advances that list's counters and renders the level's text.
 * Because lists are found by id, every override that names the same list shares its counters.
 */
#include "documents/rtf/rtf_lists.h"

#include <algorithm>
#include <utility>

namespace brlform {

// Outside any list, or once the list already has kLevels levels, level_ becomes null and later
// level words are ignored.
void RtfLists::BeginLevel() {
  if (list_ == nullptr || list_->defined >= kLevels) {
    level_ = nullptr;
    return;
  }
  level_ = &list_->levels[static_cast<size_t>(list_->defined++)];
}

void RtfLists::SetLevelFormat(std::int64_t nfc) {
  if (level_ == nullptr) {
    return;
  }
  static constexpr std::pair<int, NumberFormat> kFormats[] = {
      {0, NumberFormat::kArabic},      {1, NumberFormat::kUpperRoman},
      {2, NumberFormat::kLowerRoman},  {3, NumberFormat::kUpperAlpha},
      {4, NumberFormat::kLowerAlpha},  {5, NumberFormat::kOrdinal},
      {22, NumberFormat::kArabicZero},
  };
  // Code 23 makes a bullet level, 255 a level with no label, and any other code a numbered level;
  // a code missing from kFormats, such as 47, counts in Arabic.
  level_->kind = nfc == 23    ? Kind::kBullet
                 : nfc == 255 ? Kind::kNone
                              : Kind::kNumber;
  level_->format = NumberFormat::kArabic;
  for (const auto& [number, format] : kFormats) {
    if (number == nfc)
      level_->format = format;
  }
}

void RtfLists::SetLevelFollow(std::int64_t follow) {
  // A value of 1 follows the label with a space, 2 with nothing, and any other value with a tab.
  if (level_)
    level_->follow = follow == 1 ? u' ' : follow == 2 ? 0 : u'\t';
}

std::u16string RtfLists::Next(std::int64_t ls, std::int64_t level) {
  auto number = numbers_.find(ls);
  // An unknown override or an out-of-range level returns no label and leaves every counter as it
  // was.
  if (number == numbers_.end() || level < 0 || level >= kLevels) {
    return {};
  }
  auto list_it = std::find_if(lists_.begin(), lists_.end(), [&](const List& l) {
    return l.id == number->second;
  });
  if (list_it == lists_.end()) {
    return {};
  }
  List& list = *list_it;
  const auto at = static_cast<size_t>(level);
  // Upper levels that have not started begin at their start value, so a label such as "1.1" has a
  // parent number.
  for (size_t above = 0; above < at; ++above) {
    if (!list.started[above]) {
      list.started[above] = true;
      list.value[above] = list.levels[above].start;
    }
  }
  if (list.started[at]) {
    ++list.value[at];
  } else {
    list.value[at] = list.levels[at].start;
    list.started[at] = true;
  }
  // Deeper levels start again when next used: after items 1.1 and 1.2, a new level-0 item makes
  // the next level-1 item 2.1.
  for (size_t deeper = at + 1; deeper < kLevels; ++deeper) {
    list.started[deeper] = false;
  }
  const Level& shown = list.levels[at];
  // The counter has still advanced, even though no label is shown.
  if (shown.kind == Kind::kNone || shown.text.empty()) {
    return {};
  }
  // The first unit of the level text is its length.
  const size_t length = std::min<size_t>(shown.text[0], shown.text.size() - 1);
  std::u16string label;
  // Units below kLevels are placeholders for that level's number. For example, text {3, 0, '.', 1}
  // with counters 2 and 1 gives "2.1".
  for (size_t i = 1; i <= length; ++i) {
    const char16_t unit = shown.text[i];
    // assign discards any label built so far, so the whole label is a single bullet.
    if (unit < kLevels && shown.kind == Kind::kBullet) {
      // A bullet level whose text holds numbers shows its writer's own
      // marker (\levelmarker): the common bullet stands for it.
      label.assign(1, u'\u2022');
      break;
    }
    if (unit < kLevels) {
      const Level& part = list.levels[unit];
      if (shown.kind == Kind::kNumber && part.kind == Kind::kNumber) {
        label +=
            FormatNumber(list.started[unit] ? list.value[unit] : part.start,
                         shown.legal ? NumberFormat::kArabic : part.format);
      }
    } else {
      label.push_back(shown.font == SymbolFont::kNone
                          ? unit
                          : MapSymbolFontChar(shown.font, unit));
    }
  }
  // A follow of 0 (from \levelfollow2) adds nothing, and an empty label gets no follow character.
  if (!label.empty() && shown.follow != 0) {
    label.push_back(shown.follow);
  }
  return label;
}

}  // namespace brlform
