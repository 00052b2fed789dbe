// UTF-8 and UTF-16 files, decoded into a buffer of whole lines that is
// handed on and filled again.
#include "format/encoded_text.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "format/text_decoding.h"
#include "format/trimming.h"
#include "system/code_page.h"
#include "system/utf8.h"

namespace brlform {
namespace {

constexpr size_t kSliceSize = 1 << 20;  // bytes decoded at a time

char16_t Utf16Unit(const char* at, TEncoding encoding) {
  auto first = static_cast<unsigned char>(at[0]);
  auto second = static_cast<unsigned char>(at[1]);
  return encoding == TEncoding::kUtf16Be
             ? static_cast<char16_t>((first << 8) | second)
             : static_cast<char16_t>((second << 8) | first);
}

// Decoded units, handed on in whole lines; the start of a line waits for
// the rest of it.
template <typename Unit>
class LineBuffer {
 public:
  using View = std::basic_string_view<Unit>;

  // Room for `count` more units.
  Unit* Room(size_t count) {
    if (used_ + count > capacity_) {
      capacity_ = std::max(2 * (used_ + count), kSliceSize);
      std::unique_ptr<Unit[]> larger(new Unit[capacity_]);  // not cleared
      std::copy_n(units_.get(), used_, larger.get());
      units_ = std::move(larger);
    }
    return units_.get() + used_;
  }

  void Commit(size_t count) { used_ += count; }
  View Text() const { return View(units_.get(), used_); }
  void Clear() { used_ = 0; }

  // Hands on the units up to the last line end, of which only the last
  // `fresh` units can hold one, unless a CR stands right before them.
  template <typename Piece>
  void HandOnWholeLines(size_t fresh, Piece&& piece) {
    size_t whole = EndOfWholeLines(fresh);
    if (whole > 0) {
      piece(View(units_.get(), whole), false);
      std::copy(units_.get() + whole, units_.get() + used_, units_.get());
      used_ -= whole;
    }
  }

 private:
  // After the last LF, else after the last CR that is not the last unit
  // (it may be the CR of a CR LF whose LF is still to come); 0 if none.
  size_t EndOfWholeLines(size_t fresh) const {
    View text = Text();
    size_t from = used_ - fresh > 0 ? used_ - fresh - 1 : 0;
    View tail = text.substr(from);
    size_t lf = tail.rfind(Unit('\n'));
    if (lf != View::npos) {
      return from + lf + 1;
    }
    size_t cr =
        tail.size() < 2 ? View::npos : tail.rfind(Unit('\r'), tail.size() - 2);
    return cr == View::npos ? 0 : from + cr + 1;
  }

  std::unique_ptr<Unit[]> units_;
  size_t used_ = 0;
  size_t capacity_ = 0;
};

// The end of the slice from `from` on: a megabyte at most, no character
// cut in two (a surrogate pair may be, as it is two units anyway).
size_t SliceEnd(std::string_view bytes, size_t from, TEncoding encoding) {
  if (encoding == TEncoding::kUtf8) {
    return Utf8SliceEnd(bytes, from, kSliceSize);
  }
  size_t usable = bytes.size() & ~size_t{1};
  return std::min(usable, from + kSliceSize);
}

TAnsiDecoding DecodeAsAnsi(std::string_view slice, TEncoding encoding,
                           char* out, size_t& written) {
  if (encoding == TEncoding::kUtf8) {
    return DecodeUtf8AsAnsi(slice, out, written);
  }
  written = slice.size() / 2;
  for (size_t i = 0; i < written; ++i) {
    char16_t unit = Utf16Unit(slice.data() + 2 * i, encoding);
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
      out[i] = static_cast<char>(unit);
      continue;
    }
    int byte = SameLayoutAnsiByte(unit);
    if (byte < 0) {
      return TAnsiDecoding::kNotAnsi;
    }
    out[i] = static_cast<char>(byte);
  }
  return TAnsiDecoding::kDone;
}

size_t DecodeAsUtf16(std::string_view slice, TEncoding encoding,
                     char16_t* out) {
  size_t written = 0;
  if (encoding == TEncoding::kUtf8) {
    if (!DecodeUtf8(slice, out, written)) {
      throw ELoadError("the input changed while it was read");
    }
    return written;
  }
  written = slice.size() / 2;
  for (size_t i = 0; i < written; ++i) {
    out[i] = Utf16Unit(slice.data() + 2 * i, encoding);
  }
  return written;
}

}  // namespace

bool CheckEncodedText(std::string_view bytes, TEncoding encoding) {
  if (encoding == TEncoding::kUtf8) {
    if (!IsWellFormedUtf8(bytes)) {
      throw ELoadError("malformed UTF-8");
    }
    // In UTF-8 a zero byte is NUL itself, and every byte of a character
    // beyond ASCII stands above the blank.
    if (bytes.find('\0') != std::string_view::npos) {
      throw ELoadError("the text holds a NUL character");
    }
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char byte) { return !IsBlankOrControl(byte); });
  }
  if (bytes.size() == 1) {
    throw ELoadError("UTF-16 text of a single byte");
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

void DecodeInPieces(
    std::string_view bytes, TEncoding encoding,
    const std::function<void(std::string_view, bool)>& ansi_piece,
    const std::function<void(std::u16string_view, bool)>& utf16_piece) {
  LineBuffer<char> narrow;
  LineBuffer<char16_t> wide;
  bool as_ansi = true;
  for (size_t from = 0, end; from < bytes.size(); from = end) {
    end = SliceEnd(bytes, from, encoding);
    if (end == from) {
      break;  // the odd last byte of UTF-16
    }
    std::string_view slice = bytes.substr(from, end - from);
    bool more = end < bytes.size();
    if (as_ansi) {
      size_t written = 0;
      switch (
          DecodeAsAnsi(slice, encoding, narrow.Room(slice.size()), written)) {
        case TAnsiDecoding::kDone:
          narrow.Commit(written);
          if (more) {
            narrow.HandOnWholeLines(written, ansi_piece);
          }
          continue;
        case TAnsiDecoding::kMalformed:
          throw ELoadError("the input changed while it was read");
        case TAnsiDecoding::kNotAnsi:
          break;
      }
      // From here on the text goes as UTF-16, from the start of the line
      // held back: its bytes stand for what they will be written as, so
      // they lay out the same as characters.
      as_ansi = false;
      std::string_view held = narrow.Text();
      const auto& table = AnsiDecodeTable();
      std::transform(
          held.begin(), held.end(), wide.Room(held.size()),
          [&](char byte) { return table[static_cast<unsigned char>(byte)]; });
      wide.Commit(held.size());
      narrow.Clear();
    }
    size_t written = DecodeAsUtf16(slice, encoding, wide.Room(slice.size()));
    wide.Commit(written);
    if (more) {
      wide.HandOnWholeLines(written, utf16_piece);
    }
  }
  if (as_ansi) {
    ansi_piece(narrow.Text(), true);
  } else {
    utf16_piece(wide.Text(), true);
  }
}

}  // namespace brlform
