// The lists of an ODT document: its list styles and outline style, and the
// counting of list items and headings, as the writer shows their labels.
#ifndef BRLFORM_DOCUMENTS_ODT_ODT_LISTS_H_
#define BRLFORM_DOCUMENTS_ODT_ODT_LISTS_H_

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "documents/list_labels.h"
#include "documents/number_formats.h"
#include "documents/package/xml_reader.h"

namespace brlform {

inline constexpr int kOdtMaxLevel = 10;

// The numbers of one list, which continued lists share.
struct OdtListCounters {
  std::array<std::int64_t, kOdtMaxLevel + 1> value{};  // by level, 1-based
  std::array<bool, kOdtMaxLevel + 1> started{};
};

class OdtLists {
 public:
  // The elements of list and outline styles, wherever they stand: those of
  // the text namespace (text:list-style, text:outline-style and their level
  // styles) and, inside a level style, those of the style namespace.
  void StartTextElement(std::string_view local, const XmlAttributes& a);
  void StartStyleElement(std::string_view local, const XmlAttributes& a);
  void EndTextElement(std::string_view local);
  static bool IsStyleElement(std::string_view local) {
    return local.starts_with("list-level-style-") || local == "list-style" ||
           local == "outline-style" || local == "outline-level-style";
  }

  // The counters of a text:list that is no part of another: new ones, or
  // those of the list it continues (text:continue-list names one by its
  // xml:id, text:continue-numbering the last list of the same style).
  OdtListCounters* StartList(std::string_view style, const XmlAttributes& a);
  // Registers `list` under the xml:id of the text:list `a`, if any.
  void NameList(OdtListCounters* list, const XmlAttributes& a);

  // Counts the next item of `list` at `level` (1 to kOdtMaxLevel) in the
  // list style `style` and answers its label and what follows it; empty for
  // an unknown style. `start` is the item's own text:start-value.
  std::u16string Label(std::string_view style, OdtListCounters& list, int level,
                       std::optional<std::int64_t> start);
  // The same for a heading of outline level `level`.
  std::u16string HeadingLabel(int level, std::optional<std::int64_t> start) {
    return LabelOf(outline_style_, outline_, level, start);
  }

 private:
  struct LevelStyle {
    ListLabelKind kind = ListLabelKind::kNone;
    NumberFormat format = NumberFormat::kArabic;
    std::u16string prefix, suffix, bullet;
    int display_levels = 1;
    std::int64_t start = 1;
    char16_t separator = u'\t';  // 0 for nothing
  };
  using ListStyle = std::array<LevelStyle, kOdtMaxLevel + 1>;

  static std::u16string LabelOf(const ListStyle& style, OdtListCounters& list,
                                int level, std::optional<std::int64_t> start);

  std::map<std::string, ListStyle, std::less<>> list_styles_;
  ListStyle outline_style_;  // numbers of headings, none by default
  OdtListCounters outline_;
  ListStyle* list_style_ = nullptr;
  LevelStyle* level_style_ = nullptr;
  std::deque<OdtListCounters> lists_;
  std::map<std::string, OdtListCounters*, std::less<>> ids_;
  std::map<std::string, OdtListCounters*, std::less<>> last_by_style_;
};

}  // namespace brlform

#endif  // BRLFORM_DOCUMENTS_ODT_ODT_LISTS_H_
