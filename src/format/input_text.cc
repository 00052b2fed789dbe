// Loading the input: ANSI files are mapped and read in place; UTF-8, UTF-16
// and RTF are checked once and decoded piece by piece whenever they are read.
#include "format/input_text.h"

#include <utility>

#include "format/encoded_text.h"
#include "format/rtf_reader.h"
#include "format/text_collector.h"
#include "format/text_decoding.h"
#include "system/file_services.h"
#include "text/trimming.h"
#include "text/unit_search.h"

namespace brlform {
namespace {

// RTF text is handed on in pieces small enough to stay in the processor's
// cache between the reader and the formatter.
constexpr size_t kRtfPieceSize = 1 << 17;

}  // namespace

TInputText::TInputText() = default;
TInputText::~TInputText() = default;

void TInputText::LoadFile(std::u16string_view path, bool rtf) {
  auto file = std::make_unique<MappedFile>(path);
  std::string_view bytes = file->bytes();
  if (!(rtf && LoadRtf(bytes))) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
      LoadEncoded(bytes.substr(3), TEncoding::kUtf8);
    } else if (bytes.starts_with("\xFF\xFE")) {
      LoadEncoded(bytes.substr(2), TEncoding::kUtf16Le);
    } else if (bytes.starts_with("\xFE\xFF")) {
      LoadEncoded(bytes.substr(2), TEncoding::kUtf16Be);
    } else {
      // A NUL would end the text there, and the rest of it would be lost
      // without notice: such a text fails to load instead.
      if (FindUnit(bytes, '\0', 0) < bytes.size()) {
        throw ELoadError("the text holds a NUL character");
      }
      SetAnsiText(bytes);
    }
  }
  file_ = std::move(file);
}

// The text after the byte-order mark is checked here and decoded whenever
// it is read (see ForEachPiece), so that it is never held decoded.
void TInputText::LoadEncoded(std::string_view bytes, TEncoding encoding) {
  SetEncoded(Form::kEncoded, bytes, CheckEncodedText(bytes, encoding));
  encoding_ = encoding;
}

// An RTF document is read here only as far as its first text, and read
// whole each time its text is read (see ForEachPiece): its text is never
// held whole. False when the data is no RTF.
bool TInputText::LoadRtf(std::string_view bytes) {
  TextCollector text;
  bool any = false;
  auto has_text = [&] {
    any = any || (text.IsAnsi() ? ContainsText(text.Ansi())
                                : ContainsText(text.Utf16()));
    text.Clear();
    return any;
  };
  if (!ReadRtfText(bytes, text, 0, [&] { return !has_text(); })) {
    return false;
  }
  has_text();
  SetEncoded(Form::kRtf, bytes, any);
  return true;
}

void TInputText::SetEncoded(Form form, std::string_view bytes, bool has_text) {
  file_.reset();
  utf16_.clear();
  form_ = form;
  bytes_ = bytes;
  has_text_ = has_text;
}

void TInputText::SetText(std::u16string text) {
  file_.reset();
  form_ = Form::kUtf16;
  bytes_ = {};
  utf16_ = std::move(text);
  has_text_ = ContainsText<char16_t>(utf16_);
}

void TInputText::SetAnsiText(std::string_view ansi) {
  file_.reset();
  form_ = Form::kAnsi;
  bytes_ = ansi;
  utf16_.clear();
  has_text_ = ContainsText(ansi);
}

void TInputText::ForEachPiece(
    const std::function<void(std::string_view, bool)>& ansi,
    const std::function<void(std::u16string_view, bool)>& utf16) const {
  switch (form_) {
    case Form::kAnsi:
      ansi(bytes_, true);
      break;
    case Form::kEncoded:
      DecodeInPieces(bytes_, encoding_, ansi, utf16);
      break;
    case Form::kRtf:
      ForEachRtfPiece(ansi, utf16);
      break;
    case Form::kUtf16:
      utf16(utf16_, true);
      break;
  }
}

// The text in pieces of about kRtfPieceSize units, each read into the same
// memory.
void TInputText::ForEachRtfPiece(
    const std::function<void(std::string_view, bool)>& ansi,
    const std::function<void(std::u16string_view, bool)>& utf16) const {
  TextCollector text;
  auto hand_on = [&](bool last) {
    if (text.IsAnsi()) {
      ansi(text.Ansi(), last);
    } else {
      utf16(text.Utf16(), last);
    }
    text.Clear();
  };
  ReadRtfText(bytes_, text, kRtfPieceSize, [&] {
    hand_on(false);
    return true;
  });
  hand_on(true);
}

}  // namespace brlform
