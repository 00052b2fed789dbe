// Showing the pages of a Braille file as Unicode Braille text.
#ifndef BRLFORM_LAYOUT_PAGE_VIEW_H_
#define BRLFORM_LAYOUT_PAGE_VIEW_H_

#include <functional>
#include <string>
#include <string_view>

#include "layout/braille_pages.h"

namespace brlform {

// Writes each page as UTF-8 text to `write`: a heading "Seite N" (N counted
// from 1), then the lines in a frame as wide as the width, each cell as its
// Unicode Braille character (U+2800 + cell), short lines filled with blank
// cells. A character that is no cell shows as itself (a control character
// as U+FFFD); a line longer than
// the width sticks out of the frame.
class PageViewer : public PageVisitor {
 public:
  // `width`: 0 where the command line gave none (see PageChecker).
  PageViewer(int width, std::function<void(std::string_view)> write);

  void Volume(int cols, int rows) override;
  void Page(const BraillePage& page) override;
  void Fault(const StructureFault&) override {}

 private:
  bool given_width_;
  int width_;
  std::function<void(std::string_view)> write_;
  int page_ = 0;
};

}  // namespace brlform

#endif  // BRLFORM_LAYOUT_PAGE_VIEW_H_
