// Cutting long paragraphs into pieces for translation.
#include "translation/translating_handler.h"

#include "text/utf16.h"

namespace brlform {
namespace {

bool IsBlank(char16_t unit) {
  return unit == u' ' || unit == u'\t';
}

}  // namespace

size_t PieceEnd(std::u16string_view text, size_t most) {
  size_t blank = most;
  while (blank > 0 && !IsBlank(text[blank - 1])) {
    --blank;
  }
  if (blank == 0) {
    return IsHighSurrogate(text[most - 1]) ? most - 1 : most;
  }
  size_t end = blank;  // just after a blank: the run goes with this piece
  while (end < text.size() && IsBlank(text[end])) {
    ++end;
  }
  return end;
}

}  // namespace brlform
