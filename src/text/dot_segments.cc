// "." and ".." resolved, for file names (UTF-16) and part names (bytes).
#include "text/dot_segments.h"

#include <vector>

namespace brlform {
namespace {

template <typename Char>
size_t Resolve(std::basic_string_view<Char> path, Char separator,
               std::basic_string<Char>& out) {
  using View = std::basic_string_view<Char>;
  // One array of two dots gives both views: its first unit is ".", both units are "..". The views
  // carry their own length, so no terminator is needed.
  static constexpr Char kDot[] = {Char('.'), Char('.')};
  const View dot(kDot, 1);
  const View dot_dot(kDot, 2);
  std::vector<View> segments;
  while (!path.empty()) {
    // When no separator is left, find answers npos: substr(0, npos) takes the rest as the last
    // segment, and path becomes empty, which ends the loop.
    const size_t end = path.find(separator);
    const View segment = path.substr(0, end);
    path = end == View::npos ? View() : path.substr(end + 1);
    // ".." with nothing to take back is dropped, so "/../a" gives "/a".
    if (segment == dot_dot) {
      if (!segments.empty()) {
        segments.pop_back();
      }
    } else if (!segment.empty() && segment != dot) {
      segments.push_back(segment);
    }
  }
  for (View segment : segments) {
    out += separator;
    out += segment;
  }
  return segments.size();
}

}  // namespace

size_t AppendDotResolved(std::u16string_view path, char16_t separator,
                         std::u16string& out) {
  return Resolve(path, separator, out);
}

size_t AppendDotResolved(std::string_view path, char separator,
                         std::string& out) {
  return Resolve(path, separator, out);
}

}  // namespace brlform
