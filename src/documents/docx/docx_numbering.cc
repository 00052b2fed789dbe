// Reads numbering.xml and styles.xml of a DOCX document and counts its lists.
#include "documents/docx/docx_numbering.h"

#include <charconv>
#include <memory>

#include "documents/docx/docx_names.h"
#include "text/utf8_decoding.h"

namespace brlform {

namespace {

// One row of kFormats: a w:numFmt value and the label kind and number format it stands for;
// DocxNumberFormat looks rows up by exact name.
struct FormatName {
  std::string_view name;
  ListLabelKind kind;
  NumberFormat format;
};

// Formats not listed (numbers in words, East Asian counting, full-width
// digits) are shown in Arabic digits.
constexpr FormatName kFormats[] = {
    {"decimal", ListLabelKind::kNumber, NumberFormat::kArabic},
    {"decimalZero", ListLabelKind::kNumber, NumberFormat::kArabicZero},
    {"lowerLetter", ListLabelKind::kNumber, NumberFormat::kLowerAlpha},
    {"upperLetter", ListLabelKind::kNumber, NumberFormat::kUpperAlpha},
    {"lowerRoman", ListLabelKind::kNumber, NumberFormat::kLowerRoman},
    {"upperRoman", ListLabelKind::kNumber, NumberFormat::kUpperRoman},
    {"chicago", ListLabelKind::kNumber, NumberFormat::kSymbols},
    {"ordinal", ListLabelKind::kNumber, NumberFormat::kOrdinal},
    {"decimalEnclosedCircle", ListLabelKind::kNumber, NumberFormat::kCircled},
    {"decimalEnclosedCircleChinese", ListLabelKind::kNumber,
     NumberFormat::kCircled},
    {"decimalEnclosedParen", ListLabelKind::kNumber,
     NumberFormat::kParenthesized},
    {"decimalEnclosedFullstop", ListLabelKind::kNumber,
     NumberFormat::kFullStop},
    {"russianLower", ListLabelKind::kNumber, NumberFormat::kLowerCyrillic},
    {"russianUpper", ListLabelKind::kNumber, NumberFormat::kUpperCyrillic},
    {"hebrew1", ListLabelKind::kNumber, NumberFormat::kHebrewNumerals},
    {"hebrew2", ListLabelKind::kNumber, NumberFormat::kHebrewLetters},
    {"bullet", ListLabelKind::kBullet, NumberFormat::kArabic},
    {"none", ListLabelKind::kNone, NumberFormat::kArabic},
};

// Decodes UTF-8 attribute values, such as a level's w:lvlText or a custom format's first sample,
// into the UTF-16 that labels are built from.
std::u16string Utf16(std::string_view utf8) {
  std::u16string text;
  DecodeUtf8(utf8, text);
  return text;
}

// The level an element's w:ilvl names, 0 when the attribute is absent; any value outside 0 to
// kLevels - 1, such as 9 or -1, gives -1, which callers take as no level.
int LevelIndex(const XmlAttributes& attributes) {
  const std::string_view* value = WordAttr(attributes, "ilvl");
  const std::int64_t level = value ? DecimalValue(*value, 0) : 0;
  return level >= 0 && level < DocxNumbering::kLevels ? static_cast<int>(level)
                                                      : -1;
}

}  // namespace

// Sets the defaults first, so on a false answer the caller still holds a numbered kind in Arabic
// digits; a custom format keeps that numbered kind, and only its format comes from the sample.
bool DocxNumberFormat(std::string_view name, const std::string_view* custom,
                      ListLabelKind& kind, NumberFormat& format) {
  kind = ListLabelKind::kNumber;
  format = NumberFormat::kArabic;
  for (const FormatName& known : kFormats) {
    if (known.name == name) {
      kind = known.kind;
      format = known.format;
      return true;
    }
  }
  // A format of the writer's own is named by the numbers it shows, "001,
  // 002, 003, ..." or "α, β, γ, ...": the first one tells which it is.
  if (name == "custom" && custom != nullptr) {
    // Without a comma, find gives npos and substr keeps the whole w:format; for example " 001,
    // 002" gives " 001", which the trimming below turns into "001".
    std::string_view first = custom->substr(0, custom->find(','));
    while (!first.empty() && first.back() == ' ')
      first.remove_suffix(1);
    while (!first.empty() && first.front() == ' ')
      first.remove_prefix(1);
    // When NumberFormatOfSample finds no format for the sample, the code falls through and answers
    // false, leaving Arabic digits.
    if (auto sample = NumberFormatOfSample(Utf16(first))) {
      format = *sample;
      return true;
    }
  }
  return false;
}

// Only the four listed words turn a value off; a missing value counts as on, so an element such as
// <w:vanish/> or <w:isLgl/> with no w:val switches its setting on.
bool DocxOnOff(const std::string_view* value) {
  return value == nullptr || !(*value == "0" || *value == "false" ||
                               *value == "off" || *value == "none");
}

// numbering.xml: w:abstractNum with w:lvl, w:num with w:lvlOverride.
class DocxNumberingHandler : public XmlHandler {
 public:
  explicit DocxNumberingHandler(DocxNumbering& numbering)
      : numbering_(numbering) {}

  // Markup compatibility elements only move the choice and fallback counters, which LevelSetting
  // reads for w:numFmt, and other namespaces are ignored; the branches are tested in order, so
  // w:lvl and the settings inside it are reached only when no earlier name matches.
  void StartElement(std::string_view ns, std::string_view local,
                    const XmlAttributes& a) override {
    if (ns == kMarkupCompatibilityNs) {
      in_choice_ += local == "Choice" ? 1 : 0;
      in_fallback_ += local == "Fallback" ? 1 : 0;
      return;
    }
    if (!IsWordNs(ns)) {
      return;
    }
    const std::string_view* val = WordAttr(a, "val");
    if (local == "abstractNum") {
      const std::string_view* id = WordAttr(a, "abstractNumId");
      abstract_id_ = static_cast<int>(id ? DecimalValue(*id, -1) : -1);
      // operator[] creates the abstract number's nine default levels on first sight; std::map
      // nodes do not move, so abstract_ and later level_ stay valid while other entries are added.
      abstract_ = &numbering_.abstracts_[abstract_id_];
    } else if (local == "num") {
      const std::string_view* id = WordAttr(a, "numId");
      // This also creates the number, so a w:num with no children still exists for Next, with
      // abstract_id -1 until its w:abstractNumId is read.
      num_ =
          &numbering_.nums_[static_cast<int>(id ? DecimalValue(*id, -1) : -1)];
    } else if (local == "abstractNumId" && num_ != nullptr && val) {
      num_->abstract_id = static_cast<int>(DecimalValue(*val, -1));
    } else if (local == "lvlOverride" && num_ != nullptr) {
      // Kept until the w:lvlOverride ends, so a w:startOverride or w:lvl inside it knows which
      // level it overrides.
      override_level_ = LevelIndex(a);
    } else if (local == "startOverride" && num_ != nullptr && val &&
               override_level_ >= 0) {
      num_->start_override[static_cast<size_t>(override_level_)] =
          DecimalValue(*val, 0);
    } else if (local == "numStyleLink" && abstract_id_ >= 0 && val) {
      // Only recorded here; FollowStyleLinks resolves it before the first count, because the
      // numbers the link leads to may come later in the part.
      numbering_.style_links_[abstract_id_] = std::string(*val);
    } else if (local == "lvl") {
      StartLevel(a);
    } else if (level_ != nullptr) {
      LevelSetting(local, a, val);
    }
  }

  void EndElement(std::string_view ns, std::string_view local) override {
    if (ns == kMarkupCompatibilityNs) {
      // The counters never go below zero, so an end tag met while a counter is at zero leaves it
      // there.
      in_choice_ -= local == "Choice" && in_choice_ > 0 ? 1 : 0;
      in_fallback_ -= local == "Fallback" && in_fallback_ > 0 ? 1 : 0;
      return;
    }
    if (!IsWordNs(ns)) {
      return;
    }
    if (local == "abstractNum") {
      // Clearing the current targets keeps settings that follow, outside the closed element, from
      // landing in an abstract number, number or level that has ended.
      abstract_ = nullptr;
      abstract_id_ = -1;
    } else if (local == "num") {
      num_ = nullptr;
    } else if (local == "lvlOverride") {
      override_level_ = -1;
    } else if (local == "lvl") {
      level_ = nullptr;
    }
  }

  void Text(std::string_view) override {}

 private:
  void StartLevel(const XmlAttributes& a) {
    // level_ is cleared first, so when w:ilvl is out of range, or the w:lvl stands outside both an
    // abstract number and a level override, LevelSetting is never called and the level's settings
    // are dropped.
    const int index = LevelIndex(a);
    level_ = nullptr;
    format_chosen_ = false;
    if (index < 0) {
      return;
    }
    if (abstract_ != nullptr) {
      level_ = &(*abstract_)[static_cast<size_t>(index)];
    } else if (num_ != nullptr && override_level_ >= 0) {
      // An override level starts from a default Level, not from a copy of the abstract one: start
      // 0, Arabic digits and no text until its own settings fill it in.
      auto& slot = num_->level_override[static_cast<size_t>(index)];
      slot = DocxNumbering::Level{};
      level_ = &*slot;
    }
  }

  void LevelSetting(std::string_view local, const XmlAttributes& a,
                    const std::string_view* val) {
    if (local == "start" && val) {
      // 1 is the fallback passed to DecimalValue here, whereas a level without any w:start keeps
      // the default 0.
      level_->start = DecimalValue(*val, 1);
      // A level replaced by a number begins anew where that number is
      // first used, as a start override does.
      if (abstract_ == nullptr && num_ != nullptr && override_level_ >= 0) {
        num_->start_override[static_cast<size_t>(override_level_)] =
            level_->start;
      }
    } else if (local == "numFmt" && val) {
      // Word writes a format of its own as a choice, a plain one as the
      // fallback for older readers: the choice is taken.
      if (in_fallback_ > 0 && format_chosen_) {
        return;
      }
      const bool known = DocxNumberFormat(*val, WordAttr(a, "format"),
                                          level_->kind, level_->format);
      // Set again by every w:numFmt read, so a format read outside a choice, or an unknown one,
      // leaves a following fallback free to set the format.
      format_chosen_ = in_choice_ > 0 && known;
    } else if (local == "lvlText") {  // w:null="1" comes without w:val
      // With w:null and no w:val, has_text is false and Label gives no label at all, not even the
      // suffix.
      level_->has_text = val != nullptr;
      level_->text = val ? Utf16(*val) : std::u16string();
    } else if (local == "lvlRestart" && val) {
      level_->restart = static_cast<int>(DecimalValue(*val, -1));
    } else if (local == "isLgl") {
      level_->legal = DocxOnOff(val);
    } else if (local == "suff" && val) {
      // Any value other than space or nothing gives a tab, the same as the default Level.
      level_->suffix = *val == "space" ? u' ' : *val == "nothing" ? 0 : u'\t';
    } else if (local == "rFonts") {
      // The ascii font is taken first, and hAnsi only without it; a font that SymbolFontNamed
      // knows makes Label pass the w:lvlText characters, such as a bullet's, through
      // MapSymbolFontChar.
      const std::string_view* font = WordAttr(a, "ascii");
      if (font == nullptr)
        font = WordAttr(a, "hAnsi");
      if (font != nullptr)
        level_->font = SymbolFontNamed(*font);
    }
  }

  DocxNumbering& numbering_;
  // Points into numbering_.abstracts_ while a w:abstractNum is open; null otherwise, and then a
  // w:lvl can only fill a number's level override.
  std::array<DocxNumbering::Level, DocxNumbering::kLevels>* abstract_ = nullptr;
  int abstract_id_ = -1;
  // The w:num being read; null outside one, which keeps w:abstractNumId, w:lvlOverride and
  // w:startOverride from being applied anywhere else.
  DocxNumbering::Num* num_ = nullptr;
  // The level the current w:lvl fills, either in an abstract number or in a number's level
  // override; null when level settings must be ignored.
  DocxNumbering::Level* level_ = nullptr;
  int override_level_ = -1;
  int in_choice_ = 0;           // inside an mc:Choice
  int in_fallback_ = 0;         // inside an mc:Fallback
  bool format_chosen_ = false;  // the level's format came from a choice
};

// styles.xml: the number of each paragraph style, and what it is based on.
class DocxStylesHandler : public XmlHandler {
 public:
  explicit DocxStylesHandler(DocxNumbering& numbering)
      : numbering_(numbering) {}

  // Only w:vanish is skipped inside a tracked change, so the formatting from before the change
  // cannot decide whether a style hides its text.
  void StartElement(std::string_view ns, std::string_view local,
                    const XmlAttributes& a) override {
    if (!IsWordNs(ns)) {
      return;
    }
    const std::string_view* val = WordAttr(a, "val");
    if (local == "style") {
      const std::string_view* id = WordAttr(a, "styleId");
      // A style without w:styleId gets no entry, and its settings are ignored until the next
      // w:style; the same styleId read twice shares one entry, with later settings overwriting
      // earlier ones.
      style_ = id ? &numbering_.styles_[std::string(*id)] : nullptr;
    } else if (local == "rPrChange" || local == "pPrChange") {
      in_change_ = true;  // formatting as it was before a tracked change
    } else if (style_ != nullptr && local == "vanish" && !in_change_) {
      style_->hidden = DocxOnOff(val) ? 1 : 0;
    } else if (style_ != nullptr && val != nullptr) {
      if (local == "basedOn") {
        style_->based_on = std::string(*val);
      } else if (local == "numId") {
        // A w:numId of 0 is stored as set, so StyleNumber stops there and answers 0, which cancels
        // a number the style would inherit from its base.
        style_->num_id = static_cast<int>(DecimalValue(*val, 0));
      } else if (local == "ilvl") {
        style_->level = static_cast<int>(DecimalValue(*val, 0));
      }
    }
  }
  void EndElement(std::string_view ns, std::string_view local) override {
    if (IsWordNs(ns) && local == "style") {
      style_ = nullptr;
    } else if (IsWordNs(ns) && (local == "rPrChange" || local == "pPrChange")) {
      in_change_ = false;
    }
  }
  void Text(std::string_view) override {}

 private:
  DocxNumbering& numbering_;
  DocxNumbering::Style* style_ = nullptr;
  bool in_change_ = false;
};

// The handler keeps a reference to this numbering and writes into its maps as the part is read.
std::unique_ptr<XmlHandler> DocxNumbering::NumberingHandler() {
  return std::make_unique<DocxNumberingHandler>(*this);
}

std::unique_ptr<XmlHandler> DocxNumbering::StylesHandler() {
  return std::make_unique<DocxStylesHandler>(*this);
}

// Walks from the style along w:basedOn: the nearest style that sets a number gives num_id, and the
// nearest that sets a level gives level, each on its own. Example: Heading2 sets only ilvl 1 and
// is based on Heading1 with numId 5 and ilvl 0, giving number 5 at level 1. The walk stops at an
// unknown or empty style id or after 32 steps; a level that is missing or outside 0 to 8 becomes
// 0.
void DocxNumbering::StyleNumber(std::string_view style_id, int& num_id,
                                int& level) const {
  num_id = 0;
  level = -1;
  bool num_found = false;
  // A chain of styles based on each other, cut short should it loop.
  for (int step = 0; step < 32 && !style_id.empty(); ++step) {
    auto it = styles_.find(style_id);
    if (it == styles_.end()) {
      break;
    }
    if (!num_found && it->second.num_id >= 0) {
      num_id = it->second.num_id;
      num_found = true;
    }
    if (level < 0 && it->second.level >= 0) {
      level = it->second.level;
    }
    style_id = it->second.based_on;
  }
  if (level < 0 || level >= kLevels) {
    level = 0;
  }
}

// The nearest style in the w:basedOn chain that sets w:vanish decides either way, so a derived
// style that turns it off shows the text of a hidden base style.
int DocxNumbering::StyleHidden(std::string_view style_id) const {
  // A chain of styles based on each other, cut short should it loop.
  for (int step = 0; step < 32 && !style_id.empty(); ++step) {
    auto it = styles_.find(style_id);
    if (it == styles_.end()) {
      break;
    }
    if (it->second.hidden >= 0) {
      return it->second.hidden;
    }
    style_id = it->second.based_on;
  }
  return -1;
}

// A whole override level replaces the abstract one; otherwise at() throws std::out_of_range for an
// abstract number that was never read, which Next rules out before any call.
const DocxNumbering::Level& DocxNumbering::LevelOf(const Num& num,
                                                   int level) const {
  const auto& override_level = num.level_override[static_cast<size_t>(level)];
  if (override_level) {
    return *override_level;
  }
  return abstracts_.at(num.abstract_id)[static_cast<size_t>(level)];
}

// A start override, which an override level's own w:start also sets, wins over the level's start.
std::int64_t DocxNumbering::StartOf(const Num& num, int level) const {
  const auto& start = num.start_override[static_cast<size_t>(level)];
  return start ? *start : LevelOf(num, level).start;
}

// links_followed_ is set first, so this runs once, on the first Next. Example: number 3 uses
// abstract 1, which links to a style whose numId is 7; number 7 uses abstract 4, so number 3 now
// counts and labels with abstract 4. A chain stops after 8 steps, at a missing link, style or
// number, or when the target already uses the same abstract.
void DocxNumbering::FollowStyleLinks() {
  links_followed_ = true;
  for (auto& [id, num] : nums_) {
    // A chain of links, cut short should it loop.
    for (int step = 0; step < 8; ++step) {
      auto link = style_links_.find(num.abstract_id);
      if (link == style_links_.end())
        break;
      auto style = styles_.find(link->second);
      if (style == styles_.end())
        break;
      auto target = nums_.find(style->second.num_id);
      if (target == nums_.end() ||
          target->second.abstract_id == num.abstract_id) {
        break;
      }
      num.abstract_id = target->second.abstract_id;
    }
  }
}

// Counters are kept by abstract number, so numbers that share one continue each other's count
// unless a start override restarts it. Example, levels starting at 1 with the texts "%1." and
// "%1.%2.": a first Next(n, 1) gives "1.1." and a tab, level 0 being counted as shown once;
// Next(n, 0) then gives "2." and clears level 1, so the next Next(n, 1) gives "2.1.".
std::u16string DocxNumbering::Next(int num_id, int level) {
  if (!links_followed_) {
    FollowStyleLinks();
  }
  auto num_it = nums_.find(num_id);
  // An unknown number, a level outside 0 to 8, or a number whose abstract was never read gives no
  // label and counts nothing.
  if (num_it == nums_.end() || level < 0 || level >= kLevels ||
      abstracts_.find(num_it->second.abstract_id) == abstracts_.end()) {
    return {};
  }
  Num& num = num_it->second;
  Counters& counters = counters_[num.abstract_id];
  // A number that sets start values begins its levels anew where it is
  // first used; other numbers of the same list count on.
  if (!num.used) {
    num.used = true;
    for (int l = 0; l < kLevels; ++l) {
      if (num.start_override[static_cast<size_t>(l)]) {
        counters.started[static_cast<size_t>(l)] = false;
      }
    }
  }
  // A level used before the levels above it were: they count as shown
  // once, at their start values, and count on from there.
  for (int above = 0; above < level; ++above) {
    const auto slot = static_cast<size_t>(above);
    if (!counters.started[slot]) {
      counters.started[slot] = true;
      counters.value[slot] = StartOf(num, above);
    }
  }
  const auto at = static_cast<size_t>(level);
  if (counters.started[at]) {
    ++counters.value[at];
  } else {
    counters.value[at] = StartOf(num, level);
    counters.started[at] = true;
  }
  for (int deeper = level + 1; deeper < kLevels; ++deeper) {
    const int restart = LevelOf(num, deeper).restart;
    // lvlRestart unset (-1): any shallower level restarts the deeper one; 0: it never restarts; n
    // above 0: only 0-based levels below n restart it. Example: restart 1 on level 2 resets that
    // level after a level 0 paragraph but not after a level 1 paragraph.
    if (restart < 0 || (restart > 0 && level < restart)) {
      counters.started[static_cast<size_t>(deeper)] = false;
    }
  }
  return Label(num, counters, level);
}

std::u16string DocxNumbering::Label(const Num& num, const Counters& counters,
                                    int level) const {
  const Level& shown = LevelOf(num, level);
  // Without w:lvlText, or with the format none, the paragraph has no label, and no suffix is
  // added.
  if (shown.kind == ListLabelKind::kNone || !shown.has_text) {
    return {};
  }
  std::u16string label;
  const std::u16string& text = shown.text;
  // Each %1 to %9 in a numbered level's text becomes the count of level digit minus one, in that
  // level's format, or in Arabic digits when this level is legal; a level not yet counted shows
  // its start value, and a bullet or none level adds nothing. All other characters, including a %
  // not followed by 1 to 9 and every character of a bullet level, are copied, through the symbol
  // font if there is one.
  for (size_t i = 0; i < text.size(); ++i) {
    if (shown.kind == ListLabelKind::kNumber && text[i] == u'%' &&
        i + 1 < text.size() && text[i + 1] >= u'1' && text[i + 1] <= u'9') {
      const int of = text[++i] - u'1';
      const Level& part = LevelOf(num, of);
      const auto slot = static_cast<size_t>(of);
      const std::int64_t value =
          counters.started[slot] ? counters.value[slot] : StartOf(num, of);
      if (part.kind == ListLabelKind::kNumber) {
        label += FormatNumber(
            value, shown.legal ? NumberFormat::kArabic : part.format);
      }
    } else {
      label.push_back(shown.font == SymbolFont::kNone
                          ? text[i]
                          : MapSymbolFontChar(shown.font, text[i]));
    }
  }
  // The suffix follows only a label that came out non-empty, so a text of only "%2" that points at
  // a bullet level gives an empty answer.
  if (!label.empty() && shown.suffix != 0) {
    label.push_back(shown.suffix);
  }
  return label;
}

}  // namespace brlform
