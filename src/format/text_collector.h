// Text collected character by character in the form the loader keeps it.
#ifndef BRLFORM_FORMAT_TEXT_COLLECTOR_H_
#define BRLFORM_FORMAT_TEXT_COLLECTOR_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "system/code_page.h"
#include "system/text_buffer.h"

namespace brlform {

// Collects text as the ANSI bytes it will be written as, while every
// character has a byte of its own that lays out the same (see
// SameLayoutAnsiByte), and as UTF-16 from the first character that has none.
// The bytes collected so far then become the characters they will be
// written as, so the text lays out and writes the same in either form. A
// collector made `keep_characters` holds UTF-16 from the start, every
// character as it came. NUL characters are dropped: they carry no text, and
// the text would end at them.
class TextCollector {
 public:
  explicit TextCollector(bool keep_characters = false)
      : keep_characters_(keep_characters), wide_(keep_characters) {}

  // True while the text is held as ANSI bytes.
  bool IsAnsi() const { return !wide_; }
  bool empty() const { return size() == 0; }
  size_t size() const { return wide_ ? utf16_.size() : ansi_.size(); }
  // The last code unit, or 0 when the text is empty.
  char16_t Last() const;

  // Appends `run`, which holds only bytes 0x20 to 0x7F: the same characters
  // in ASCII, ANSI and UTF-16.
  [[gnu::always_inline]] void AppendAscii(std::string_view run) {
    if (!wide_) {
      ansi_.append(run);
    } else {
      utf16_.append(run.begin(), run.end());
    }
  }

  [[gnu::always_inline]] void Append(char16_t unit) {
    if (!wide_) {
      int byte = SameLayoutAnsiByte(unit);
      if (byte > 0) {
        ansi_.push_back(static_cast<char>(byte));
        return;
      }
    }
    AppendOther(unit);  // NUL, UTF-16 already, or a character that turns it
  }

  // Appends `byte`, an ANSI byte of the same layout as its character (see
  // SameLayoutAnsiByte). REQUIRES: IsAnsi().
  void AppendAnsiByte(char byte) { ansi_.push_back(byte); }

  // Moves the text of `other` to the end of this one, leaving `other` empty
  // (see Clear).
  void Append(TextCollector& other);

  // The text. REQUIRES: IsAnsi() for Ansi, !IsAnsi() for Utf16.
  std::string_view Ansi() const { return ansi_.view(); }
  std::u16string_view Utf16() const { return utf16_; }

  // Empties the collector, keeping its memory; the text that comes next is
  // held as ANSI bytes again (unless all characters are kept).
  void Clear() {
    ansi_.clear();
    utf16_.clear();
    wide_ = keep_characters_;
  }

  // The text, taken out of the collector. REQUIRES: !IsAnsi().
  std::u16string TakeUtf16() { return std::move(utf16_); }

 private:
  void AppendOther(char16_t unit);
  void Widen();

  const bool keep_characters_;
  bool wide_;
  TextBuffer ansi_;
  std::u16string utf16_;
};

}  // namespace brlform

#endif  // BRLFORM_FORMAT_TEXT_COLLECTOR_H_
