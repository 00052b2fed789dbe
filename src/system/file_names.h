// File names: full paths, extensions, and whether a file exists.
#ifndef BRLFORM_SYSTEM_FILE_NAMES_H_
#define BRLFORM_SYSTEM_FILE_NAMES_H_

#include <string>
#include <string_view>

namespace brlform {

// `name` as a full path: a relative name is taken against `base_dir` (itself
// a full path), empty, "." and ".." segments are resolved as text; symbolic
// links are not looked at. ".." at the root stays at the root.
std::u16string ExpandFileNameFrom(std::u16string_view base_dir,
                                  std::u16string_view name);

// ExpandFileNameFrom against the current directory.
std::u16string ExpandFileName(std::u16string_view name);

// True when `name` holds a "." after its last directory separator; the
// extension runs from there to the end, so "a." has one.
bool HasExtension(std::u16string_view name);

// True when `name`, symbolic links followed, refers to an existing entry
// that is not a directory.
bool FileExists(std::u16string_view name);

// True when `a` and `b`, symbolic links followed, are one and the same file
// (the same device and inode), as two hard links or a link and its target
// are. False when either does not exist.
bool IsSameFile(std::u16string_view a, std::u16string_view b);

}  // namespace brlform

#endif  // BRLFORM_SYSTEM_FILE_NAMES_H_
