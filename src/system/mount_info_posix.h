// Reading the mount table that the kernel gives in /proc/self/mountinfo.
#ifndef BRLFORM_SYSTEM_MOUNT_INFO_POSIX_H_
#define BRLFORM_SYSTEM_MOUNT_INFO_POSIX_H_

#include <string>
#include <string_view>
#include <vector>

namespace brlform {

// Decodes the octal escapes of a mountinfo field ("\040" is a blank, "\134"
// a backslash). A backslash not followed by three octal digits stays as it is.
std::string DecodeMountField(std::string_view field);

// The mount points of a mountinfo text (the fifth field of every line),
// decoded, in the order of the lines. Lines with fewer fields are skipped.
std::vector<std::string> MountPoints(std::string_view mountinfo);

// The longest of `mount_points` that holds `path` (a full path): equal to
// it, or a prefix of it that ends at a "/". Empty when none does.
std::string MountPointOf(const std::vector<std::string>& mount_points,
                         std::string_view path);

}  // namespace brlform

#endif  // BRLFORM_SYSTEM_MOUNT_INFO_POSIX_H_
