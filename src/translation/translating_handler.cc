// Cutting long paragraphs into pieces for translation.
#include "translation/translating_handler.h"

#include "text/utf16.h"

namespace brlform {
namespace {

bool IsBlank(char16_t unit) {
  return unit == u' ' || unit == u'\t';
}

// Latin letters, with their accented forms: a word that begins with one
// takes no sign from what stood before it.
bool IsLetter(char16_t unit) {
  return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') ||
         (unit >= u'\u00C0' && unit <= u'\u024F' && unit != u'\u00D7' &&
          unit != u'\u00F7');
}

bool EndsSentence(char16_t unit) {
  return unit == u'.' || unit == u'!' || unit == u'?';
}

enum class Cut { kSentence, kWord, kBlank };

// The end of the last run of blanks that begins within the first `most`
// units and suits `cut`; 0 when there is none.
size_t LastRunEnd(std::u16string_view text, size_t most, Cut cut) {
  size_t end = 0;
  for (size_t i = most; i > 0; --i) {
    if (!IsBlank(text[i - 1])) {
      continue;
    }
    size_t start = i - 1;
    while (start > 0 && IsBlank(text[start - 1])) {
      --start;
    }
    end = i;
    while (end < text.size() && IsBlank(text[end])) {
      ++end;
    }
    const bool word = end < text.size() && IsLetter(text[end]);
    const bool sentence = word && start > 0 && EndsSentence(text[start - 1]);
    if (cut == Cut::kBlank || (cut == Cut::kWord && word) || sentence) {
      return end;
    }
    i = start + 1;
  }
  return 0;
}

}  // namespace

size_t PieceEnd(std::u16string_view text, size_t most) {
  for (Cut cut : {Cut::kSentence, Cut::kWord, Cut::kBlank}) {
    if (size_t end = LastRunEnd(text, most, cut); end > 0) {
      return end;
    }
  }
  return IsHighSurrogate(text[most - 1]) ? most - 1 : most;
}

}  // namespace brlform
