// The text of a DOCX document's main part and of its notes parts.
#ifndef BRLFORM_DOCUMENTS_DOCX_DOCX_BODY_H_
#define BRLFORM_DOCUMENTS_DOCX_DOCX_BODY_H_

#include <array>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "documents/document_text.h"
#include "documents/docx/docx_numbering.h"
#include "documents/note_numbering.h"
#include "documents/package/xml_reader.h"

namespace brlform {

// What the parts of one document share while they are read.
struct DocxContext {
  DocxNumbering numbering;
  NoteNumbering notes;
  // Marks of the document part's notes are placeholders (PutNoteMarks).
  bool placeholders = false;
  // The text of every footnote and endnote by its id; kNoteMarkPlaceholder
  // where the note shows its own mark.
  std::map<std::string, std::u16string, std::less<>> footnotes;
  std::map<std::string, std::u16string, std::less<>> endnotes;
};

// Reads the note numbering settings of settings.xml (or of the body's
// w:sectPr) into `context`.
std::unique_ptr<XmlHandler> DocxSettingsHandler(DocxContext& context);

// The body's own section properties may set the note numbers, and they
// come last: the document part's text holds placeholders for the marks of
// its notes, which this puts in as the text passes, counted with the
// settings of the whole document, learnt by a first reading.
class NoteMarks {
 public:
  explicit NoteMarks(const NoteNumbering& notes) : notes_(notes) {}
  // `text`, the next piece of the document part's text, with its
  // placeholders replaced by the marks: `text` itself where it holds none,
  // else put together in `out`.
  std::u16string_view Put(std::u16string_view text, std::u16string& out);
  // True when some mark was put: the text depended on the numbering.
  bool put_any() const { return put_any_; }

 private:
  NoteNumbering notes_;
  bool put_any_ = false;
  // The marks of notes whose paragraphs are still to come, in the order of
  // their references: a note's paragraph follows its reference.
  std::array<std::deque<std::u16string>, 2> waiting_;
};

class DocxBodyHandler : public XmlHandler {
 public:
  enum class Part { kDocument, kFootnotes, kEndnotes };

  // The document part's text goes to `out`; a notes part's text goes to
  // the notes of `context`. REQUIRES: both outlive the handler.
  DocxBodyHandler(Part part, DocxContext& context, DocumentText& out)
      : part_(part), context_(context), out_(&out) {}

  // The reader that feeds the handler, which tells the namespaces of
  // prefixes. REQUIRES: set before the reading starts.
  void set_reader(const XmlReader* reader) { reader_ = reader; }

  void StartElement(std::string_view ns, std::string_view local,
                    const XmlAttributes& attributes) override;
  void EndElement(std::string_view ns, std::string_view local) override;
  void Text(std::string_view utf8) override;

 private:
  struct Paragraph {
    bool mark_hidden = false;   // the paragraph mark is hidden or deleted
    int mark_vanish = -1;       // the mark's own w:vanish; -1: not set
    bool style_hidden = false;  // its style hides its text
    int num_id = -1;
    int level = -1;
    std::string style;
  };

  bool Visible() const {
    return hidden_runs_ == 0 && code_fields_ == 0 && ppr_depth_ < 0;
  }
  // Answers true when the element and all inside it are left out.
  bool StartWord(std::string_view local, const XmlAttributes& attributes);
  void StartCompatibility(std::string_view local,
                          const XmlAttributes& attributes);
  bool ChoiceUnderstood(std::string_view requires_prefixes) const;
  void StartParagraphProperty(std::string_view local,
                              const XmlAttributes& attributes);
  void StartRunContent(std::string_view local, const XmlAttributes& attributes);
  void StartNote(const XmlAttributes& attributes);
  void NoteReference(std::string_view local, const XmlAttributes& attributes);
  void Field(const XmlAttributes& attributes);
  void EndWord(std::string_view local);
  void EndParagraphProperties();
  void EmitNotes();
  // Marks the run being read as hidden or shown.
  void SetRunHidden(bool hidden);

  Part part_;
  DocxContext& context_;
  DocumentText* out_;
  const XmlReader* reader_ = nullptr;
  int depth_ = 0;
  int skip_depth_ = -1;  // inside an element left out, from this depth
  // Inside the body's w:sectPr, from this depth; read by `section_`.
  int section_depth_ = -1;
  std::unique_ptr<XmlHandler> section_;
  int ppr_depth_ = -1;  // inside paragraph properties, from this depth
  bool in_ppr_rpr_ = false;
  int run_rpr_depth_ = -1;
  bool capture_text_ = false;
  std::vector<Paragraph> paragraphs_;
  std::vector<bool> runs_hidden_;
  int hidden_runs_ = 0;
  // The w:vanish of the run being read, and that of its character style
  // (w:rStyle); -1 where not set.
  int run_vanish_ = -1;
  int run_style_vanish_ = -1;
  // The symbol font of the run being read (its w:rFonts), whose characters
  // are mapped to the signs they show.
  SymbolFont run_font_ = SymbolFont::kNone;
  std::vector<bool> fields_in_code_;
  int code_fields_ = 0;
  std::vector<char> alternates_chosen_;  // a branch was read
  int table_depth_ = 0;
  int box_depth_ = 0;
  std::vector<std::u16string> pending_notes_;
  // The note being read in a notes part.
  DocumentText note_text_;
  std::string note_id_;
  bool in_note_ = false;
};

}  // namespace brlform

#endif  // BRLFORM_DOCUMENTS_DOCX_DOCX_BODY_H_
