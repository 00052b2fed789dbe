// List labels of a DOCX document, computed as the writer shows them: the
// abstract numbers and their levels, the numbers that refer to them with
// their overrides, and the paragraph styles that carry a number.
#ifndef BRLFORM_DOCUMENTS_DOCX_DOCX_NUMBERING_H_
#define BRLFORM_DOCUMENTS_DOCX_DOCX_NUMBERING_H_

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "documents/list_labels.h"
#include "documents/number_formats.h"
#include "documents/package/xml_reader.h"
#include "documents/symbol_fonts.h"

namespace brlform {

class DocxNumbering {
 public:
  static constexpr int kLevels = 9;

  // Handlers for the numbering part and the styles part. REQUIRES: the
  // numbering outlives them.
  std::unique_ptr<XmlHandler> NumberingHandler();
  std::unique_ptr<XmlHandler> StylesHandler();

  // The number and level a paragraph of style `style_id` has from its style
  // (or the styles it is based on); num_id 0 when none.
  void StyleNumber(std::string_view style_id, int& num_id, int& level) const;
  // Whether style `style_id` (or one it is based on) hides its text
  // (w:vanish): 1 it does, 0 it shows it, -1 none of them says.
  int StyleHidden(std::string_view style_id) const;

  // Counts the next paragraph of number `num_id` at `level` (0 to 8) and
  // answers its label followed by what separates it from the text (a tab,
  // a blank or nothing); empty when the number has no label.
  std::u16string Next(int num_id, int level);

  struct Level {
    std::int64_t start = 0;  // without w:start a level starts at 0
    ListLabelKind kind = ListLabelKind::kNumber;
    NumberFormat format = NumberFormat::kArabic;
    std::u16string text;  // the label pattern, %1 to %9 for the numbers
    bool has_text = false;
    int restart = -1;         // lvlRestart; -1 when not set
    bool legal = false;       // isLgl: every number shown in Arabic digits
    char16_t suffix = u'\t';  // 0 for nothing
    SymbolFont font = SymbolFont::kNone;
  };
  struct Num {
    int abstract_id = -1;
    std::array<std::optional<std::int64_t>, kLevels> start_override;
    std::array<std::optional<Level>, kLevels> level_override;
    bool used = false;
  };
  struct Style {
    std::string based_on;
    int num_id = -1;  // -1: not set here
    int level = -1;
    int hidden = -1;  // w:vanish; -1: not set here
  };

 private:
  friend class DocxNumberingHandler;
  friend class DocxStylesHandler;
  struct Counters {
    std::array<std::int64_t, kLevels> value{};
    std::array<bool, kLevels> started{};
  };

  const Level& LevelOf(const Num& num, int level) const;
  std::int64_t StartOf(const Num& num, int level) const;
  std::u16string Label(const Num& num, const Counters& counters,
                       int level) const;

  // Abstract numbers that take their levels from a numbering style
  // (w:numStyleLink) are followed to the abstract number that defines the
  // style (w:styleLink), once, before the first count.
  void FollowStyleLinks();

  std::map<int, std::array<Level, kLevels>> abstracts_;
  std::map<int, std::string> style_links_;  // abstract number: style id
  bool links_followed_ = false;
  std::map<int, Num> nums_;
  std::map<int, Counters> counters_;  // by abstract number
  std::map<std::string, Style, std::less<>> styles_;
};

// The kind and number format of the w:numFmt value `name`; `custom` is its
// w:format, which describes a format of the writer's own ("001, 002, ...").
// Answers false for a format not known, which is shown in Arabic digits.
bool DocxNumberFormat(std::string_view name, const std::string_view* custom,
                      ListLabelKind& kind, NumberFormat& format);
// Whether the on/off value `value` is on; absent is on.
bool DocxOnOff(const std::string_view* value);

}  // namespace brlform

#endif  // BRLFORM_DOCUMENTS_DOCX_DOCX_NUMBERING_H_
