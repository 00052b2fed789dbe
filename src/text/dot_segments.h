// Paths resolved as text: the "." and ".." segments of a file name or of a
// package part's name taken out, without asking any file system.
#ifndef BRLFORM_TEXT_DOT_SEGMENTS_H_
#define BRLFORM_TEXT_DOT_SEGMENTS_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace brlform {

// Appends the segments of `path`, which `separator` divides, to `out`, each
// after a `separator`: empty and "." segments are left out, and ".." takes
// back the segment before it (at the top, where there is none, it goes
// without a trace). Answers the number of segments appended.
size_t AppendDotResolved(std::u16string_view path, char16_t separator,
                         std::u16string& out);
size_t AppendDotResolved(std::string_view path, char separator,
                         std::string& out);

}  // namespace brlform

#endif  // BRLFORM_TEXT_DOT_SEGMENTS_H_
