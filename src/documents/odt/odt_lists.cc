// List and outline styles of ODT documents, and the counting of their
// items.
#include "documents/odt/odt_lists.h"

#include <algorithm>

#include "documents/odt/odt_names.h"
#include "documents/symbol_fonts.h"
#include "text/utf8_decoding.h"

namespace brlform {

namespace {

std::u16string Utf16(std::string_view utf8) {
  // Decodes UTF-8 attribute values into the UTF-16 text that labels are built from.
  std::u16string text;
  DecodeUtf8(utf8, text);
  return text;
}

// "1", "a", "A", "i", "I", and the formats LibreOffice names by their first
// numbers ("α, β, γ, ...", "001, 002, 003, ...", "①, ②, ③, ..."); others
// in Arabic digits.
NumberFormat FormatOf(std::string_view format) {
  // Keeps what precedes the first comma, with trailing blanks dropped: "α, β, γ, ..." gives "α"
  // and so kLowerGreek. A value without a comma is taken whole, and an empty or unknown one gives
  // kArabic.
  std::string_view first = format.substr(0, format.find(','));
  while (!first.empty() && first.back() == ' ')
    first.remove_suffix(1);
  return NumberFormatOfSample(Utf16(first)).value_or(NumberFormat::kArabic);
}

}  // namespace

void OdtLists::StartTextElement(std::string_view local,
                                const XmlAttributes& a) {
  if (local == "list-style") {
    // operator[] creates the style on its first mention and returns the same one when a name
    // recurs. Map nodes never move, so the pointer stays valid as more styles are added.
    list_style_ = &list_styles_[std::string(a.Value(kStyleNs, "name"))];
    return;
  }
  if (local == "outline-style") {
    list_style_ = &outline_style_;
    return;
  }
  // Level elements without a usable text:level, or outside any list or outline style, are ignored.
  // Slot 0 of a ListStyle stays unused.
  const std::int64_t level = DecimalValue(a.Value(kTextNs, "level"), 0);
  if (list_style_ == nullptr || level < 1 || level > kOdtMaxLevel) {
    return;
  }
  LevelStyle& style = (*list_style_)[static_cast<size_t>(level)];
  // A level declared again replaces all its earlier settings.
  style = LevelStyle();
  level_style_ = &style;
  if (local == "list-level-style-number" || local == "outline-level-style") {
    const std::string_view format = a.Value(kStyleNs, "num-format");
    // An empty num-format leaves the level without a number, but its prefix and suffix still form
    // a label.
    style.kind = format.empty() ? ListLabelKind::kNone : ListLabelKind::kNumber;
    style.format = FormatOf(format);
    style.prefix = Utf16(a.Value(kStyleNs, "num-prefix"));
    style.suffix = Utf16(a.Value(kStyleNs, "num-suffix"));
    // A missing or unreadable display-levels counts as 1, and any value is held to
    // 1..kOdtMaxLevel.
    style.display_levels = static_cast<int>(std::clamp<std::int64_t>(
        DecimalValue(a.Value(kTextNs, "display-levels"), 1), 1, kOdtMaxLevel));
    style.start = DecimalValue(a.Value(kTextNs, "start-value"), 1);
  } else if (local == "list-level-style-bullet") {
    style.kind = ListLabelKind::kBullet;
    style.bullet = Utf16(a.Value(kTextNs, "bullet-char"));
    for (char16_t& c : style.bullet) {
      // The bullet is first mapped as an OpenSymbol character; a symbol font named in the level's
      // text-properties maps it again.
      c = MapSymbolFontChar(SymbolFont::kOpenSymbol, c);
    }
  } else if (local == "list-level-style-image") {
    style.kind = ListLabelKind::kBullet;
    style.bullet.assign(1, u'\u2022');
  }
}

void OdtLists::StartStyleElement(std::string_view local,
                                 const XmlAttributes& a) {
  if (local == "list-level-label-alignment" && level_style_ != nullptr) {
    const std::string_view followed = a.Value(kTextNs, "label-followed-by");
    // Only "space" and "nothing" change the separator; any other value keeps the tab.
    if (followed == "space")
      level_style_->separator = u' ';
    if (followed == "nothing")
      level_style_->separator = 0;
  } else if (local == "text-properties" && level_style_ != nullptr &&
             level_style_->kind == ListLabelKind::kBullet) {
    // A bullet in a symbol font (Word's ODF export writes Symbol's
    // private-use signs) becomes the sign it shows.
    std::string_view font = a.Value(kStyleNs, "font-name");
    if (font.empty())
      font = a.Value(kFoNs, "font-family");
    const SymbolFont symbol = SymbolFontNamed(font);
    if (symbol != SymbolFont::kNone) {
      for (char16_t& c : level_style_->bullet) {
        c = MapSymbolFontChar(symbol, c);
      }
    }
  }
}

void OdtLists::EndTextElement(std::string_view local) {
  // Closing the style or its level clears the pointer, so style-namespace elements met outside a
  // level style change nothing.
  if (local == "list-style" || local == "outline-style") {
    list_style_ = nullptr;
  } else if (local.starts_with("list-level-style-") ||
             local == "outline-level-style") {
    level_style_ = nullptr;
  }
}

OdtListCounters* OdtLists::StartList(std::string_view style,
                                     const XmlAttributes& a) {
  OdtListCounters* list = nullptr;
  const std::string_view continued = a.Value(kTextNs, "continue-list");
  auto by_id = ids_.find(continued);
  auto by_style = last_by_style_.find(style);
  // continue-list wins over continue-numbering. An id not yet registered falls through to the next
  // rules.
  if (!continued.empty() && by_id != ids_.end()) {
    list = by_id->second;
  } else if (a.Value(kTextNs, "continue-numbering") == "true" &&
             by_style != last_by_style_.end()) {
    list = by_style->second;
  } else {
    // A deque keeps earlier counters in place as new ones are added, so the pointers held in ids_
    // and last_by_style_ stay valid.
    list = &lists_.emplace_back();
  }
  // The chosen list becomes the one that a later continue-numbering of this style resumes.
  last_by_style_[std::string(style)] = list;
  return list;
}

void OdtLists::NameList(OdtListCounters* list, const XmlAttributes& a) {
  const std::string_view id = a.Value(kXmlNs, "id");
  if (!id.empty()) {
    ids_[std::string(id)] = list;
  }
}

std::u16string OdtLists::Label(std::string_view style, OdtListCounters& list,
                               int level, std::optional<std::int64_t> start) {
  auto style_it = list_styles_.find(style);
  if (style_it == list_styles_.end()) {
    // An unknown style returns before any counting, so the list's counters stay as they were.
    return {};
  }
  return LabelOf(style_it->second, list, level, start);
}

std::u16string OdtLists::LabelOf(const ListStyle& style, OdtListCounters& list,
                                 int level,
                                 std::optional<std::int64_t> item_start) {
  const auto at = static_cast<size_t>(level);
  const LevelStyle& shown = style[at];
  // An item's own start-value sets the count: start 5 gives 5 and the next item 6. A level's first
  // item takes the level style's start.
  if (item_start) {
    list.value[at] = *item_start;
  } else if (list.started[at]) {
    ++list.value[at];
  } else {
    list.value[at] = shown.start;
  }
  list.started[at] = true;
  // A new item ends every deeper level, so a later sublist begins again from its style's start.
  for (size_t deeper = at + 1; deeper <= kOdtMaxLevel; ++deeper) {
    list.started[deeper] = false;
  }
  std::u16string label;
  if (shown.kind == ListLabelKind::kBullet) {
    label = shown.bullet;
  } else if (shown.kind == ListLabelKind::kNumber) {
    label = shown.prefix;
    // At level 3 with display_levels 2, first is 2 and the label joins levels 2 and 3, such as
    // 4.1. Levels not yet started show their style's start.
    const int first = std::max(1, level - shown.display_levels + 1);
    for (int l = first; l <= level; ++l) {
      const auto slot = static_cast<size_t>(l);
      const std::int64_t value =
          list.started[slot] ? list.value[slot] : style[slot].start;
      if (l > first)
        label.push_back(u'.');
      label += FormatNumber(value, style[slot].format);
    }
    label += shown.suffix;
  } else {
    label = shown.prefix + shown.suffix;
  }
  // The separator follows only a nonempty label, so a level without a number, bullet, prefix or
  // suffix adds nothing.
  if (!label.empty() && shown.separator != 0) {
    label.push_back(shown.separator);
  }
  return label;
}

}  // namespace brlform
