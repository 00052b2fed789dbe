/*
 * Holds the slower paths of the collector: the last character, units the inline Append cannot take
 * as a byte, merging two collectors, and the one-way switch to UTF-16, which decodes the bytes so
 * far so that later text goes to utf16_.
 */
#include "format/text_collector.h"

#include "system/code_page.h"

namespace brlform {

char16_t TextCollector::Last() const {
  if (wide_) {
    return utf16_.empty() ? u'\0' : utf16_.back();
  }
  // The byte is decoded, so Last answers the same character in either form.
  return ansi_.empty()
             ? u'\0'
             : AnsiDecodeTable()[static_cast<unsigned char>(ansi_.back())];
}

void TextCollector::AppendOther(char16_t unit) {
  if (unit == u'\0') {
    return;
  }
  if (!wide_) {
    int byte = SameLayoutAnsiByte(unit);
    if (byte >= 0) {
      ansi_.push_back(static_cast<char>(byte));
      return;
    }
    Widen();
  }
  utf16_.push_back(unit);
}

void TextCollector::Append(TextCollector& other) {
  if (other.wide_) {
    if (!wide_) {
      Widen();
    }
    utf16_ += other.utf16_;
  } else if (wide_) {
    AppendAnsiDecoded(other.ansi_.view(), utf16_);
  } else {
    ansi_.append(other.ansi_.view());
  }
  other.Clear();
}

void TextCollector::Widen() {
  AppendAnsiDecoded(ansi_.view(), utf16_);
  ansi_.clear();  // its memory serves again once the text starts over
  wide_ = true;
}

}  // namespace brlform
