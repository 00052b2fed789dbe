// The loaded input text, held in the cheapest form to read it by paragraphs.
#ifndef BRLFORM_FORMAT_INPUT_TEXT_H_
#define BRLFORM_FORMAT_INPUT_TEXT_H_

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "format/encoded_text.h"

namespace brlform {

class MappedFile;

// The text as ANSI bytes, every byte one code unit of the text: the file
// itself, mapped and never copied, or a UTF-8, UTF-16 or RTF file decoded
// piece by piece, each time it is read, to the bytes it will be written as.
// Lines with a character that has no ANSI byte of its own come as UTF-16.
// Text handed over whole is held as UTF-16.
class TInputText {
 public:
  TInputText();
  ~TInputText();

  // Reads the file `path`: a plain-text file decoded by its byte-order mark,
  // or with `rtf` the plain text of an RTF document (of the bytes as plain
  // text when they are no RTF after all). A plain text that holds a NUL
  // fails, since the text would end there and the rest be lost. Throws
  // EFileError or ELoadError.
  void LoadFile(std::u16string_view path, bool rtf);
  // Takes `text` as the input, as it stands.
  void SetText(std::u16string text);
  void SetAnsiText(std::string_view ansi);  // REQUIRES: `ansi` outlives this

  // True when some code unit is above U+0020.
  bool HasText() const { return has_text_; }

  // Calls `ansi(piece, last)` or `utf16(piece, last)` for the text in
  // consecutive pieces: ANSI bytes where every character has a byte of the
  // same layout, UTF-16 for the lines (paragraphs of an RTF document) that
  // hold one without. Every piece but the last ends right
  // after a line end (never between CR and LF). Laying out the ANSI pieces
  // gives the lines that laying out the same characters as UTF-16 would.
  void ForEachPiece(
      const std::function<void(std::string_view, bool)>& ansi,
      const std::function<void(std::u16string_view, bool)>& utf16) const;

 private:
  enum class Form { kAnsi, kEncoded, kRtf, kUtf16 };

  bool LoadRtf(std::string_view bytes);
  void LoadEncoded(std::string_view bytes, TEncoding encoding);
  void SetEncoded(Form form, std::string_view bytes, bool has_text);
  void ForEachRtfPiece(
      const std::function<void(std::string_view, bool)>& ansi,
      const std::function<void(std::u16string_view, bool)>& utf16) const;

  Form form_ = Form::kAnsi;
  bool has_text_ = false;
  std::unique_ptr<MappedFile> file_;
  std::string_view bytes_;  // kAnsi: the text; else its encoded bytes
  TEncoding encoding_ = TEncoding::kUtf8;  // kEncoded
  std::u16string utf16_;
};

}  // namespace brlform

#endif  // BRLFORM_FORMAT_INPUT_TEXT_H_
