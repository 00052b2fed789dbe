// The loaded input: read again, in pieces, whenever its text is wanted.
#ifndef BRLFORM_INPUT_INPUT_TEXT_H_
#define BRLFORM_INPUT_INPUT_TEXT_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "documents/document_reader.h"
#include "input/file_kind.h"
#include "input/paragraphs.h"

namespace brlform {

class InputFile;

// The input text is never held whole: the load reads the file once from
// start to end in pieces (for RTF, as far as its first text; a DOCX or ODT
// document is read whole once, then as far as its first text), and each
// read of the text reads and decodes the file again, a piece at a time,
// into UTF-16. The memory it takes does not grow with the file. A plain-text
// file or a document may instead be kept unread, its one reading the load
// and the read of its text at once (KeepFile, KeepDocument).
class InputText {
 public:
  InputText();
  ~InputText();

  // Reads `file` from its start and keeps it to read it again: a plain-text
  // file decoded by its byte-order mark, or the plain text of an RTF
  // document (a file that begins with "{\rtf"). Fails for malformed UTF-8,
  // for UTF-16 of a single byte, and for a NUL character, at which the text
  // would end and the rest be lost. Throws EFileError or ELoadError.
  void LoadFile(std::unique_ptr<InputFile> file);
  // Reads `file`, a document of kind `kind` (kDocx, kOdt or kFlatOdt), and
  // keeps it to read it again. Throws EFileError or ELoadError when it is
  // broken or beyond the limits on its size.
  void LoadDocument(std::unique_ptr<InputFile> file, DocumentKind kind);
  // The same, but a plain-text file or a document is kept unread (Kept):
  // the next Read is its only reading, which checks it as the load would
  // while the text goes on (see OnlyReading). HasText answers false until
  // that Read is done. An RTF document is loaded as LoadFile does.
  void KeepFile(std::unique_ptr<InputFile> file);
  void KeepDocument(std::unique_ptr<InputFile> file, DocumentKind kind);
  // True from KeepFile or KeepDocument until CheckKept.
  bool Kept() const {
    return form_ == Form::kKeptFile || form_ == Form::kKeptDocument;
  }
  // The load's work on the input kept, after its only reading left it
  // undone. Throws as LoadFile and LoadDocument.
  void CheckKept();
  // Takes `text` as the input, as it stands.
  void SetText(std::u16string text);

  // True when some code unit is above U+0020.
  bool HasText() const {
    return has_text_ || only_reading_ == OnlyReading::kDone;
  }

  // Writes the text into `target` in pieces and finishes it. Throws
  // EFileError when the file cannot be read again or has changed since it
  // was loaded, ELoadError when its bytes have become malformed. A kept
  // input is read so once only (its only reading); a Read after that
  // throws ELoadError.
  void Read(TextTarget& target) const;

  // How the only reading of a kept input went.
  enum class OnlyReading {
    kNotYet,  // nothing kept, or not read yet
    kDone,    // the text went on whole and is the input's, which has text:
              // the input is loaded
    kBroken,  // the input cannot be loaded (the Read threw what the load
              // would)
    kUndone,  // the text that went on is not to be used (the target failed,
              // the input has none, or a fact a document sets late changed
              // it): CheckKept decides
  };
  OnlyReading only_reading() const { return only_reading_; }

 private:
  enum class Form { kText, kFile, kRtf, kDocument, kKeptFile, kKeptDocument };

  // The only reading of a kept input.
  void ReadOnce(TextTarget& target) const;

  Form form_ = Form::kText;
  TextEncoding encoding_ = TextEncoding::kAnsi;
  bool has_text_ = false;
  std::unique_ptr<InputFile> file_;
  std::u16string text_;  // kText
  DocumentKind document_ = DocumentKind::kNone;  // kDocument
  DocumentFacts facts_;                          // kDocument
  // The Read of a kept input is its load as well, and tells here how that
  // went.
  mutable OnlyReading only_reading_ = OnlyReading::kNotYet;
};

}  // namespace brlform

#endif  // BRLFORM_INPUT_INPUT_TEXT_H_
