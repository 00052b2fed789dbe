// Loading the input: the file is read in pieces of a fixed size, checked
// once when it is loaded and decoded to UTF-16 whenever its text is read.
#include "input/input_text.h"

#include <cstring>
#include <exception>
#include <utility>

#include "documents/load_error.h"
#include "documents/rtf/rtf_reader.h"
#include "input/file_bytes.h"
#include "system/code_page.h"
#include "system/file_services.h"
#include "text/byte_scan.h"
#include "text/trimming.h"
#include "text/utf16.h"
#include "text/utf8_decoding.h"

namespace brlform {
namespace {

// Bytes read and decoded at a time: small enough to stay in the processor's
// cache between the decoder and the formatter.
constexpr size_t kPieceSize = 1 << 17;
// Units of an RTF document's text handed on at a time (at the end of a
// paragraph): fewer than a piece of plain text, since the reader's window
// of the document shares the cache with them.
constexpr size_t kRtfPieceUnits = 1 << 14;

// Reads until `size` bytes are there or the file ends; answers their number.
size_t ReadFull(InputFile& file, char* buffer, size_t size) {
  size_t filled = 0;
  while (filled < size) {
    size_t got = file.Read(buffer + filled, size - filled);
    if (got == 0) {
      break;
    }
    filled += got;
  }
  return filled;
}

size_t MarkSize(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kUtf8:
      return 3;
    case TextEncoding::kUtf16Le:
    case TextEncoding::kUtf16Be:
      return 2;
    default:
      return 0;
  }
}

// How many bytes at the end of `bytes` begin a character that the next
// piece completes: the start of a UTF-8 sequence, the first byte of a UTF-16
// unit.
size_t UnfinishedTail(std::string_view bytes, TextEncoding encoding) {
  if (encoding == TextEncoding::kAnsi) {
    return 0;
  }
  if (encoding != TextEncoding::kUtf8) {
    return bytes.size() % 2;
  }
  for (size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
    auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if ((byte & 0xC0) == 0x80) {
      continue;  // a continuation byte: its lead stands further back
    }
    size_t length = byte < 0xC0 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    return length > back ? back : 0;
  }
  return 0;  // malformed either way; the decoder says so
}

// The file's text after its byte-order mark, in pieces of whole characters:
// `piece(bytes)` for each. At the end of the file the unfinished rest is
// handed on too, where UTF-8 then fails; an odd last byte of UTF-16 is no
// part of the text.
template <typename Piece>
void ForEachBytePiece(InputFile& file, TextEncoding encoding, Piece&& piece) {
  std::unique_ptr<char[]> buffer(new char[kPieceSize + 4]);
  file.Rewind();
  size_t mark = MarkSize(encoding);
  char start[3];
  if (ReadFull(file, start, mark) != mark) {
    throw ELoadError("the input changed while it was read");
  }
  size_t carried = 0;
  std::uint64_t total = 0;
  for (;;) {
    size_t got = ReadFull(file, buffer.get() + carried, kPieceSize);
    size_t size = carried + got;
    total += got;
    if (got == 0) {
      if (total == 1 && encoding != TextEncoding::kAnsi &&
          encoding != TextEncoding::kUtf8) {
        throw ELoadError("UTF-16 text of a single byte");
      }
      if (carried > 0 && encoding == TextEncoding::kUtf8) {
        piece(std::string_view(buffer.get(), carried));
      }
      return;
    }
    std::string_view bytes(buffer.get(), size);
    carried = UnfinishedTail(bytes, encoding);
    piece(bytes.substr(0, size - carried));
    std::memmove(buffer.get(), buffer.get() + size - carried, carried);
  }
}

char16_t Utf16Unit(const char* at, TextEncoding encoding) {
  return ReadUtf16Unit(at, encoding == TextEncoding::kUtf16Be);
}

// Checks a piece of the text for NUL and answers whether it holds a code
// unit above U+0020. The form of UTF-8 is left to the caller: the decoder
// checks it as it goes.
bool CheckUnits(std::string_view bytes, TextEncoding encoding) {
  if (encoding == TextEncoding::kAnsi || encoding == TextEncoding::kUtf8) {
    // In UTF-8 a zero byte is NUL itself, and every byte of a character
    // beyond ASCII stands above the blank.
    if (std::memchr(bytes.data(), 0, bytes.size()) != nullptr) {
      throw ELoadError("the text holds a NUL character");
    }
    return ContainsText(bytes);
  }
  bool has_text = false;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char16_t unit = Utf16Unit(bytes.data() + i, encoding);
    if (unit == u'\0') {
      throw ELoadError("the text holds a NUL character");
    }
    has_text = has_text || !IsBlankOrControl(unit);
  }
  return has_text;
}

// Checks a piece of the text without decoding it, as CheckUnits and for
// the form of UTF-8.
bool CheckPiece(std::string_view bytes, TextEncoding encoding) {
  if (encoding == TextEncoding::kUtf8 && !IsWellFormedUtf8(bytes)) {
    throw ELoadError("malformed UTF-8");
  }
  return CheckUnits(bytes, encoding);
}

// Decodes a piece into `out`, which has room for bytes.size() units, and
// answers the number of units.
size_t DecodePiece(std::string_view bytes, TextEncoding encoding,
                   char16_t* out) {
  const char* in = bytes.data();
  const char* const end = in + bytes.size();
  switch (encoding) {
    case TextEncoding::kAnsi:
      WidenBytes(in, end, out, AnsiDecodeTable().data());
      return bytes.size();
    case TextEncoding::kUtf8: {
      size_t written = 0;
      if (!DecodeUtf8(bytes, out, written)) {
        throw ELoadError("malformed UTF-8");
      }
      return written;
    }
    default: {
      size_t units = bytes.size() / 2;
      for (size_t i = 0; i < units; ++i) {
        out[i] = Utf16Unit(in + 2 * i, encoding);
      }
      return units;
    }
  }
}

// Ends an only reading of a file whose target failed.
struct TargetFailed {};

// The file from where it stands, for the RTF reader.
RtfByteSource Source(InputFile& file) {
  return [&file](char* buffer, size_t size) { return file.Read(buffer, size); };
}

}  // namespace

InputText::InputText() = default;
InputText::~InputText() = default;

void InputText::LoadFile(std::unique_ptr<InputFile> file) {
  KeepFile(std::move(file));
  if (Kept()) {
    CheckKept();
  }
}

void InputText::KeepFile(std::unique_ptr<InputFile> file) {
  char start[5] = {};
  file->Rewind();
  size_t got = ReadFull(*file, start, 5);
  std::string_view first(start, got);
  only_reading_ = OnlyReading::kNotYet;
  text_.clear();
  if (IsRtfDocument(first)) {
    bool any = false;
    file->Rewind();
    ReadRtfText(Source(*file), 0, [&](std::u16string_view text) {
      any = any || ContainsText(text);
      return !any;
    });
    form_ = Form::kRtf;
    has_text_ = any;
    file_ = std::move(file);
    return;
  }
  size_t mark = 0;
  encoding_ = EncodingOf(first, mark);
  form_ = Form::kKeptFile;
  has_text_ = false;
  file_ = std::move(file);
}

void InputText::LoadDocument(std::unique_ptr<InputFile> file,
                             DocumentKind kind) {
  KeepDocument(std::move(file), kind);
  CheckKept();
}

void InputText::KeepDocument(std::unique_ptr<InputFile> file,
                             DocumentKind kind) {
  form_ = Form::kKeptDocument;
  document_ = kind;
  facts_ = DocumentFacts{};
  has_text_ = false;
  only_reading_ = OnlyReading::kNotYet;
  file_ = std::move(file);
  text_.clear();
}

void InputText::CheckKept() {
  bool any = false;
  if (form_ == Form::kKeptFile) {
    ForEachBytePiece(*file_, encoding_, [&](std::string_view bytes) {
      any = CheckPiece(bytes, encoding_) || any;
    });
    form_ = Form::kFile;
  } else {
    FileBytes bytes(*file_);
    DocumentFacts facts = CheckDocument(bytes, document_);
    ReadDocumentText(bytes, document_, facts, [&](std::u16string_view text) {
      any = ContainsText(text);
      return !any;
    });
    form_ = Form::kDocument;
    facts_ = std::move(facts);
  }
  has_text_ = any;
  only_reading_ = OnlyReading::kNotYet;
}

void InputText::ReadOnce(TextTarget& target) const {
  if (only_reading_ != OnlyReading::kNotYet) {
    throw ELoadError("the input was read once already");
  }
  only_reading_ = OnlyReading::kUndone;
  // A failure of the target is the write's, not the input's: it ends the
  // reading, and goes on from here.
  std::exception_ptr target_failure;
  auto to_target = [&](auto&& step) {
    try {
      step();
      return true;
    } catch (...) {
      target_failure = std::current_exception();
      return false;
    }
  };
  bool any = false;
  bool read_again = false;
  try {
    if (form_ == Form::kKeptFile) {
      ForEachBytePiece(*file_, encoding_, [&](std::string_view bytes) {
        any = CheckUnits(bytes, encoding_) || any;
        char16_t* room = nullptr;
        if (!to_target([&] { room = target.Room(bytes.size()); })) {
          throw TargetFailed();
        }
        const size_t units = DecodePiece(bytes, encoding_, room);
        if (!to_target([&] { target.Commit(units); })) {
          throw TargetFailed();
        }
      });
    } else {
      FileBytes bytes(*file_);
      const DocumentFacts facts = ReadDocumentOnce(
          bytes, document_, [&](std::u16string_view text) {
            any = any || ContainsText(text);
            return to_target([&] { target.Append(text); });
          });
      read_again = facts.read_again;
    }
  } catch (const TargetFailed&) {
  } catch (...) {
    only_reading_ = OnlyReading::kBroken;
    throw;
  }
  if (target_failure) {
    std::rethrow_exception(target_failure);
  }
  if (read_again || !any) {
    throw ELoadError("the text of the only reading is not to be used");
  }
  target.Finish();
  only_reading_ = OnlyReading::kDone;
}

void InputText::SetText(std::u16string text) {
  file_.reset();
  form_ = Form::kText;
  text_ = std::move(text);
  has_text_ = ContainsText(text_);
}

void InputText::Read(TextTarget& target) const {
  switch (form_) {
    case Form::kText:
      target.Append(text_);
      break;
    case Form::kFile:
      ForEachBytePiece(*file_, encoding_, [&](std::string_view bytes) {
        target.Commit(DecodePiece(bytes, encoding_, target.Room(bytes.size())));
      });
      break;
    case Form::kRtf: {
      file_->Rewind();
      ReadRtfText(Source(*file_), kRtfPieceUnits,
                  [&](std::u16string_view text) {
                    target.Append(text);
                    return true;
                  });
      break;
    }
    case Form::kKeptFile:
    case Form::kKeptDocument:
      ReadOnce(target);
      return;
    case Form::kDocument: {
      FileBytes bytes(*file_);
      ReadDocumentText(bytes, document_, facts_,
                       [&](std::u16string_view text) {
                         target.Append(text);
                         return true;
                       });
      break;
    }
  }
  target.Finish();
}

}  // namespace brlform
