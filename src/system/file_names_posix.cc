// File names on POSIX: "/" separates directories, names are case sensitive.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "system/file_names.h"
#include "system/native_string.h"
#include "text/dot_segments.h"

namespace brlform {
namespace {

// getcwd is retried with a buffer doubled on ERANGE (4096, 8192, …); any other failure, such as a
// removed current directory, gives "/".
std::u16string CurrentDirectory() {
  std::vector<char> buffer(4096);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) {
      return u"/";
    }
    buffer.resize(buffer.size() * 2);
  }
  return FromNativeString(buffer.data());
}

}  // namespace

std::u16string ExpandFileNameFrom(std::u16string_view base_dir,
                                  std::u16string_view name) {
  std::u16string joined;
  // A name without a leading "/" is joined to the base, e.g. "/home/u" and "../x" give
  // "/home/u/../x", which resolves to "/home/x"; an empty name gives the base itself.
  if (name.empty() || name.front() != u'/') {
    joined.assign(base_dir);
    joined += u'/';
  }
  joined += name;
  std::u16string full;
  // When AppendDotResolved answers 0 the result is "/" rather than the built text.
  return AppendDotResolved(joined, u'/', full) == 0 ? u"/" : full;
}

std::u16string ExpandFileName(std::u16string_view name) {
  return ExpandFileNameFrom(CurrentDirectory(), name);
}

bool HasExtension(std::u16string_view name) {
  // Only a "." after the last "/" counts: "dir.d/file" has none, while "a." has one.
  size_t dot = name.rfind(u'.');
  size_t slash = name.rfind(u'/');
  return dot != std::u16string_view::npos &&
         (slash == std::u16string_view::npos || dot > slash);
}

bool FileExists(std::u16string_view name) {
  struct stat info;
  // stat follows links, so a dangling link gives false.
  return stat(NativeString(name).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool IsSameFile(std::u16string_view a, std::u16string_view b) {
  struct stat info_a;
  struct stat info_b;
  return stat(NativeString(a).c_str(), &info_a) == 0 &&
         stat(NativeString(b).c_str(), &info_b) == 0 &&
         info_a.st_dev == info_b.st_dev && info_a.st_ino == info_b.st_ino;
}

bool SameFileName(std::u16string_view a, std::u16string_view b) {
  // Only text is compared: "a/../b" and "b" match, but two links to one file do not.
  return ExpandFileName(a) == ExpandFileName(b);
}

std::filesystem::path FileSystemPath(std::u16string_view name) {
  return std::filesystem::path(NativeString(name));
}

bool SlashSeparatesDirectories() {
  return true;
}

}  // namespace brlform
