// Walks the XML of an ODF text document: list styles from the style
// sections, then the text of office:text with list labels computed, notes
// after their paragraph, tracked deletions, annotations and hidden text
// left out.
#include "format/odt_reader.h"

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "format/document_text.h"
#include "format/docx_numbering.h"
#include "format/note_numbering.h"
#include "format/package_parts.h"
#include "format/xml_reader.h"
#include "format/zip_archive.h"
#include "text/utf8_decoding.h"

namespace brlform {

namespace {

// Elements and attributes are matched by namespace URI, not by prefix, so whatever prefixes a
// writer declares are recognised.
constexpr std::string_view kOfficeNs =
    "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view kTextNs =
    "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view kTableNs =
    "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr std::string_view kStyleNs =
    "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
constexpr std::string_view kDrawNs =
    "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0";
constexpr std::string_view kXmlNs = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kFoNs =
    "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0";
// Both a package's mimetype entry and a flat document's office:mimetype attribute must equal this
// exactly.
constexpr std::string_view kTextMimeType =
    "application/vnd.oasis.opendocument.text";

// Levels are 1-based: arrays of kMaxLevel + 1 leave slot 0 unused, and deeper nesting stays at
// this level.
constexpr int kMaxLevel = 10;
// A run of blanks as one element can be of any length the document states;
// more than a line holds serves no reader.
constexpr std::int64_t kMaxBlankRun = 1024;

// An absent attribute reads as an empty view, so callers test for emptiness; an attribute present
// with no value looks the same.
std::string_view Attr(const XmlAttributes& a, std::string_view ns,
                      std::string_view local) {
  const std::string_view* value = a.Find(ns, local);
  return value ? *value : std::string_view();
}

// Office elements whose content is no part of the body's text: annotations,
// forms, macros, embedded data, document properties, page styles (headers
// and footers).
constexpr std::array<std::string_view, 8> kOfficeLeftOut = {
    "annotation",  "annotation-end", "forms",    "scripts",
    "binary-data", "meta",           "settings", "master-styles",
};
// Text elements left out: tracked deletions (the record of changes),
// conditional hidden text, declarations, phonetic guides, and the list
// labels some writers store (text:number), computed here instead.
constexpr std::array<std::string_view, 8> kTextLeftOut = {
    "number",
    "tracked-changes",
    "hidden-text",
    "sequence-decls",
    "variable-decls",
    "user-field-decls",
    "dde-connection-decls",
    "ruby-text",
};

// How one level of a list or outline style is labelled; with the defaults the label is empty and
// no separator is added.
struct LevelStyle {
  DocxNumbering::Kind kind = DocxNumbering::Kind::kNone;
  NoteNumberFormat format = NoteNumberFormat::kArabic;
  std::u16string prefix, suffix, bullet;
  int display_levels = 1;
  std::int64_t start = 1;
  char16_t separator = u'\t';  // 0 for nothing
};
using ListStyle = std::array<LevelStyle, kMaxLevel + 1>;  // by level, 1-based

// The counters of one list, shared by every text:list that continues it; a level not started takes
// its style's start on the next item.
struct ListInstance {
  std::array<std::int64_t, kMaxLevel + 1> value{};
  std::array<bool, kMaxLevel + 1> started{};
};

// One open text:list. item_labeled is false only until the first paragraph of the current item
// takes the label, so later paragraphs of the item get none, and a list-header never does.
struct ListFrame {
  ListInstance* list;
  int level;
  std::string style;
  bool item_labeled = true;
  std::optional<std::int64_t> item_start;
};

// A note's body is collected into its own text while out_ is diverted; saved_out restores the
// output when the body ends.
struct NoteFrame {
  DocumentText text;
  std::u16string mark;
  DocumentText* saved_out = nullptr;
};

std::u16string Utf16(std::string_view utf8) {
  std::u16string text;
  DecodeUtf8(utf8, text);
  return text;
}

// Only "a", "A", "i" and "I" are told apart; every other value gives Arabic.
NoteNumberFormat FormatOf(std::string_view format) {
  if (format == "a")
    return NoteNumberFormat::kLowerAlpha;
  if (format == "A")
    return NoteNumberFormat::kUpperAlpha;
  if (format == "i")
    return NoteNumberFormat::kLowerRoman;
  if (format == "I")
    return NoteNumberFormat::kUpperRoman;
  return NoteNumberFormat::kArabic;
}

// Turns the XML events of one ODF document into paragraphs of DocumentText. A subtree is skipped
// by remembering its start depth, output can be diverted into a note buffer, and notes wait until
// the enclosing paragraph or top-level table row ends.
class OdtHandler : public XmlHandler {
 public:
  explicit OdtHandler(DocumentText& out) : out_(&out) {}

  void StartElement(std::string_view ns, std::string_view local,
                    const XmlAttributes& a) override {
    // Depth and text_parents_ grow even inside a skipped subtree so that EndElement's pops stay
    // paired with these pushes.
    ++depth_;
    text_parents_.push_back(false);
    if (skip_depth_ >= 0) {
      return;
    }
    bool skip = false;
    if (ns == kTextNs) {
      // Character data is written only when its innermost element is of the text namespace; see
      // Text.
      text_parents_.back() = true;
      skip = StartText(local, a);
    } else if (ns == kOfficeNs) {
      if (std::find(kOfficeLeftOut.begin(), kOfficeLeftOut.end(), local) !=
          kOfficeLeftOut.end()) {
        skip = true;
      } else if (local == "text") {
        // body_depth_ separates the body from style parts, whose paragraphs are skipped while
        // their list styles are still read.
        ++body_depth_;
      }
    } else if (ns == kTableNs) {
      skip = StartTable(local);
    } else if (ns == kStyleNs) {
      StartStyle(local, a);
    } else if (ns == kDrawNs && local == "text-box" && body_depth_ > 0) {
      // A text box in the body starts on a line of its own and ends its paragraph when it closes.
      ++box_depth_;
      if (!out_->AtLineStart())
        out_->EndParagraph();
    }
    if (skip) {
      skip_depth_ = depth_;
    }
  }

  void EndElement(std::string_view ns, std::string_view local) override {
    text_parents_.pop_back();
    // Inside a skipped subtree only the end of the element that began the skip clears skip_depth_;
    // nothing else is processed.
    if (skip_depth_ >= 0) {
      if (depth_ == skip_depth_)
        skip_depth_ = -1;
      --depth_;
      return;
    }
    if (ns == kTextNs) {
      EndText(local);
    } else if (ns == kOfficeNs && local == "text") {
      --body_depth_;
    } else if (ns == kTableNs) {
      EndTable(local);
    } else if (ns == kDrawNs && local == "text-box" && body_depth_ > 0) {
      --box_depth_;
      out_->EndParagraph();
    }
    --depth_;
  }

  void Text(std::string_view utf8) override {
    // Character data outside any open paragraph, such as blanks between elements, is dropped.
    if (skip_depth_ >= 0 || paragraphs_.empty() || text_parents_.empty() ||
        !text_parents_.back()) {
      return;
    }
    out_->AppendCollapsedUtf8(utf8);
    // Citation text is written to the main text as it stands and also kept as the note's mark.
    if (in_citation_ && !notes_.empty()) {
      notes_.back()->mark += Utf16(utf8);
    }
  }

 private:
  struct Paragraph {
    DocumentText::Mark start;
    bool hidden = false;
  };

  bool InBody() const { return body_depth_ > 0; }

  bool StartText(std::string_view local, const XmlAttributes& a) {
    if (std::find(kTextLeftOut.begin(), kTextLeftOut.end(), local) !=
            kTextLeftOut.end() ||
        local.ends_with("-source")) {
      // Returning true makes the caller skip the whole subtree; every element whose local name
      // ends in "-source" is skipped this way.
      return true;
    }
    if (local.starts_with("list-level-style-") || local == "list-style" ||
        local == "outline-style" || local == "outline-level-style") {
      StartListStyle(local, a);
      return false;
    }
    // Outside the body, paragraphs (of headers, footers and the like) are skipped whole; the list
    // styles above are still read.
    if (!InBody()) {
      return local == "p" || local == "h";
    }
    if (local == "p" || local == "h") {
      StartParagraph(local == "h" ? &a : nullptr);
    } else if (local == "s") {
      // The count defaults to 1 and is clamped: c="5" gives five blanks, c="100000" gives
      // kMaxBlankRun.
      const std::int64_t count = DocxNumber(Attr(a, kTextNs, "c"), 1);
      for (std::int64_t i = 0;
           i < std::clamp<std::int64_t>(count, 0, kMaxBlankRun); ++i) {
        out_->Append(u' ');
      }
    } else if (local == "tab") {
      out_->Append(u'\t');
    } else if (local == "line-break") {
      out_->Append(u'\n');
    } else if (local == "section") {
      return Attr(a, kTextNs, "display") == "none";
    } else if (local == "hidden-paragraph") {
      // An absent is-hidden counts as hidden; the paragraph is cut back when it ends.
      if (!paragraphs_.empty() && Attr(a, kTextNs, "is-hidden") != "false") {
        paragraphs_.back().hidden = true;
      }
    } else if (local == "list") {
      StartList(a);
    } else if (local == "list-item" || local == "list-header") {
      if (!lists_.empty()) {
        ListFrame& frame = lists_.back();
        frame.item_labeled = local == "list-header";
        const std::string_view start = Attr(a, kTextNs, "start-value");
        frame.item_start.reset();
        // A start-value sets this item's number; items without one count on.
        if (!start.empty())
          frame.item_start = DocxNumber(start, 1);
      }
    } else if (local == "note") {
      notes_.push_back(std::make_unique<NoteFrame>());
    } else if (local == "note-citation") {
      in_citation_ = true;
    } else if (local == "note-body" && !notes_.empty()) {
      // From here the note body's text goes into the note's buffer, not into the enclosing
      // paragraph.
      notes_.back()->saved_out = out_;
      out_ = &notes_.back()->text;
    }
    return false;
  }

  void EndText(std::string_view local) {
    // Style pointers are cleared before the body test because list and outline styles lie outside
    // office:text.
    if (local == "list-style" || local == "outline-style") {
      list_style_ = nullptr;
    } else if (local.starts_with("list-level-style-") ||
               local == "outline-level-style") {
      level_style_ = nullptr;
    }
    if (!InBody()) {
      return;
    }
    if (local == "p" || local == "h") {
      EndParagraph();
    } else if (local == "list") {
      if (!lists_.empty())
        lists_.pop_back();
    } else if (local == "note-citation") {
      in_citation_ = false;
    } else if (local == "note-body" && !notes_.empty()) {
      out_ = notes_.back()->saved_out;
    } else if (local == "note" && !notes_.empty()) {
      NoteFrame& note = *notes_.back();
      // The note becomes paragraphs led by its mark and waits for EmitNotes, so it follows the
      // paragraph or row that cites it.
      pending_notes_.push_back(NoteParagraphs(note.text.Take(), note.mark));
      notes_.pop_back();
    }
  }

  // `heading`: the attributes of a heading, which outline numbering may
  // label.
  void StartParagraph(const XmlAttributes* heading) {
    // A paragraph inside another (in a frame or shape) starts a line.
    if (!paragraphs_.empty() && !out_->AtLineStart()) {
      out_->EndParagraph();
    }
    // The position is taken so that a hidden paragraph can be cut back to it.
    paragraphs_.push_back({out_->Position()});
    out_->Flush();
    // Only a paragraph whose parent is the list item is labelled, and only the first such one.
    if (!lists_.empty() && ParentIsListItem()) {
      if (!lists_.back().item_labeled) {
        lists_.back().item_labeled = true;
        out_->Append(Label(lists_.back()));
      }
    } else if (heading != nullptr &&
               Attr(*heading, kTextNs, "is-list-header") != "true") {
      // Headings are numbered by the document's outline style.
      const std::int64_t level =
          DocxNumber(Attr(*heading, kTextNs, "outline-level"), 1);
      // A level outside 1 to kMaxLevel gets no label and leaves the outline counters unchanged;
      // with no outline style the label is empty.
      const std::string_view start = Attr(*heading, kTextNs, "start-value");
      if (level >= 1 && level <= kMaxLevel) {
        out_->Append(LabelOf(
            outline_style_, outline_, static_cast<int>(level),
            start.empty() ? std::nullopt
                          : std::optional<std::int64_t>(DocxNumber(start, 1))));
      }
    }
  }

  void EndParagraph() {
    if (paragraphs_.empty())
      return;
    const Paragraph paragraph = paragraphs_.back();
    paragraphs_.pop_back();
    if (paragraph.hidden) {
      // Truncating drops the paragraph's text together with everything nested in it.
      out_->Truncate(paragraph.start);
    } else {
      out_->EndParagraph();
    }
    // Notes are emitted only when the outermost paragraph ends outside tables, text boxes and
    // notes; inside a table they wait for the end of a top-level row.
    if (paragraphs_.empty() && table_depth_ == 0 && box_depth_ == 0 &&
        notes_.empty()) {
      EmitNotes();
    }
  }

  bool ParentIsListItem() const { return parent_is_item_; }

  void StartList(const XmlAttributes& a) {
    const std::string_view style = Attr(a, kTextNs, "style-name");
    ListFrame frame{nullptr, 1, std::string(style), true, std::nullopt};
    if (!lists_.empty()) {
      // A nested list shares the outer list's counters one level deeper, capped at kMaxLevel, and
      // takes the outer style when it names none.
      frame.list = lists_.back().list;
      frame.level = std::min(lists_.back().level + 1, kMaxLevel);
      if (style.empty())
        frame.style = lists_.back().style;
    } else {
      const std::string_view continued = Attr(a, kTextNs, "continue-list");
      auto by_id = ids_.find(std::string(continued));
      auto by_style = last_by_style_.find(frame.style);
      // A top-level list continues the list with the given xml:id first, then the last list of the
      // same style when continue-numbering is true, else starts new counters.
      if (!continued.empty() && by_id != ids_.end()) {
        frame.list = by_id->second;
      } else if (Attr(a, kTextNs, "continue-numbering") == "true" &&
                 by_style != last_by_style_.end()) {
        frame.list = by_style->second;
      } else {
        frame.list = &instances_.emplace_back();
      }
      // Recorded in every case, so a later continue-numbering list follows the most recent list of
      // this style.
      last_by_style_[frame.style] = frame.list;
    }
    const std::string_view id = Attr(a, kXmlNs, "id");
    // Nested lists register their xml:id too, pointing at the shared counters.
    if (!id.empty())
      ids_[std::string(id)] = frame.list;
    lists_.push_back(std::move(frame));
  }

  std::u16string Label(const ListFrame& frame) {
    auto style_it = list_styles_.find(frame.style);
    // An unknown style gives no label, and the item is not counted.
    if (style_it == list_styles_.end()) {
      return {};
    }
    return LabelOf(style_it->second, *frame.list, frame.level,
                   frame.item_start);
  }

  // Counts the next item of `list` at `level` and answers its label.
  static std::u16string LabelOf(const ListStyle& style, ListInstance& list,
                                int level,
                                std::optional<std::int64_t> item_start) {
    const auto at = static_cast<size_t>(level);
    const LevelStyle& shown = style[at];
    if (item_start) {
      list.value[at] = *item_start;
    } else if (list.started[at]) {
      ++list.value[at];
    } else {
      // Counting: an explicit start wins, a started level counts on, a new one takes the style's
      // start.
      list.value[at] = shown.start;
    }
    list.started[at] = true;
    for (size_t deeper = at + 1; deeper <= kMaxLevel; ++deeper) {
      // Deeper levels restart: with display-levels 2, items at levels 1, 2, 2, 1, 2 show 1, 1.1,
      // 1.2, 2, 2.1.
      list.started[deeper] = false;
    }
    std::u16string label;
    if (shown.kind == DocxNumbering::Kind::kBullet) {
      label = shown.bullet;
    } else if (shown.kind == DocxNumbering::Kind::kNumber) {
      label = shown.prefix;
      const int first = std::max(1, level - shown.display_levels + 1);
      for (int l = first; l <= level; ++l) {
        const auto slot = static_cast<size_t>(l);
        // A higher level not yet started shows its style's start value.
        const std::int64_t value =
            list.started[slot] ? list.value[slot] : style[slot].start;
        if (l > first)
          label.push_back(u'.');
        // Each shown level uses the format of its own level, but prefix and suffix come from the
        // deepest one.
        label += FormatNoteNumber(value, style[slot].format);
      }
      label += shown.suffix;
    } else {
      label = shown.prefix + shown.suffix;
    }
    // The separator is added only after a non-empty label, a tab unless the style says otherwise.
    if (!label.empty() && shown.separator != 0) {
      label.push_back(shown.separator);
    }
    return label;
  }

  void StartListStyle(std::string_view local, const XmlAttributes& a) {
    if (local == "list-style") {
      // Map nodes stay put, so list_style_ stays valid while other styles are added.
      list_style_ = &list_styles_[std::string(Attr(a, kStyleNs, "name"))];
      return;
    }
    if (local == "outline-style") {
      list_style_ = &outline_style_;
      return;
    }
    const std::int64_t level = DocxNumber(Attr(a, kTextNs, "level"), 0);
    // A level style outside a list or outline style, or with a level outside 1 to kMaxLevel, is
    // not read.
    if (list_style_ == nullptr || level < 1 || level > kMaxLevel) {
      return;
    }
    LevelStyle& style = (*list_style_)[static_cast<size_t>(level)];
    // A level defined again starts from the defaults, so it replaces the earlier definition rather
    // than merging with it.
    style = LevelStyle();
    level_style_ = &style;
    if (local == "list-level-style-number" || local == "outline-level-style") {
      const std::string_view format = Attr(a, kStyleNs, "num-format");
      // An empty num-format means no number, but prefix and suffix are still shown.
      style.kind = format.empty() ? DocxNumbering::Kind::kNone
                                  : DocxNumbering::Kind::kNumber;
      style.format = FormatOf(format);
      style.prefix = Utf16(Attr(a, kStyleNs, "num-prefix"));
      style.suffix = Utf16(Attr(a, kStyleNs, "num-suffix"));
      style.display_levels = static_cast<int>(std::clamp<std::int64_t>(
          DocxNumber(Attr(a, kTextNs, "display-levels"), 1), 1, kMaxLevel));
      style.start = DocxNumber(Attr(a, kTextNs, "start-value"), 1);
    } else if (local == "list-level-style-bullet") {
      style.kind = DocxNumbering::Kind::kBullet;
      style.bullet = Utf16(Attr(a, kTextNs, "bullet-char"));
      for (char16_t& c : style.bullet) {
        c = MapSymbolFontChar(SymbolFont::kOpenSymbol, c);
      }
    } else if (local == "list-level-style-image") {
      style.kind = DocxNumbering::Kind::kBullet;
      // An image cannot be shown as text, so a fixed bullet character stands for it.
      style.bullet.assign(1, u'\u2022');
    }
  }

  void StartStyle(std::string_view local, const XmlAttributes& a) {
    if (local == "list-level-label-alignment" && level_style_ != nullptr) {
      const std::string_view followed = Attr(a, kTextNs, "label-followed-by");
      // Only "space" and "nothing" change the separator; every other value keeps the tab.
      if (followed == "space")
        level_style_->separator = u' ';
      if (followed == "nothing")
        level_style_->separator = 0;
    } else if (local == "text-properties" && level_style_ != nullptr &&
               level_style_->kind == DocxNumbering::Kind::kBullet) {
      // A bullet in a symbol font (Word's ODF export writes Symbol's
      // private-use signs) becomes the sign it shows.
      std::string_view font = Attr(a, kStyleNs, "font-name");
      // style:font-name is used first, fo:font-family only when it is absent.
      if (font.empty())
        font = Attr(a, kFoNs, "font-family");
      const SymbolFont symbol = DocxSymbolFont(font);
      if (symbol != SymbolFont::kNone) {
        for (char16_t& c : level_style_->bullet) {
          c = MapSymbolFontChar(symbol, c);
        }
      }
    }
  }

  bool StartTable(std::string_view local) {
    if (!InBody()) {
      return false;
    }
    if (local == "table") {
      ++table_depth_;
    } else if (local == "table-row" || local == "table-cell") {
      // Rows and cells each start on fresh output so cell text does not run into the previous
      // cell.
      out_->Flush();
    } else if (local == "covered-table-cell" || local == "table-column" ||
               local == "table-columns") {
      return true;  // a spanned cell shows once
    }
    return false;
  }

  void EndTable(std::string_view local) {
    if (!InBody()) {
      return;
    }
    if (local == "table") {
      --table_depth_;
    } else if (local == "table-cell") {
      out_->EndCell();
    } else if (local == "table-row") {
      out_->EndRow();
      // Notes cited in a top-level row follow that row, unless a text box, note or paragraph is
      // still open.
      if (table_depth_ == 1 && box_depth_ == 0 && notes_.empty() &&
          paragraphs_.empty()) {
        EmitNotes();
      }
    }
  }

  void EmitNotes() {
    // Each pending note becomes a paragraph of its own, in the order the notes ended.
    for (const std::u16string& note : pending_notes_) {
      out_->Flush();
      out_->Append(note);
      out_->EndParagraph();
    }
    pending_notes_.clear();
  }

 public:
  // The element just started is a text:list-item (its paragraphs get the
  // label); kept by the caller of StartParagraph.
  bool parent_is_item_ = false;

 private:
  // Points at the document text, or at the buffer of the note body being read.
  DocumentText* out_;
  int depth_ = 0;
  int skip_depth_ = -1;
  int body_depth_ = 0;
  int table_depth_ = 0;
  int box_depth_ = 0;
  bool in_citation_ = false;
  std::vector<char> text_parents_;  // per open element: of the text namespace
  std::vector<Paragraph> paragraphs_;
  std::vector<ListFrame> lists_;
  std::vector<std::unique_ptr<NoteFrame>> notes_;
  std::vector<std::u16string> pending_notes_;
  // std::less<> allows lookups by string_view without building a string.
  std::map<std::string, ListStyle, std::less<>> list_styles_;
  ListStyle* list_style_ = nullptr;
  ListStyle outline_style_;  // numbers of headings, none by default
  ListInstance outline_;
  LevelStyle* level_style_ = nullptr;
  // A deque keeps element addresses when lists are added, so pointers in frames, ids_ and
  // last_by_style_ stay valid.
  std::deque<ListInstance> instances_;
  std::map<std::string, ListInstance*> ids_;
  std::map<std::string, ListInstance*> last_by_style_;
};

// Tells the handler whether an element's parent is a text:list-item.
class ItemTracker : public XmlHandler {
 public:
  explicit ItemTracker(OdtHandler& handler) : handler_(handler) {}
  void StartElement(std::string_view ns, std::string_view local,
                    const XmlAttributes& a) override {
    // Computed from the stack before this element is pushed, so it describes the element's parent:
    // a p directly in a list-item gets true, one inside a section in that item false.
    handler_.parent_is_item_ = !items_.empty() && items_.back();
    handler_.StartElement(ns, local, a);
    items_.push_back(ns == kTextNs &&
                     (local == "list-item" || local == "list-header"));
  }
  void EndElement(std::string_view ns, std::string_view local) override {
    items_.pop_back();
    handler_.EndElement(ns, local);
  }
  void Text(std::string_view utf8) override { handler_.Text(utf8); }

 private:
  OdtHandler& handler_;
  std::vector<char> items_;
};

// Looks at the root element only.
class RootProbe : public XmlHandler {
 public:
  // Must be set before feeding; Stop after the root element keeps the rest of the document from
  // being parsed.
  XmlReader* reader = nullptr;
  bool flat_odt = false;
  void StartElement(std::string_view ns, std::string_view local,
                    const XmlAttributes& a) override {
    flat_odt = ns == kOfficeNs && local == "document" &&
               Attr(a, kOfficeNs, "mimetype") == kTextMimeType;
    reader->Stop();
  }
  void EndElement(std::string_view, std::string_view) override {}
  void Text(std::string_view) override {}
};

void FeedInPieces(XmlReader& reader, std::string_view data) {
  constexpr size_t kPiece = 1 << 16;
  // Feeding stops once the reader is stopped; Finish is called either way.
  for (size_t at = 0; at < data.size() && !reader.stopped(); at += kPiece) {
    reader.Feed(data.substr(at, kPiece));
  }
  reader.Finish();
}

}  // namespace

bool IsOdtPackage(ZipArchive& zip) {
  // The mimetype must be the first entry and at most 256 bytes, so a large entry is never read
  // just to be compared.
  if (zip.entries().empty() || zip.entries()[0].name != "mimetype" ||
      zip.entries()[0].size > 256) {
    return false;
  }
  return zip.Read(zip.entries()[0]) == kTextMimeType;
}

bool IsFlatOdt(std::string_view data) {
  RootProbe probe;
  XmlReader reader(probe);
  probe.reader = &reader;
  try {
    FeedInPieces(reader, data);
  } catch (const EXmlError&) {
    return false;
  }
  return probe.flat_odt;
}

std::u16string ReadOdtText(ZipArchive& zip) {
  DocumentText text;
  OdtHandler handler(text);
  ItemTracker tracker(handler);
  // styles.xml is read first with the same handler, so list and outline styles it defines apply to
  // content.xml; a package without it still loads.
  if (const ZipEntry* styles = FindPart(zip, "styles.xml")) {
    ReadXmlPart(zip, *styles, tracker);
  }
  const ZipEntry* content = FindPart(zip, "content.xml");
  if (content == nullptr) {
    throw EZipError("the package has no content.xml");
  }
  // The text has about as many units as its XML has bytes, or fewer.
  text.Reserve(static_cast<size_t>(content->size));
  ReadXmlPart(zip, *content, tracker);
  return text.Take();
}

std::u16string ReadFlatOdtText(std::string_view data) {
  DocumentText text;
  // A flat document holds styles and body in one XML, so one pass reads both.
  text.Reserve(data.size());
  OdtHandler handler(text);
  ItemTracker tracker(handler);
  XmlReader reader(tracker);
  FeedInPieces(reader, data);
  return text.Take();
}

}  // namespace brlform
