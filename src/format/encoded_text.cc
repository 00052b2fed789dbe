// UTF-8 and UTF-16 files, decoded into a buffer of whole lines that is
// handed on and filled again.
#include "format/encoded_text.h"

#include <algorithm>
#include <memory>

#include "format/text_decoding.h"
#include "system/code_page.h"
#include "text/trimming.h"
#include "text/utf16.h"
#include "text/utf8.h"
#include "text/utf8_decoding.h"

namespace brlform {
namespace {

constexpr size_t kSliceSize = 1 << 20;  // bytes decoded at a time

char16_t Utf16Unit(const char* at, TEncoding encoding) {
  return ReadUtf16Unit(at, encoding == TEncoding::kUtf16Be);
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

// Decodes `slice` to ANSI bytes of the same layout; on kNotAnsi `read` is
// where the character without one begins and `written` counts the bytes
// before it.
TAnsiDecoding DecodeAsAnsi(std::string_view slice, TEncoding encoding,
                           char* out, size_t& written, size_t& read) {
  if (encoding == TEncoding::kUtf8) {
    return DecodeUtf8AsAnsi(slice, out, written, read);
  }
  const size_t units = slice.size() / 2;
  for (size_t i = 0; i < units; ++i) {
    char16_t unit = Utf16Unit(slice.data() + 2 * i, encoding);
    int byte = SameLayoutAnsiByte(unit);
    if (byte < 0) {
      written = i;
      read = 2 * i;
      return TAnsiDecoding::kNotAnsi;
    }
    out[i] = static_cast<char>(byte);
  }
  written = units;
  read = 2 * units;
  return TAnsiDecoding::kDone;
}

// Where the line that holds `from` ends in `slice`: right after its LF, or
// the end of the slice.
size_t AfterLineFeed(std::string_view slice, size_t from, TEncoding encoding) {
  if (encoding == TEncoding::kUtf8) {
    size_t lf = slice.find('\n', from);
    return lf == std::string_view::npos ? slice.size() : lf + 1;
  }
  for (size_t i = from; i + 1 < slice.size(); i += 2) {
    if (Utf16Unit(slice.data() + i, encoding) == u'\n') {
      return i + 2;
    }
  }
  return slice.size();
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
    return ContainsText(bytes);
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
  // At most one of the two holds text at any time: the start of a line that
  // waits for the rest of it.
  LineBuffer<char> narrow;
  LineBuffer<char16_t> wide;
  for (size_t from = 0, end; from < bytes.size(); from = end) {
    end = SliceEnd(bytes, from, encoding);
    if (end == from) {
      break;  // the odd last byte of UTF-16
    }
    std::string_view slice = bytes.substr(from, end - from);
    for (size_t at = 0; at < slice.size();) {
      std::string_view rest = slice.substr(at);
      if (wide.Text().empty()) {
        size_t written = 0, read = 0;
        TAnsiDecoding result = DecodeAsAnsi(
            rest, encoding, narrow.Room(rest.size()), written, read);
        if (result == TAnsiDecoding::kMalformed) {
          throw ELoadError("the input changed while it was read");
        }
        narrow.Commit(written);
        narrow.HandOnWholeLines(written, ansi_piece);
        if (result == TAnsiDecoding::kDone) {
          break;
        }
        // The line that holds a character without ANSI byte of the same
        // layout goes as UTF-16, from its start held back: those bytes stand
        // for what they will be written as, so they lay out the same as
        // characters.
        at += read;
        std::string_view held = narrow.Text();
        const auto& table = AnsiDecodeTable();
        std::transform(
            held.begin(), held.end(), wide.Room(held.size()),
            [&](char byte) { return table[static_cast<unsigned char>(byte)]; });
        wide.Commit(held.size());
        narrow.Clear();
      }
      // UTF-16 to the end of this line; the lines after it may be ANSI
      // again.
      size_t line_end = AfterLineFeed(slice, at, encoding);
      std::string_view line = slice.substr(at, line_end - at);
      size_t written = DecodeAsUtf16(line, encoding, wide.Room(line.size()));
      wide.Commit(written);
      wide.HandOnWholeLines(written, utf16_piece);
      at = line_end;
    }
  }
  if (wide.Text().empty()) {
    ansi_piece(narrow.Text(), true);
  } else {
    utf16_piece(wide.Text(), true);
  }
}

}  // namespace brlform
