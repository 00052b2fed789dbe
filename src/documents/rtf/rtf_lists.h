// List labels of RTF documents whose writer leaves \listtext out (AbiWord
// among them): the levels of \listtable, the \ls numbers of
// \listoverridetable, counted as the writer shows them.
#ifndef BRLFORM_DOCUMENTS_RTF_RTF_LISTS_H_
#define BRLFORM_DOCUMENTS_RTF_RTF_LISTS_H_

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "documents/number_formats.h"
#include "documents/rtf/rtf_font_table.h"

namespace brlform {

class RtfLists {
 public:
  static constexpr int kLevels = 9;

  // The list table, word by word.
  void BeginList() {
    list_ = &lists_.emplace_back();
    level_ = nullptr;
  }
  void SetListId(std::int64_t id) {
    if (list_)
      list_->id = id;
  }
  void BeginLevel();
  void SetLevelFormat(std::int64_t nfc);  // \levelnfc
  void SetLevelStart(std::int64_t start) {
    if (level_)
      level_->start = start;
  }
  void SetLevelFollow(std::int64_t follow);  // \levelfollow: 0 tab, 1 blank
  void SetLevelLegal(bool legal) {
    if (level_)
      level_->legal = legal;
  }
  // The font of the level's signs (\fN in \listlevel).
  void SetLevelFont(SymbolFont font) {
    if (level_)
      level_->font = font;
  }
  // A unit of \leveltext: its length, then signs and the placeholders 0 to
  // 8 for the numbers of the levels.
  void AddLevelText(char16_t unit) {
    if (level_ && level_->text.size() < 64)
      level_->text.push_back(unit);
  }
  // The override table: \listoverride with \listid and \ls.
  void BeginOverride() { override_list_ = 0; }
  void SetOverrideList(std::int64_t id) { override_list_ = id; }
  void SetOverrideNumber(std::int64_t ls) { numbers_[ls] = override_list_; }

  // Counts the next paragraph of list number `ls` (\lsN) at `level` (\ilvlN)
  // and answers its label followed by a tab, a blank or nothing; empty when
  // the list has no label there or is unknown.
  std::u16string Next(std::int64_t ls, std::int64_t level);

 private:
  enum class Kind : std::uint8_t { kNumber, kBullet, kNone };
  struct Level {
    std::int64_t start = 1;
    Kind kind = Kind::kNumber;
    NumberFormat format = NumberFormat::kArabic;
    bool legal = false;
    char16_t follow = u'\t';
    SymbolFont font = SymbolFont::kNone;
    std::u16string text;
  };
  struct List {
    std::int64_t id = 0;
    std::array<Level, kLevels> levels;
    int defined = 0;  // levels read so far
    std::array<std::int64_t, kLevels> value{};
    std::array<bool, kLevels> started{};
  };

  std::deque<List> lists_;
  std::map<std::int64_t, std::int64_t> numbers_;  // \ls: \listid
  List* list_ = nullptr;
  Level* level_ = nullptr;
  std::int64_t override_list_ = 0;
};

}  // namespace brlform

#endif  // BRLFORM_DOCUMENTS_RTF_RTF_LISTS_H_
