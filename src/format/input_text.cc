// Loading the input: ANSI files are mapped and read in place; every other
// encoding is decoded to UTF-16 once.
#include "format/input_text.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "format/rtf_reader.h"
#include "format/text_decoding.h"
#include "format/unit_search.h"
#include "system/code_page.h"
#include "system/file_services.h"

namespace brlform {
namespace {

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
  if (!ansi.empty() && std::memchr(ansi.data(), 0, ansi.size()) != nullptr) {
    throw ELoadError("the text holds a NUL character");
  }
}

}  // namespace

TInputText::TInputText() = default;
TInputText::~TInputText() = default;
TInputText::TInputText(TInputText&&) noexcept = default;
TInputText& TInputText::operator=(TInputText&&) noexcept = default;

void TInputText::LoadFile(std::u16string_view path, bool rtf) {
  auto file = std::make_unique<MappedFile>(path);
  std::string_view bytes = file->bytes();
  if (rtf && LoadRtf(bytes)) {
    return;
  }
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    // UTF-8 whose characters all have an ANSI byte is laid out as bytes,
    // like an ANSI file, and costs half the memory.
    std::string ansi;
    switch (DecodeUtf8ToAnsi(bytes.substr(3), ansi)) {
      case TAnsiDecoding::kMalformed:
        throw ELoadError("malformed UTF-8");
      case TAnsiDecoding::kDone:
        SetOwnAnsiText(std::move(ansi));
        return;
      case TAnsiDecoding::kNotAnsi:
        break;  // decoded to UTF-16 below
    }
  }
  if (HasByteOrderMark(bytes)) {
    std::u16string text = DecodeText(bytes);
    RejectNul(text);
    SetDecodedText(std::move(text));
    return;
  }
  RejectNul(bytes);
  SetAnsiText(bytes);
  file_ = std::move(file);
}

// The text of an RTF document, taken piece by piece: as ANSI bytes while
// every character has its own (see SetDecodedText), else as UTF-16. False
// when the data is no RTF.
bool TInputText::LoadRtf(std::string_view bytes) {
  std::string ansi;
  ansi.reserve(bytes.size());  // never more text than data; touched as used
  std::u16string wide;
  bool as_ansi = true;
  std::u16string without_nul;
  bool is_rtf = ReadRtfText(bytes, [&](std::u16string_view piece) {
    if (FindUnit(piece, u'\0', 0) < piece.size()) {
      // A NUL escaped in the document carries no text; it must not end it.
      without_nul.assign(piece);
      std::erase(without_nul, u'\0');
      piece = without_nul;
    }
    if (as_ansi && AppendSameLayoutAnsi(piece, ansi)) {
      return;
    }
    if (as_ansi) {
      // The bytes so far stand for what they will be written as, so their
      // UTF-16 form lays out and writes the same.
      as_ansi = false;
      for (char byte : ansi) {
        wide.push_back(AnsiDecodeTable()[static_cast<unsigned char>(byte)]);
      }
      std::string().swap(ansi);
    }
    wide.append(piece);
  });
  if (!is_rtf) {
    return false;
  }
  if (as_ansi) {
    SetOwnAnsiText(std::move(ansi));
  } else {
    SetText(std::move(wide));
  }
  return true;
}

// Text whose every character has its own ANSI byte is laid out as those
// bytes: the faster way, and half the memory.
void TInputText::SetDecodedText(std::u16string text) {
  std::string ansi;
  if (AppendSameLayoutAnsi(text, ansi)) {
    text = std::u16string();
    SetOwnAnsiText(std::move(ansi));
  } else {
    SetText(std::move(text));
  }
}

void TInputText::SetOwnAnsiText(std::string ansi) {
  RejectNul(ansi);
  file_.reset();
  utf16_.clear();
  own_ansi_ = std::make_unique<std::string>(std::move(ansi));
  is_ansi_ = true;
  ansi_ = *own_ansi_;
}

void TInputText::SetText(std::u16string text) {
  file_.reset();
  own_ansi_.reset();
  is_ansi_ = false;
  ansi_ = {};
  utf16_ = std::move(text);
}

void TInputText::SetAnsiText(std::string_view ansi) {
  file_.reset();
  own_ansi_.reset();
  is_ansi_ = true;
  ansi_ = ansi;
  utf16_.clear();
}

bool TInputText::HasText() const {
  return Visit([](auto text) {
    return std::any_of(text.begin(), text.end(), [](auto unit) {
      return static_cast<std::make_unsigned_t<decltype(unit)>>(unit) > 0x20;
    });
  });
}

}  // namespace brlform
