// The pages of brlview, framed.
#include "layout/page_view.h"

#include <string>

#include "layout/layout_settings.h"

namespace brlform {
namespace {

// Encodes one code point as UTF-8 of one to four bytes, chosen by range; U+2800 (below 0x10000)
// gives the three bytes E2 A0 80.
void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// A count of zero or less appends nothing, so a line longer than the width gets no fill.
void AppendRepeated(std::string_view piece, int count, std::string& out) {
  for (int i = 0; i < count; ++i) {
    out += piece;
  }
}

}  // namespace

// Only a positive width counts as given; otherwise the default holds until Volume offers the
// file's own column count.
PageViewer::PageViewer(int width, std::function<void(std::string_view)> write)
    : given_width_(width > 0),
      width_(width > 0 ? width : kDefaultCharsPerLine),
      write_(std::move(write)) {}

// The file's width replaces the default only when the command line gave none; the row count is
// ignored.
void PageViewer::Volume(int cols, int) {
  if (!given_width_ && cols > 0) {
    width_ = cols;
  }
}

void PageViewer::Page(const BraillePage& page) {
  // page_ is never reset, so numbering runs on across volumes.
  ++page_;
  std::string out = "Seite " + std::to_string(page_) + "\n";
  out += "\u250C";
  AppendRepeated("\u2500", width_, out);
  out += "\u2510\n";
  for (const BrailleLine& line : page.Lines) {
    out += "\u2502";
    for (const std::int32_t entry : line) {
      // A cell entry becomes U+2800 plus its value, so cell 1 shows as U+2801; other entries show
      // as their character, with controls below 0x20 replaced so the frame's right edge stays in
      // line.
      AppendUtf8(IsCell(entry) ? 0x2800 + static_cast<char32_t>(entry)
                 : CharacterOf(entry) < 0x20
                     ? U'\uFFFD'  // keeps the frame whole
                     : CharacterOf(entry),
                 out);
    }
    // With width 32 and a line of 20 entries, 12 blank cells fill it out to the frame.
    AppendRepeated("\u2800", width_ - static_cast<int>(line.size()), out);
    out += "\u2502\n";
  }
  out += "\u2514";
  AppendRepeated("\u2500", width_, out);
  out += "\u2518\n";
  // The whole framed page goes to write_ in a single call.
  write_(out);
}

}  // namespace brlform
