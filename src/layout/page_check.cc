// The checks of brlview /P.
#include "layout/page_check.h"

#include <string>

#include "layout/layout_settings.h"

namespace brlform {
namespace {

// Cell 0 has no dots raised (U+2800), the blank cell that PageLabelOf skips at a line's end.
constexpr std::int32_t kBlankCell = 0;

std::u16string Number(int value) {
  std::u16string digits;
  // Each character of std::to_string is ASCII, so widening it keeps its code point.
  for (char c : std::to_string(value)) {
    digits += static_cast<char16_t>(c);
  }
  return digits;
}

// The digit a cell stands for in a page number (a = 1 ... i = 9, j = 0),
// the same cells in both codes; -1 for any other cell.
int DigitOfCell(std::int32_t cell) {
  // Digit 0 maps to the letter 'j' and digit 3 to 'a' + 2 = 'c'; each digit costs one CellOf
  // lookup, so a cell that is no digit costs ten.
  for (int digit = 0; digit < 10; ++digit) {
    const char letter = static_cast<char>(digit == 0 ? 'j' : 'a' + digit - 1);
    if (cell == CellOf(BrailleCode::kGerman, static_cast<char16_t>(letter))) {
      return digit;
    }
  }
  return -1;
}

std::u16string CharacterText(char32_t c) {
  std::u16string text;
  // A code point above the BMP is written as its surrogate pair; control characters (below 0x20
  // and 0x7F) are left out of the quotes, so only their hex shows.
  if (c >= 0x10000) {
    text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
    text += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
  } else if (c >= 0x20 && c != 0x7F) {
    text += static_cast<char16_t>(c);
  }
  std::u16string hex;
  // Runs while digits remain or fewer than four are written, so 0x9 gives "0009", 0 gives "0000"
  // and 0x1F600 gives "1F600".
  for (char32_t value = c; value > 0 || hex.size() < 4; value >>= 4) {
    hex.insert(hex.begin(), u"0123456789ABCDEF"[value & 15]);
  }
  return u"\"" + text + u"\" (U+" + hex + u")";
}

}  // namespace

std::u16string PageFaultLine(const PageFault& fault) {
  std::u16string where =
      fault.Page == 0 ? u"Kopf" : u"Seite " + Number(fault.Page);
  if (fault.Line > 0) {
    where += u", Zeile " + Number(fault.Line);
  }
  return where + u": " + fault.Text;
}

// Reads digit cells backwards from the last non-blank cell; for "#abc" the ones digit is c, giving
// 3 + 20 + 100 = 123.
int PageLabelOf(const BrailleLine& line, size_t& trailing_blanks) {
  size_t end = line.size();
  while (end > 0 && line[end - 1] == kBlankCell) {
    --end;
  }
  trailing_blanks = line.size() - end;
  int value = 0;
  int scale = 1;
  size_t at = end;
  // Scale stops after 1000000, so at most seven digits are read and the value stays below 10^7; a
  // longer run leaves a digit before them, not the number sign, and answers 0.
  while (at > 0 && DigitOfCell(line[at - 1]) >= 0 && scale <= 1000000) {
    value += DigitOfCell(line[at - 1]) * scale;
    scale *= 10;
    --at;
  }
  const std::int32_t number_sign = CellOf(BrailleCode::kGerman, u'#');
  // at == end means no digit was found; at == 0 means the digits start the line with no number
  // sign before them.
  if (at == end || at == 0 || line[at - 1] != number_sign) {
    return 0;
  }
  // The number sign starts the line or follows a blank.
  if (at >= 2 && line[at - 2] != kBlankCell) {
    return 0;
  }
  return value;
}

PageChecker::PageChecker(int width, int length,
                         std::function<void(const PageFault&)> report)
    : given_width_(width),
      given_length_(length),
      width_(width > 0 ? width : kDefaultCharsPerLine),
      length_(length > 0 ? length : kDefaultLinesPerPage),
      report_(std::move(report)) {}

void PageChecker::Volume(int cols, int rows) {
  // Each PEF volume may reset width and length for the pages after it, but only where the command
  // line gave 0.
  if (given_width_ == 0 && cols > 0) {
    width_ = cols;
  }
  if (given_length_ == 0 && rows > 0) {
    length_ = rows;
  }
}

void PageChecker::Fault(const StructureFault& fault) {
  Report(fault.Page, 0, fault.Text);
}

void PageChecker::Report(int page, int line, std::u16string text) {
  // The count alone decides HasFaults.
  ++faults_;
  report_(PageFault{page, line, std::move(text)});
}

void PageChecker::Page(const BraillePage& page) {
  // The page is counted first, so every report below names this page.
  ++page_;
  const int lines = static_cast<int>(page.Lines.size());
  for (int i = 0; i < lines; ++i) {
    CheckLine(page.Lines[static_cast<size_t>(i)], i + 1);
  }
  if (lines > length_) {
    Report(page_, 0,
           u"Die Seite hat " + Number(lines) +
               u" Zeilen, mehr als die Seitenlänge " + Number(length_) + u".");
  } else if (lines < length_) {
    Report(page_, 0,
           u"Die Seite hat nur " + Number(lines) + u" von " + Number(length_) +
               u" Zeilen: der Seitenvorschub kommt zu früh.");
  }
  if (!page.FormFeed) {
    Report(page_, 0, u"Die Seite endet nicht mit einem Seitenvorschub.");
  }
  CheckNumber(page);
}

void PageChecker::CheckLine(const BrailleLine& line, int line_number) {
  if (line.size() > static_cast<size_t>(width_)) {
    Report(page_, line_number,
           u"Die Zeile hat " + Number(static_cast<int>(line.size())) +
               u" Zellen, mehr als die Breite " + Number(width_) + u".");
  }
  for (const std::int32_t entry : line) {
    if (!IsCell(entry)) {
      // Each such entry is reported on its own, so three foreign characters on a line give three
      // faults.
      Report(page_, line_number,
             u"Das Zeichen " + CharacterText(CharacterOf(entry)) +
                 u" ist keine Braillezelle des Codes.");
    }
  }
}

void PageChecker::CheckNumber(const BraillePage& page) {
  size_t trailing = 0;
  const int label =
      page.Lines.empty() ? 0 : PageLabelOf(page.Lines.back(), trailing);
  if (label == 0) {
    // Pages without a label are only faults once some page has shown one.
    if (first_label_page_ > 0) {
      Report(page_, 0, u"Die Seitennummer fehlt.");
    }
    return;
  }
  if (first_label_page_ == 0) {
    first_label_page_ = page_;
    first_label_ = label;
    // The first label found makes every earlier page a fault after the fact.
    for (int earlier = 1; earlier < page_; ++earlier) {
      Report(earlier, 0, u"Die Seitennummer fehlt.");
    }
  }
  // For example, label 5 on page 2 means page 4 must carry 7.
  const int expected = first_label_ + (page_ - first_label_page_);
  if (label != expected) {
    Report(page_, static_cast<int>(page.Lines.size()),
           u"Die Seitennummer ist " + Number(label) + u" statt " +
               Number(expected) + u".");
  }
  // Lines is not empty here, as a nonzero label came from its last line.
  if (trailing > 0 || page.Lines.back().size() != static_cast<size_t>(width_)) {
    Report(page_, static_cast<int>(page.Lines.size()),
           u"Die Seitennummer endet nicht in der letzten Spalte " +
               Number(width_) + u".");
  }
}

}  // namespace brlform
