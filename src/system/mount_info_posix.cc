// Parsing mountinfo text; the file itself is read by the drive probe.
#include "system/mount_info_posix.h"

namespace brlform {
namespace {

bool IsOctalDigit(char c) {
  return c >= '0' && c <= '7';
}

// Splits one line at blanks; mountinfo fields never hold a raw blank.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t pos = 0;
  while (pos < line.size()) {
    size_t end = line.find(' ', pos);
    if (end == std::string_view::npos) {
      end = line.size();
    }
    // Runs of blanks give empty pieces, which are dropped: "a  b" splits into "a" and "b".
    if (end > pos) {
      fields.push_back(line.substr(pos, end - pos));
    }
    pos = end + 1;
  }
  return fields;
}

bool Holds(std::string_view mount_point, std::string_view path) {
  // A prefix counts only where it ends at a "/" in `path` or ends with one itself: "/mnt" holds
  // "/mnt" and "/mnt/x" but not "/mnt2", and "/" holds every full path.
  if (path.substr(0, mount_point.size()) != mount_point) {
    return false;
  }
  return path.size() == mount_point.size() || mount_point.ends_with('/') ||
         path[mount_point.size()] == '/';
}

}  // namespace

std::string DecodeMountField(std::string_view field) {
  std::string decoded;
  decoded.reserve(field.size());
  for (size_t i = 0; i < field.size(); ++i) {
    // The bound leaves room for three digits after the backslash; "\040" gives 4*8+0 = 32, a
    // blank, and the digits are then skipped.
    if (field[i] == '\\' && i + 3 < field.size() &&
        IsOctalDigit(field[i + 1]) && IsOctalDigit(field[i + 2]) &&
        IsOctalDigit(field[i + 3])) {
      decoded.push_back(static_cast<char>((field[i + 1] - '0') * 64 +
                                          (field[i + 2] - '0') * 8 +
                                          (field[i + 3] - '0')));
      i += 3;
    } else {
      decoded.push_back(field[i]);
    }
  }
  return decoded;
}

std::vector<std::string> MountPoints(std::string_view mountinfo) {
  std::vector<std::string> points;
  size_t pos = 0;
  while (pos < mountinfo.size()) {
    size_t end = mountinfo.find('\n', pos);
    if (end == std::string_view::npos) {
      end = mountinfo.size();
    }
    std::vector<std::string_view> fields =
        Fields(mountinfo.substr(pos, end - pos));
    // The fifth field, index 4, is the mount point.
    if (fields.size() >= 5) {
      points.push_back(DecodeMountField(fields[4]));
    }
    // Steps over the newline; a final newline leaves no further line to parse.
    pos = end + 1;
  }
  return points;
}

std::string MountPointOf(const std::vector<std::string>& mount_points,
                         std::string_view path) {
  std::string best;
  bool found = false;
  for (const std::string& point : mount_points) {
    // Only a strictly longer match replaces the best, so among equal lengths the first one met is
    // kept; no match leaves `best` empty.
    if (Holds(point, path) && (!found || point.size() > best.size())) {
      best = point;
      found = true;
    }
  }
  return best;
}

}  // namespace brlform
