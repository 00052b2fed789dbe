// The translation stage between the paragraphs of the loaded text and the
// layout: each paragraph goes through liblouis on its way.
#ifndef BRLFORM_TRANSLATION_TRANSLATING_HANDLER_H_
#define BRLFORM_TRANSLATION_TRANSLATING_HANDLER_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "translation/translator.h"

namespace brlform {

// Where a paragraph that is too long to be translated in one call is cut:
// after a run of blanks (or tabs) that begins within the first `most` units
// of `text`, the last one between a sentence's end and a letter, else the
// last one before a letter, else the last one; with no blank there, after
// `most` units (not inside a surrogate pair). A word that begins with a
// letter after a sentence's end is translated alike with or without what
// stood before it, where a dash or a digit is not. REQUIRES: text.size() >
// most >= 2.
size_t PieceEnd(std::u16string_view text, size_t most);

// Takes paragraphs as ParagraphReader hands them on (Line, or LineStart,
// LinePart..., LineEnd; EmptyLines) and hands their Braille on to `Handler`
// in the same form. A paragraph of up to `piece_units` units is translated
// whole; a longer one, also one that comes in parts, in pieces cut at
// blanks (PieceEnd), so that memory stays bounded on any input and the
// Braille goes on in parts.
template <typename Handler>
class TranslatingHandler {
 public:
  static constexpr size_t kPieceUnits = size_t{1} << 14;

  TranslatingHandler(Translator& translator, Handler& handler,
                     size_t piece_units = kPieceUnits)
      : translator_(translator),
        handler_(handler),
        piece_units_(piece_units < 2 ? 2 : piece_units) {}

  void Line(std::u16string_view line) {
    if (line.size() > piece_units_) {
      LineStart();
      LinePart(line);
      LineEnd();
      return;
    }
    braille_.clear();
    translator_.Translate(line, braille_);
    handler_.Line(braille_);
  }

  void LineStart() {
    pending_.clear();
    handler_.LineStart();
  }

  void LinePart(std::u16string_view part) {
    pending_.append(part);
    std::u16string_view rest(pending_);
    while (rest.size() > piece_units_) {
      const size_t cut = PieceEnd(rest, piece_units_);
      HandOn(rest.substr(0, cut));
      rest.remove_prefix(cut);
    }
    pending_.erase(0, pending_.size() - rest.size());
  }

  void LineEnd() {
    HandOn(pending_);
    pending_.clear();
    handler_.LineEnd();
  }

  void EmptyLines(size_t count) { handler_.EmptyLines(count); }

 private:
  void HandOn(std::u16string_view piece) {
    braille_.clear();
    translator_.Translate(piece, braille_);
    if (!braille_.empty()) {
      handler_.LinePart(braille_);
    }
  }

  Translator& translator_;
  Handler& handler_;
  const size_t piece_units_;
  std::u16string pending_;  // a paragraph in parts: not yet translated
  std::u16string braille_;
};

}  // namespace brlform

#endif  // BRLFORM_TRANSLATION_TRANSLATING_HANDLER_H_
