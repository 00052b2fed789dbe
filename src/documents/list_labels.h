// What DOCX and ODT list levels share: the kind of label a level shows, and
// the reading of the number values their XML holds.
#ifndef BRLFORM_DOCUMENTS_LIST_LABELS_H_
#define BRLFORM_DOCUMENTS_LIST_LABELS_H_

#include <cstdint>
#include <string_view>

namespace brlform {

// The label of a list level: a number in some format, a bullet, or none.
enum class ListLabelKind : std::uint8_t { kNumber, kBullet, kNone };

// The decimal integer `value` (an optional sign and digits, nothing else),
// or `otherwise` when it is none or out of range.
std::int64_t DecimalValue(std::string_view value, std::int64_t otherwise);

}  // namespace brlform

#endif  // BRLFORM_DOCUMENTS_LIST_LABELS_H_
