// Whether the file system that holds a path answers at all.
#ifndef BRLFORM_SYSTEM_DRIVE_H_
#define BRLFORM_SYSTEM_DRIVE_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace brlform {

// Total size in bytes of the file system that holds `path` (the nearest
// existing directory at or above its full path), or -1 when it cannot be
// queried. A file system that does not answer within about two seconds (a
// hung network or FUSE mount) gives -1 as well; the program is never held up
// longer. Neither the file nor its directory needs to exist.
std::int64_t DriveSize(std::u16string_view path);

// True exactly when DriveSize(path) is 0 or more.
bool DriveReady(std::u16string_view path);

// The "drive" that holds `path` as the user is told of it: the mount point
// that holds its full path ("/" when the mount table cannot be read).
std::u16string DriveName(std::u16string_view path);

}  // namespace brlform

#endif  // BRLFORM_SYSTEM_DRIVE_H_
