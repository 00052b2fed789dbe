// Checking the pages of a finished Braille file: widths, lengths, page
// numbers, form feeds and characters, as brlform writes them.
#ifndef BRLFORM_LAYOUT_PAGE_CHECK_H_
#define BRLFORM_LAYOUT_PAGE_CHECK_H_

#include <functional>
#include <string>

#include "layout/braille_pages.h"

namespace brlform {

// A fault, pages and lines counted from 1; Line 0 for the page as a whole,
// Page 0 for the head of a PEF.
struct PageFault {
  int Page = 0;
  int Line = 0;
  std::u16string Text;
};

// "Seite 3, Zeile 12: Text", "Seite 3: Text" or "Kopf: Text".
std::u16string PageFaultLine(const PageFault& fault);

// Checks each page as it comes and tells `report` of every fault: a line
// longer than the width, a page longer or (ended by a form feed or a PEF
// page) shorter than the length, a page without its form feed, a character
// that is no cell, and the page numbers: where any page carries one (a
// number sign and the letters a to j at the end of its last line), every
// page carries the next number, ending in the line's last column.
class PageChecker : public PageVisitor {
 public:
  // `width` and `length`: 0 where the command line gave none; then a PEF
  // volume's cols and rows count, else brlform's defaults.
  PageChecker(int width, int length,
              std::function<void(const PageFault&)> report);

  void Volume(int cols, int rows) override;
  void Page(const BraillePage& page) override;
  void Fault(const StructureFault& fault) override;

  bool HasFaults() const { return faults_ > 0; }

 private:
  void Report(int page, int line, std::u16string text);
  void CheckLine(const BrailleLine& line, int line_number);
  void CheckNumber(const BraillePage& page);

  int given_width_;
  int given_length_;
  int width_;
  int length_;
  std::function<void(const PageFault&)> report_;
  int page_ = 0;
  int first_label_page_ = 0;  // 0: no page number seen yet
  int first_label_ = 0;
  int faults_ = 0;
};

// The page number that `line` ends in, blanks after it skipped, or 0; with
// the number of blank cells after it in `trailing_blanks`.
int PageLabelOf(const BrailleLine& line, size_t& trailing_blanks);

}  // namespace brlform

#endif  // BRLFORM_LAYOUT_PAGE_CHECK_H_
