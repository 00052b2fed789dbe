// TLineList: the ordered list of lines that holds a run's input and output.
#ifndef BRLFORM_ORACLE_LINE_LIST_H_
#define BRLFORM_ORACLE_LINE_LIST_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace brlform {

// Lines are stored one after another in a single buffer, so that adding,
// trimming and extending the last line cost no allocation of their own.
// Views handed out stay valid until the list is next changed.
class TLineList {
 public:
  size_t Count() const { return lines_.size(); }
  bool Empty() const { return lines_.empty(); }

  // Line `index`, counted from 0. REQUIRES: index < Count().
  std::u16string_view Line(size_t index) const {
    return std::u16string_view(buffer_).substr(lines_[index].begin,
                                               lines_[index].length);
  }
  std::u16string_view LastLine() const { return Line(lines_.size() - 1); }

  void Clear();
  void Add(std::u16string_view line);
  // `line` may be a view of this list's own text, such as a part of the line
  // it replaces. REQUIRES: index < Count().
  void Replace(size_t index, std::u16string_view line);
  // Appends `text` to the last line. REQUIRES: !Empty().
  void AppendToLast(std::u16string_view text);

  // Every line followed by CR LF, the last one included; "" for no lines.
  std::u16string Text() const;
  // Empties the list and cuts `text` into lines at CR LF, a lone CR or a lone
  // LF (LF CR ends two lines); a line end at the very end adds no empty line;
  // the first NUL ends the text.
  void SetText(std::u16string_view text);

  // Reads the file `path`, decoded by its byte-order mark (UTF-8, UTF-16 LE
  // or BE) or else in the ANSI code page, and sets it as the list's text.
  // Throws EFileError or ELoadError on failure.
  void LoadFromFile(std::u16string_view path);
  // Writes the list's text in the ANSI code page, without byte-order mark,
  // to `path`, created or replaced. With `line_end_after_last` false the CR LF
  // after the last line is left out. Throws EFileError on failure.
  void SaveToFile(std::u16string_view path,
                  bool line_end_after_last = true) const;

 private:
  struct Span {
    size_t begin;
    size_t length;
  };

  bool InBuffer(std::u16string_view text) const;
  size_t Append(std::u16string_view text);

  std::u16string buffer_;
  std::vector<Span> lines_;
};

}  // namespace brlform

#endif  // BRLFORM_ORACLE_LINE_LIST_H_
