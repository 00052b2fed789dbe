// The Braille page number that ends each page's last line.
#ifndef BRLFORM_LAYOUT_PAGE_LABELS_H_
#define BRLFORM_LAYOUT_PAGE_LABELS_H_

#include <cstdint>
#include <string>

namespace brlform {

// The Braille ASCII page label of page `n` (n >= 1): "#" and one letter per
// decimal digit, a to i for 1 to 9 and j for 0 (25 gives "#be").
std::u16string BrailleNumber(std::int64_t n);

}  // namespace brlform

#endif  // BRLFORM_LAYOUT_PAGE_LABELS_H_
