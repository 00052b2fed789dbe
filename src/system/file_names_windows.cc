// File names on Windows: drive letters and UNC shares, "\" (and "/")
// between directories, names compared without regard to case.
#include <windows.h>

#include <string>
#include <vector>

#include "system/file_names.h"
#include "text/dot_segments.h"

namespace brlform {
namespace {

bool IsSeparator(char16_t c) {
  return c == u'\\' || c == u'/';
}

bool IsDriveLetter(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// The length of the root of `path`: "C:" (2) or "\\server\share" up to the
// separator after the share; 0 when it has neither.
size_t RootLength(std::u16string_view path) {
  if (path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == u':') {
    return 2;
  }
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    size_t pos = 2;
    for (int part = 0; part < 2; ++part) {
      while (pos < path.size() && !IsSeparator(path[pos])) {
        ++pos;
      }
      if (part == 0 && pos < path.size()) {
        ++pos;
      }
    }
    return pos;
  }
  return 0;
}

std::u16string WithBackslashes(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) {
    if (c == u'/') {
      c = u'\\';
    }
  }
  return out;
}

// Opens `name`, links followed, only to ask about it: neither reading nor
// writing, and no other open is refused for it.
HANDLE OpenToExamine(std::u16string_view name) {
  const std::wstring wide(name.begin(), name.end());
  return CreateFileW(
      wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool Examine(std::u16string_view name, BY_HANDLE_FILE_INFORMATION& info) {
  HANDLE handle = OpenToExamine(name);
  if (handle == INVALID_HANDLE_VALUE) {
    return false;
  }
  const bool ok = GetFileInformationByHandle(handle, &info) != 0;
  CloseHandle(handle);
  return ok;
}

}  // namespace

std::u16string ExpandFileNameFrom(std::u16string_view base_dir,
                                  std::u16string_view name) {
  const std::u16string base = WithBackslashes(base_dir);
  std::u16string joined;
  const size_t name_root = RootLength(name);
  if (name_root == 2 && (name.size() == 2 || !IsSeparator(name[2]))) {
    // "C:text": relative to the drive's current directory, which is the
    // base directory when that lies on the same drive, else its root.
    const bool same_drive =
        RootLength(base) == 2 && (base[0] | 0x20) == (name[0] | 0x20);
    joined =
        same_drive ? base + u'\\' : std::u16string(name.substr(0, 2)) + u'\\';
    joined += name.substr(2);
  } else if (name_root > 0) {
    joined = std::u16string(name);
  } else if (!name.empty() && IsSeparator(name[0])) {
    joined = base.substr(0, RootLength(base));  // the root of the base drive
    joined += name;
  } else {
    joined = base + u'\\';
    joined += name;
  }
  joined = WithBackslashes(joined);
  const size_t root_length = RootLength(joined);
  std::u16string full = joined.substr(0, root_length);
  const std::u16string_view rest =
      std::u16string_view(joined).substr(root_length);
  if (AppendDotResolved(rest, u'\\', full) == 0) {
    full += u'\\';
  }
  return full;
}

std::u16string ExpandFileName(std::u16string_view name) {
  const std::wstring wide(name.begin(), name.end());
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length =
        GetFullPathNameW(wide.c_str(), static_cast<DWORD>(buffer.size()),
                         buffer.data(), nullptr);
    if (length == 0) {
      return std::u16string(name);
    }
    if (length < buffer.size()) {
      return std::u16string(buffer.begin(), buffer.begin() + length);
    }
    buffer.resize(length + 1);
  }
}

bool HasExtension(std::u16string_view name) {
  const size_t dot = name.rfind(u'.');
  const size_t stop = name.find_last_of(u"\\:");
  return dot != std::u16string_view::npos &&
         (stop == std::u16string_view::npos || dot > stop);
}

bool FileExists(std::u16string_view name) {
  BY_HANDLE_FILE_INFORMATION info;
  if (Examine(name, info)) {
    return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  }
  // A file that another program holds without sharing still exists.
  if (GetLastError() != ERROR_SHARING_VIOLATION) {
    return false;
  }
  const std::wstring wide(name.begin(), name.end());
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool IsSameFile(std::u16string_view a, std::u16string_view b) {
  BY_HANDLE_FILE_INFORMATION info_a;
  BY_HANDLE_FILE_INFORMATION info_b;
  return Examine(a, info_a) && Examine(b, info_b) &&
         info_a.dwVolumeSerialNumber == info_b.dwVolumeSerialNumber &&
         info_a.nFileIndexHigh == info_b.nFileIndexHigh &&
         info_a.nFileIndexLow == info_b.nFileIndexLow;
}

bool SameFileName(std::u16string_view a, std::u16string_view b) {
  const std::u16string full_a = ExpandFileName(a);
  const std::u16string full_b = ExpandFileName(b);
  return CompareStringOrdinal(reinterpret_cast<LPCWCH>(full_a.data()),
                              static_cast<int>(full_a.size()),
                              reinterpret_cast<LPCWCH>(full_b.data()),
                              static_cast<int>(full_b.size()),
                              TRUE) == CSTR_EQUAL;
}

std::filesystem::path FileSystemPath(std::u16string_view name) {
  return std::filesystem::path(std::wstring(name.begin(), name.end()));
}

bool SlashSeparatesDirectories() {
  return false;
}

}  // namespace brlform
