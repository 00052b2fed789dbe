// File names: full paths, extensions, and whether a file exists.
#ifndef BRLFORM_SYSTEM_FILE_NAMES_H_
#define BRLFORM_SYSTEM_FILE_NAMES_H_

#include <filesystem>
#include <string>
#include <string_view>

namespace brlform {

// `name` as a full path: a relative name is taken against `base_dir` (itself
// a full path), empty, "." and ".." segments are resolved as text; symbolic
// links are not looked at. ".." at the root stays at the root (on Windows
// the root of a drive, "C:\", or of a share, "\\server\share").
std::u16string ExpandFileNameFrom(std::u16string_view base_dir,
                                  std::u16string_view name);

// ExpandFileNameFrom against the current directory.
std::u16string ExpandFileName(std::u16string_view name);

// True when `name` holds a "." after its last directory separator ("/" on
// POSIX; "\" and the colon of a drive on Windows); the extension runs from
// there to the end, so "a." has one.
bool HasExtension(std::u16string_view name);

// True when `name`, symbolic links followed, refers to an existing entry
// that is not a directory.
bool FileExists(std::u16string_view name);

// True when `a` and `b`, symbolic links followed, are one and the same file
// (the same device and inode; on Windows the same volume serial number and
// file index), as two hard links or a link and its target are. False when
// either does not exist.
bool IsSameFile(std::u16string_view a, std::u16string_view b);

// True when `a` and `b`, each as ExpandFileName gives it, name the same
// entry as the system compares names: exactly, case included, on POSIX;
// without regard to case on Windows. Only the names are compared.
bool SameFileName(std::u16string_view a, std::u16string_view b);

// `name` as the standard library's file system functions take it: the
// system's bytes on POSIX (see NativeString), wide characters on Windows.
std::filesystem::path FileSystemPath(std::u16string_view name);

// True where "/" separates directories (POSIX), so that a "/" in a file
// argument need not open a switch; false on Windows, where "\" does.
bool SlashSeparatesDirectories();

}  // namespace brlform

#endif  // BRLFORM_SYSTEM_FILE_NAMES_H_
