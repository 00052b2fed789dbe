// Walks the WordprocessingML of a DOCX part and keeps what a reader sees:
// runs of text, tabs and breaks, list labels, field results, text boxes,
// tracked insertions and notes; leaves out hidden and deleted text, field
// codes and properties.
#include "documents/docx/docx_body.h"

#include <algorithm>
#include <array>
#include <deque>

#include "documents/docx/docx_names.h"
#include "text/byte_scan.h"
#include "text/utf8_decoding.h"

namespace brlform {

namespace {

// Subtrees that never show: deletions, moved-from text, field codes,
// recorded formatting changes, section and content-control properties,
// form-field data.
constexpr std::array<std::string_view, 16> kLeftOut = {
    "del",          "moveFrom",    "instrText",   "delText",
    "delInstrText", "pPrChange",   "rPrChange",   "sectPr",
    "sdtPr",        "ffData",      "customXmlPr", "smartTagPr",
    "fldData",      "tblPrChange", "trPrChange",  "tcPrChange",
};

// Namespaces of the choices in mc:AlternateContent whose text this reader
// finds: shapes, groups and canvases holding text boxes, Word's additions.
constexpr std::array<std::string_view, 7> kUnderstood = {
    "http://schemas.microsoft.com/office/word/2010/wordprocessingShape",
    "http://schemas.microsoft.com/office/word/2010/wordprocessingGroup",
    "http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas",
    "http://schemas.microsoft.com/office/word/2010/wordml",
    "http://schemas.microsoft.com/office/word/2012/wordml",
    "http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing",
    "http://schemas.microsoft.com/office/drawing/2010/main",
};

// Linear search over a short fixed list; used for the left-out element names and the understood
// namespaces.
bool Contains(const auto& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// Reads at most the first four hex digits of a w:sym char value, so "F04A" gives U+F04A and "20"
// gives U+0020; any other character, an empty string included, gives 0, which the caller takes as
// no symbol at all.
char16_t HexChar(std::string_view hex) {
  unsigned value = 0;
  for (char c : hex.substr(0, 4)) {
    value <<= 4;
    if (c >= '0' && c <= '9')
      value |= static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f')
      value |= static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      value |= static_cast<unsigned>(c - 'A' + 10);
    else
      return 0;
  }
  // Four hex digits fit in 16 bits, so the cast loses nothing.
  return static_cast<char16_t>(value);
}

// Reads the number format and starting number of footnotes and endnotes into a NoteNumbering; it
// is also used for the body's own section properties.
class SettingsHandler : public XmlHandler {
 public:
  explicit SettingsHandler(NoteNumbering& notes) : notes_(notes) {}
  void StartElement(std::string_view ns, std::string_view local,
                    const XmlAttributes& a) override {
    if (!IsWordNs(ns))
      return;
    // Settings that follow apply to footnotes or endnotes by kind_, and only while in_ holds, up
    // to the matching end element.
    if (local == "footnotePr") {
      kind_ = NoteKind::kFootnote;
      in_ = true;
      return;
    }
    if (local == "endnotePr") {
      kind_ = NoteKind::kEndnote;
      in_ = true;
      return;
    }
    // Only elements with a w:val inside footnotePr or endnotePr count; others are passed by.
    const std::string_view* val = WordAttr(a, "val");
    if (!in_ || val == nullptr)
      return;
    // Any label kind other than kNumber falls back to Arabic numbers, since a note mark needs a
    // number format.
    if (local == "numFmt") {
      ListLabelKind kind;
      NumberFormat format;
      DocxNumberFormat(*val, WordAttr(a, "format"), kind, format);
      notes_.SetFormat(kind_, kind == ListLabelKind::kNumber
                                  ? format
                                  : NumberFormat::kArabic);
    } else if (local == "numStart") {
      notes_.SetStart(kind_, DecimalValue(*val, 1));
    }
  }
  void EndElement(std::string_view ns, std::string_view local) override {
    if (IsWordNs(ns) && (local == "footnotePr" || local == "endnotePr")) {
      in_ = false;
    }
  }
  // Settings hold no text that is read.
  void Text(std::string_view) override {}

 private:
  NoteNumbering& notes_;
  NoteKind kind_ = NoteKind::kFootnote;
  bool in_ = false;
};

}  // namespace

std::unique_ptr<XmlHandler> DocxSettingsHandler(DocxContext& context) {
  return std::make_unique<SettingsHandler>(context.notes);
}

// The placeholders of the document part's marks: a reference whose note
// follows, a reference without a note, the mark of a note's paragraph;
// footnotes and endnotes each.
namespace {

// Six placeholders follow kNoteMarkPlaceholder, up to kLastPlaceholder: three roles, each for
// footnotes and endnotes.
constexpr char16_t kFirstMark = kNoteMarkPlaceholder + 1;

// Role 0 is a reference whose note was found, role 1 a reference without one, role 2 the mark in a
// note's paragraph; for example, role 2 for an endnote gives kFirstMark + 4 + 1, which is
// kLastPlaceholder.
char16_t MarkPlaceholder(int role, NoteKind kind) {
  return static_cast<char16_t>(kFirstMark + 2 * role + static_cast<int>(kind));
}

}  // namespace

// Puts numbers in for the placeholders in document order. The returned view is either `text`
// itself or `out`, so it lasts only until `out` changes.
std::u16string_view NoteMarks::Put(std::u16string_view text,
                                   std::u16string& out) {
  // Most pieces hold none.
  if (!AnyUnitBetween16(text.data(), text.data() + text.size(), kFirstMark,
                        kLastPlaceholder)) {
    return text;
  }
  out.clear();
  size_t at = 0;
  while (at < text.size()) {
    size_t next = at;
    while (next < text.size() &&
           (text[next] < kFirstMark || text[next] > kLastPlaceholder)) {
      ++next;
    }
    out.append(text.substr(at, next - at));
    // No placeholder is left in the rest, so the piece is done.
    if (next == text.size()) {
      break;
    }
    const char16_t unit = text[next];
    at = next + 1;
    // Records that some mark was put, for whoever reads put_any_.
    put_any_ = true;
    const int index = unit - kFirstMark;
    const auto kind = static_cast<NoteKind>(index % 2);
    auto& queue = waiting_[static_cast<size_t>(index % 2)];
    // A note paragraph's mark takes the mark its reference got; notes are written after their
    // references in the same order, so the oldest queued mark is the right one. With the queue
    // empty, the mark is dropped.
    if (index / 2 == 2) {
      if (!queue.empty()) {
        out += queue.front();
        queue.pop_front();
      }
      continue;
    }
    // Each counted reference takes the next number of its kind, whether or not its note was found.
    const std::u16string mark = notes_.Next(kind);
    out += mark;
    // Only a reference whose note follows leaves its mark for that note's paragraph.
    if (index / 2 == 0)
      queue.push_back(mark);
  }
  return out;
}

// depth_ counts every element. A non-negative skip_depth_ means a left-out subtree is open, and
// nothing inside it is looked at until its own end.
void DocxBodyHandler::StartElement(std::string_view ns, std::string_view local,
                                   const XmlAttributes& attributes) {
  ++depth_;
  if (skip_depth_ >= 0) {
    return;
  }
  if (section_depth_ >= 0) {
    section_->StartElement(ns, local, attributes);
    return;
  }
  bool skip = false;
  if (IsWordNs(ns)) {
    // StartWord answers true for an element whose whole subtree is left out.
    skip = StartWord(local, attributes);
  } else if (ns == kMarkupCompatibilityNs) {
    StartCompatibility(local, attributes);
    // StartCompatibility sets skip_depth_ itself when a branch is passed by, so it returns before
    // the check below.
    return;
  } else if (IsMathNs(ns) && local == "t") {
    // Text of math runs is kept like w:t text.
    capture_text_ = true;
  }
  if (skip) {
    skip_depth_ = depth_;
  }
}

void DocxBodyHandler::EndElement(std::string_view ns, std::string_view local) {
  if (skip_depth_ >= 0) {
    if (depth_ == skip_depth_) {
      skip_depth_ = -1;
    }
    --depth_;
    return;
  }
  if (section_depth_ >= 0) {
    // The sectPr element's own start and end are never passed to section_, only what lies inside
    // it.
    if (depth_ == section_depth_) {
      section_depth_ = -1;
    } else {
      section_->EndElement(ns, local);
    }
    --depth_;
    return;
  }
  if (IsWordNs(ns)) {
    EndWord(local);
  } else if (ns == kMarkupCompatibilityNs && local == "AlternateContent") {
    // Guarded because an AlternateContent inside a skipped subtree never pushed an entry.
    if (!alternates_chosen_.empty())
      alternates_chosen_.pop_back();
  } else if (IsMathNs(ns) && local == "t") {
    capture_text_ = false;
  }
  --depth_;
}

// Text is kept only inside w:t or m:t, and only while Visible() holds. In a symbol font, each
// UTF-16 unit is mapped on its own.
void DocxBodyHandler::Text(std::string_view utf8) {
  if (!capture_text_ || !Visible()) {
    return;
  }
  if (run_font_ == SymbolFont::kNone || run_font_ == SymbolFont::kOther) {
    out_->AppendUtf8(utf8);
    return;
  }
  std::u16string text;
  DecodeUtf8(utf8, text);
  for (char16_t c : text) {
    out_->Append(MapSymbolFontChar(run_font_, c));
  }
}

// Inside pPr, tracked property changes and a paragraph's own section properties are passed by, and
// everything else goes to StartParagraphProperty.
bool DocxBodyHandler::StartWord(std::string_view local,
                                const XmlAttributes& a) {
  if (ppr_depth_ >= 0) {
    if (local == "pPrChange" || local == "rPrChange" || local == "sectPr") {
      return true;
    }
    StartParagraphProperty(local, a);
    return false;
  }
  // Only a sectPr outside every paragraph, in the document part, is read here; one inside pPr is
  // left out above.
  if (local == "sectPr" && part_ == Part::kDocument && paragraphs_.empty()) {
    // The body's own section properties: the note numbers of the document.
    section_depth_ = depth_;
    // One settings handler is made and kept for any later sectPr.
    if (!section_)
      section_ = DocxSettingsHandler(context_);
    return false;
  }
  if (Contains(kLeftOut, local)) {
    return true;
  }
  // Inside a run's rPr the settings are only recorded; they take effect when rPr ends, in EndWord,
  // where their order of precedence is applied.
  if (run_rpr_depth_ >= 0) {
    if (local == "vanish") {
      run_vanish_ = DocxOnOff(WordAttr(a, "val")) ? 1 : 0;
    } else if (local == "rStyle") {
      const std::string_view* style = WordAttr(a, "val");
      // -1, as with run_vanish_, means the run sets nothing.
      run_style_vanish_ = style ? context_.numbering.StyleHidden(*style) : -1;
    } else if (local == "rFonts") {
      const std::string_view* font = WordAttr(a, "ascii");
      run_font_ = font ? SymbolFontNamed(*font) : SymbolFont::kNone;
    }
    return false;
  }
  if (local == "p") {
    // A stack, since text boxes open paragraphs inside paragraphs. Flush writes the tab or line
    // end still waiting from the content before.
    paragraphs_.emplace_back();
    out_->Flush();
  } else if (local == "pPr") {
    if (!paragraphs_.empty())
      ppr_depth_ = depth_;
  } else if (local == "r") {
    // Each run starts with no settings of its own and is hidden when its paragraph's style hides
    // text; its rPr may change that.
    runs_hidden_.push_back(false);
    run_font_ = SymbolFont::kNone;
    run_vanish_ = -1;
    run_style_vanish_ = -1;
    SetRunHidden(!paragraphs_.empty() && paragraphs_.back().style_hidden);
  } else if (local == "rPr") {
    if (!runs_hidden_.empty())
      run_rpr_depth_ = depth_;
  } else if (local == "tbl") {
    ++table_depth_;
  } else if (local == "tr" || local == "tc") {
    out_->Flush();
  } else if (local == "txbxContent") {
    ++box_depth_;
    // A text box's text starts on a line of its own.
    if (!out_->AtLineStart())
      out_->EndParagraph();
  } else if (local == "footnote" || local == "endnote") {
    // Note elements are read only in the notes parts; in the document part they are passed by.
    if (part_ != Part::kDocument) {
      const std::string_view* type = WordAttr(a, "type");
      if (type != nullptr && *type != "normal") {
        return true;  // the separator lines between text and notes
      }
      StartNote(a);
    }
  } else if (local == "fldChar") {
    Field(a);
  } else if (Visible()) {
    StartRunContent(local, a);
  }
  return false;
}

// alternates_chosen_ holds one entry per open AlternateContent. The entry turns true once a branch
// is taken, and every later branch is skipped through skip_depth_, so a Fallback is read only when
// no Choice was taken.
void DocxBodyHandler::StartCompatibility(std::string_view local,
                                         const XmlAttributes& a) {
  // One branch of an mc:AlternateContent is read: the first choice whose
  // namespaces this reader knows, else the fallback.
  if (local == "AlternateContent") {
    alternates_chosen_.push_back(false);
    return;
  }
  if (alternates_chosen_.empty() ||
      (local != "Choice" && local != "Fallback")) {
    return;
  }
  if (alternates_chosen_.back() ||
      (local == "Choice" && !ChoiceUnderstood(PlainAttr(a, "Requires")))) {
    skip_depth_ = depth_;
    return;
  }
  alternates_chosen_.back() = true;
}

// Each blank-separated prefix in Requires is resolved through the reader, and all of them must
// name understood namespaces; an empty list passes. Empty pieces from repeated blanks are passed
// by.
bool DocxBodyHandler::ChoiceUnderstood(std::string_view prefixes) const {
  size_t at = 0;
  while (at < prefixes.size()) {
    const size_t end = std::min(prefixes.find(' ', at), prefixes.size());
    if (end > at && !Contains(kUnderstood, reader_->NamespaceOf(prefixes.substr(
                                               at, end - at)))) {
      return false;
    }
    at = end + 1;
  }
  return true;
}

void DocxBodyHandler::StartParagraphProperty(std::string_view local,
                                             const XmlAttributes& a) {
  Paragraph& paragraph = paragraphs_.back();
  const std::string_view* val = WordAttr(a, "val");
  // in_ppr_rpr_ marks the paragraph mark's run properties and lasts until that rPr ends in
  // EndWord.
  if (local == "rPr") {
    in_ppr_rpr_ = true;
  } else if (in_ppr_rpr_) {
    // A hidden or deleted paragraph mark joins the paragraph to the next.
    if (local == "vanish") {
      paragraph.mark_vanish = DocxOnOff(val) ? 1 : 0;
    } else if (local == "del" || local == "moveFrom") {
      paragraph.mark_hidden = true;
    }
  } else if (local == "pStyle" && val) {
    paragraph.style = std::string(*val);
  } else if (local == "numId" && val) {
    paragraph.num_id = static_cast<int>(DecimalValue(*val, 0));
  } else if (local == "ilvl" && val) {
    paragraph.level = static_cast<int>(DecimalValue(*val, 0));
  }
}

void DocxBodyHandler::StartRunContent(std::string_view local,
                                      const XmlAttributes& a) {
  if (local == "t") {
    capture_text_ = true;
  } else if (local == "tab" || local == "ptab") {
    out_->Append(u'\t');
  } else if (local == "br") {
    const std::string_view* type = WordAttr(a, "type");
    // A page break becomes a form feed; any other break type, or none, becomes a line end.
    out_->Append(type && *type == "page" ? u'\f' : u'\n');
  } else if (local == "cr") {
    out_->Append(u'\n');
  } else if (local == "noBreakHyphen") {
    out_->Append(u'\u2011');
  } else if (local == "sym") {
    const std::string_view* code = WordAttr(a, "char");
    const std::string_view* font = WordAttr(a, "font");
    const char16_t c = code ? HexChar(*code) : 0;
    // A character of 0 means no readable code. Placeholder values are refused so that no document
    // character is later taken for a note mark by NoteMarks::Put.
    if (c != 0 && !IsPlaceholder(c)) {
      const SymbolFont symbol =
          font ? SymbolFontNamed(*font) : SymbolFont::kNone;
      out_->Append(symbol == SymbolFont::kNone ? c
                                               : MapSymbolFontChar(symbol, c));
    }
  } else if (local == "footnoteReference" || local == "endnoteReference") {
    NoteReference(local, a);
  } else if ((local == "footnoteRef" || local == "endnoteRef") && in_note_) {
    // The mark in a note's own paragraph becomes kNoteMarkPlaceholder, which NoteParagraphs later
    // replaces.
    out_->Append(kNoteMarkPlaceholder);
  }
}

// Output goes to a new DocumentText that is kept whole. At the note's end, EndWord stores its text
// in the context under this id.
void DocxBodyHandler::StartNote(const XmlAttributes& a) {
  const std::string_view* id = WordAttr(a, "id");
  note_id_ = id ? std::string(*id) : std::string();
  note_text_ = DocumentText();
  out_ = &note_text_;
  in_note_ = true;
}

// A note is found only if its notes part was read into context_ before the document part. A
// counted reference writes a role 0 or role 1 placeholder, and a found note's paragraphs wait in
// pending_notes_ until EmitNotes writes them.
void DocxBodyHandler::NoteReference(std::string_view local,
                                    const XmlAttributes& a) {
  if (part_ != Part::kDocument) {
    return;
  }
  const bool footnote = local == "footnoteReference";
  const std::string_view* custom = WordAttr(a, "customMarkFollows");
  // A mark of the writer's own follows as text and is not counted.
  // Its number is put in when the whole document is read (PutNoteMarks).
  const NoteKind kind = footnote ? NoteKind::kFootnote : NoteKind::kEndnote;
  const bool counted = !(custom && DocxOnOff(custom));
  const auto& notes = footnote ? context_.footnotes : context_.endnotes;
  const std::string_view* id = WordAttr(a, "id");
  auto it = id ? notes.find(*id) : notes.end();
  const bool found = it != notes.end();
  if (counted) {
    // Tells later steps that the text holds marks to be put in.
    context_.placeholders = true;
    out_->Append(MarkPlaceholder(found ? 0 : 1, kind));
  }
  if (found) {
    pending_notes_.push_back(NoteParagraphs(
        it->second,
        counted ? std::u16string(1, MarkPlaceholder(2, kind)) : u""));
  }
}

// fields_in_code_ has one entry per open field, true until its separate, and code_fields_ counts
// the open fields still in their code. A field with no separate leaves its code part at its end,
// and an unmatched separate or end changes nothing.
void DocxBodyHandler::Field(const XmlAttributes& a) {
  const std::string_view* type = WordAttr(a, "fldCharType");
  if (type == nullptr) {
    return;
  }
  if (*type == "begin") {
    fields_in_code_.push_back(true);
    ++code_fields_;
  } else if (*type == "separate") {
    if (!fields_in_code_.empty() && fields_in_code_.back()) {
      fields_in_code_.back() = false;
      --code_fields_;
    }
  } else if (*type == "end" && !fields_in_code_.empty()) {
    if (fields_in_code_.back())
      --code_fields_;
    fields_in_code_.pop_back();
  }
}

void DocxBodyHandler::EndWord(std::string_view local) {
  if (ppr_depth_ >= 0) {
    // The end of pPr is when the paragraph's settings are complete: hiding is decided and any list
    // label is written before the paragraph's text.
    if (depth_ == ppr_depth_) {
      ppr_depth_ = -1;
      EndParagraphProperties();
    } else if (local == "rPr") {
      in_ppr_rpr_ = false;
    }
    return;
  }
  if (depth_ == run_rpr_depth_) {
    run_rpr_depth_ = -1;
    // The run's own setting comes first, then its character style's, then
    // its paragraph style's.
    if (run_vanish_ >= 0) {
      SetRunHidden(run_vanish_ == 1);
    } else if (run_style_vanish_ >= 0) {
      SetRunHidden(run_style_vanish_ == 1);
    }
    return;
  }
  if (local == "t") {
    capture_text_ = false;
  } else if (local == "r") {
    // Guarded for a run end whose start was never counted.
    if (!runs_hidden_.empty()) {
      if (runs_hidden_.back())
        --hidden_runs_;
      runs_hidden_.pop_back();
    }
  } else if (local == "p") {
    if (paragraphs_.empty())
      return;
    // A hidden mark writes no line end, so the next paragraph continues on the same line.
    const bool joined = paragraphs_.back().mark_hidden;
    paragraphs_.pop_back();
    if (!joined)
      out_->EndParagraph();
    // Notes are written after a paragraph outside tables and text boxes, or after a row of the
    // outermost table, so that they never split a table.
    if (table_depth_ == 0 && box_depth_ == 0)
      EmitNotes();
  } else if (local == "tc") {
    out_->EndCell();
  } else if (local == "tr") {
    out_->EndRow();
    if (table_depth_ == 1 && box_depth_ == 0)
      EmitNotes();
  } else if (local == "tbl") {
    --table_depth_;
  } else if (local == "txbxContent") {
    --box_depth_;
    out_->EndParagraph();
  } else if ((local == "footnote" || local == "endnote") && in_note_) {
    auto& notes =
        part_ == Part::kFootnotes ? context_.footnotes : context_.endnotes;
    // A repeated id replaces the earlier note's text.
    notes[note_id_] = note_text_.Take();
    in_note_ = false;
  }
}

// Keeps hidden_runs_ equal to the number of true entries in runs_hidden_.
void DocxBodyHandler::SetRunHidden(bool hidden) {
  if (runs_hidden_.empty() || runs_hidden_.back() == hidden) {
    return;
  }
  runs_hidden_.back() = hidden;
  hidden_runs_ += hidden ? 1 : -1;
}

void DocxBodyHandler::EndParagraphProperties() {
  in_ppr_rpr_ = false;
  Paragraph& paragraph = paragraphs_.back();
  // A paragraph style that hides its text hides the paragraph mark too,
  // unless the mark says otherwise.
  paragraph.style_hidden = context_.numbering.StyleHidden(paragraph.style) == 1;
  // The mark's own vanish setting wins over the style.
  if (paragraph.mark_vanish >= 0 ? paragraph.mark_vanish == 1
                                 : paragraph.style_hidden) {
    paragraph.mark_hidden = true;
  }
  int num_id = paragraph.num_id;
  int level = paragraph.level;
  // A numId or ilvl that the paragraph leaves unset, shown as negative, comes from its style. For
  // example, numId 3 with no ilvl takes the style's level, and a style number of 0 writes no
  // label.
  if (num_id < 0 || level < 0) {
    int style_num = 0;
    int style_level = 0;
    context_.numbering.StyleNumber(paragraph.style, style_num, style_level);
    if (num_id < 0)
      num_id = style_num;
    if (level < 0)
      level = style_level;
  }
  // Next is not called for a hidden paragraph, so hidden paragraphs do not advance the list
  // numbers.
  if (num_id > 0 && Visible() && !paragraph.style_hidden) {
    const std::u16string label = context_.numbering.Next(num_id, level);
    if (!label.empty())
      out_->Append(label);
  }
}

// Each waiting note becomes paragraphs of its own, after the tab or line end that waits is
// written.
void DocxBodyHandler::EmitNotes() {
  for (const std::u16string& note : pending_notes_) {
    out_->Flush();
    out_->Append(note);
    out_->EndParagraph();
  }
  pending_notes_.clear();
}

}  // namespace brlform
