// Loading the input: ANSI files are mapped and read in place, UTF-8 is
// decoded as it is read, everything else is decoded once.
#include "format/input_text.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "format/rtf_reader.h"
#include "format/text_collector.h"
#include "format/text_decoding.h"
#include "format/trimming.h"
#include "format/unit_search.h"
#include "system/code_page.h"
#include "system/file_services.h"
#include "system/utf8.h"

namespace brlform {
namespace {

// UTF-8 is decoded a megabyte at a time.
constexpr size_t kSliceSize = 1 << 20;
// RTF text is handed on in pieces small enough to stay in the processor's
// cache between the reader and the formatter.
constexpr size_t kRtfPieceSize = 1 << 17;

bool HasByteOrderMark(std::string_view bytes) {
  return bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") ||
         bytes.starts_with("\xFE\xFF");
}

// A NUL would end the text there, and the rest of it would be lost without
// notice: such a text fails to load instead.
void RejectNul(std::u16string_view text) {
  if (FindUnit(text, u'\0', 0) < text.size()) {
    throw ELoadError("the text holds a NUL character");
  }
}

void RejectNul(std::string_view ansi) {
  if (FindUnit(ansi, '\0', 0) < ansi.size()) {
    throw ELoadError("the text holds a NUL character");
  }
}

template <typename Unit>
bool AnyText(std::basic_string_view<Unit> text) {
  return std::any_of(text.begin(), text.end(),
                     [](Unit unit) { return !IsBlankOrControl(unit); });
}

// Where the text can be cut so that everything before is whole lines: after
// the last LF, else after the last CR that is not the last unit; 0 if none.
// Only the units from `fresh` on are new: before them stands no line end
// but perhaps a CR at the very end.
size_t EndOfWholeLines(std::string_view text, size_t fresh) {
  size_t from = fresh > 0 ? fresh - 1 : 0;
  std::string_view tail = text.substr(from);
  size_t lf = tail.rfind('\n');
  if (lf != std::string_view::npos) {
    return from + lf + 1;
  }
  size_t cr = tail.size() < 2 ? std::string_view::npos
                              : tail.rfind('\r', tail.size() - 2);
  return cr == std::string_view::npos ? 0 : from + cr + 1;
}

}  // namespace

TInputText::TInputText() = default;
TInputText::~TInputText() = default;

void TInputText::LoadFile(std::u16string_view path, bool rtf) {
  auto file = std::make_unique<MappedFile>(path);
  std::string_view bytes = file->bytes();
  if (rtf && LoadRtf(bytes)) {
    file_ = std::move(file);
    return;
  }
  const bool utf8 = bytes.starts_with("\xEF\xBB\xBF");
  if (utf8 && LoadUtf8(bytes.substr(3))) {
    file_ = std::move(file);
    return;
  }
  if (HasByteOrderMark(bytes)) {
    std::u16string text = DecodeText(bytes);
    RejectNul(text);
    if (utf8) {
      SetText(std::move(text));  // LoadUtf8 found a character without byte
    } else {
      SetDecodedText(std::move(text));
    }
    return;
  }
  RejectNul(bytes);
  SetAnsiText(bytes);
  file_ = std::move(file);
}

// UTF-8 whose characters all have their own ANSI byte is read as those
// bytes, decoded anew each time it is read, so that it is never held whole;
// this pass only checks it. False when it has to be decoded to UTF-16.
bool TInputText::LoadUtf8(std::string_view bytes) {
  switch (CheckUtf8AsAnsi(bytes)) {
    case TAnsiDecoding::kMalformed:
      throw ELoadError("malformed UTF-8");
    case TAnsiDecoding::kNotAnsi:
      return false;
    case TAnsiDecoding::kDone:
      break;
  }
  // In UTF-8 a zero byte is NUL itself, and every byte of a character
  // beyond ASCII stands above the blank, as does the ANSI byte it becomes.
  RejectNul(bytes);
  file_.reset();
  form_ = Form::kUtf8;
  has_text_ = AnyText<char>(bytes);
  bytes_ = bytes;
  own_ansi_ = TextBuffer();
  utf16_.clear();
  return true;
}

// An RTF document is read here only as far as its first text, and read
// whole each time its text is read (see ForEachRtfPiece): its text is never
// held whole. False when the data is no RTF.
bool TInputText::LoadRtf(std::string_view bytes) {
  TextCollector text;
  bool any = false;
  auto has_text = [&] {
    any = any || (text.IsAnsi() ? AnyText<char>(text.Ansi())
                                : AnyText<char16_t>(text.Utf16()));
    text.Clear();
    return any;
  };
  if (!ReadRtfText(bytes, text, 0, [&] { return !has_text(); })) {
    return false;
  }
  has_text();
  file_.reset();
  own_ansi_ = TextBuffer();
  utf16_.clear();
  form_ = Form::kRtf;
  bytes_ = bytes;
  has_text_ = any;
  return true;
}

// Text whose every character has its own ANSI byte is laid out as those
// bytes: the faster way, and half the memory.
void TInputText::SetDecodedText(std::u16string text) {
  TextBuffer ansi;
  if (EncodeSameLayoutAnsi(text, ansi.Extend(text.size()))) {
    text = std::u16string();
    SetOwnAnsiText(std::move(ansi));
  } else {
    SetText(std::move(text));
  }
}

void TInputText::SetOwnAnsiText(TextBuffer ansi) {
  RejectNul(ansi.view());
  own_ansi_ = std::move(ansi);
  SetAnsiText(own_ansi_.view());
}

void TInputText::SetText(std::u16string text) {
  file_.reset();
  own_ansi_ = TextBuffer();
  form_ = Form::kUtf16;
  bytes_ = {};
  utf16_ = std::move(text);
  has_text_ = AnyText<char16_t>(utf16_);
}

void TInputText::SetAnsiText(std::string_view ansi) {
  file_.reset();
  if (ansi.data() != own_ansi_.data()) {
    own_ansi_ = TextBuffer();
  }
  form_ = Form::kAnsi;
  bytes_ = ansi;
  utf16_.clear();
  has_text_ = AnyText<char>(ansi);
}

void TInputText::ForEachPiece(
    const std::function<void(std::string_view, bool)>& ansi,
    const std::function<void(std::u16string_view, bool)>& utf16) const {
  switch (form_) {
    case Form::kAnsi:
      ansi(bytes_, true);
      break;
    case Form::kUtf8:
      ForEachUtf8Piece(ansi);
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

void TInputText::ForEachUtf8Piece(
    const std::function<void(std::string_view, bool)>& piece) const {
  // Whole lines decoded, then the start of the next line. A line longer
  // than a slice makes the buffer grow.
  size_t capacity = 2 * kSliceSize;
  std::unique_ptr<char[]> text(new char[capacity]);
  size_t used = 0;
  for (size_t from = 0; from < bytes_.size();) {
    size_t end = Utf8SliceEnd(bytes_, from, kSliceSize);
    if (used + (end - from) > capacity) {
      capacity = 2 * (used + (end - from));
      std::unique_ptr<char[]> larger(new char[capacity]);
      std::memcpy(larger.get(), text.get(), used);
      text = std::move(larger);
    }
    size_t written = 0;
    if (DecodeUtf8AsAnsi(bytes_.substr(from, end - from), text.get() + used,
                         written) != TAnsiDecoding::kDone) {
      throw ELoadError("the input changed while it was read");
    }
    used += written;
    from = end;
    if (from == bytes_.size()) {
      break;
    }
    size_t whole =
        EndOfWholeLines(std::string_view(text.get(), used), used - written);
    if (whole > 0) {
      piece(std::string_view(text.get(), whole), false);
      std::memmove(text.get(), text.get() + whole, used - whole);
      used -= whole;
    }
  }
  piece(std::string_view(text.get(), used), true);
}

}  // namespace brlform
