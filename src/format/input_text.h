// The loaded input text, held in the cheapest form to read it by paragraphs.
#ifndef BRLFORM_FORMAT_INPUT_TEXT_H_
#define BRLFORM_FORMAT_INPUT_TEXT_H_

#include <memory>
#include <string>
#include <string_view>

namespace brlform {

class MappedFile;

// Either ANSI bytes, every byte one code unit of the text (the file itself,
// mapped and never copied, or UTF-8 decoded to the bytes it will be written
// as), or UTF-16 code units decoded from the file.
class TInputText {
 public:
  TInputText();
  ~TInputText();
  TInputText(TInputText&&) noexcept;
  TInputText& operator=(TInputText&&) noexcept;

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
  bool HasText() const;

  // Calls `visit` with the text as std::string_view (ANSI bytes) or as
  // std::u16string_view (UTF-16).
  template <typename Visitor>
  decltype(auto) Visit(Visitor&& visit) const {
    if (is_ansi_) {
      return visit(ansi_);
    }
    return visit(std::u16string_view(utf16_));
  }

 private:
  bool LoadRtf(std::string_view bytes);
  void SetDecodedText(std::u16string text);
  void SetOwnAnsiText(std::string ansi);

  std::unique_ptr<MappedFile> file_;
  std::unique_ptr<std::string> own_ansi_;  // a heap string keeps ansi_ valid
                                           // when this object moves
  bool is_ansi_ = false;
  std::string_view ansi_;
  std::u16string utf16_;
};

}  // namespace brlform

#endif  // BRLFORM_FORMAT_INPUT_TEXT_H_
