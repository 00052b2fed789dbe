// The output file on Windows: written under a temporary name in the
// target's folder and moved over the target once complete; the steps of
// output_file.cc, and the constructor and destructor, which know the state.
#include <windows.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>

#include "system/error_text_windows.h"
#include "system/file_names.h"
#include "system/output_file_platform.h"

namespace brlform {

struct OutputFileState {
  HANDLE file = INVALID_HANDLE_VALUE;
  std::u16string target;    // the file to replace, links followed
  std::u16string new_file;  // beside it; empty when written in place
  std::u16string never_replace;
  int ctrl_slot = -1;  // its removal on Ctrl+C
};

namespace {

// Room in a name of at most 255 characters for the dot and the suffix.
constexpr size_t kMaxBaseInTempName = 200;

// The new files that Ctrl+C, Ctrl+Break or closing the console window must
// not leave behind. The system calls the handler on a thread of its own.
std::mutex pending_mutex;
std::u16string pending[8];
bool handler_installed = false;

BOOL WINAPI RemovePending(DWORD) {
  std::lock_guard<std::mutex> lock(pending_mutex);
  for (const std::u16string& name : pending) {
    if (!name.empty()) {
      // The file is still open here: it goes when the process ends.
      DeleteFileW(Wide(name).c_str());
    }
  }
  return FALSE;  // the system's handling follows and ends the process
}

int RemoveOnCtrlEvent(const std::u16string& name) {
  std::lock_guard<std::mutex> lock(pending_mutex);
  if (!handler_installed) {
    handler_installed = SetConsoleCtrlHandler(RemovePending, TRUE) != 0;
  }
  for (int slot = 0; slot < 8; ++slot) {
    if (pending[slot].empty()) {
      pending[slot] = name;
      return slot;
    }
  }
  return -1;
}

void ForgetOnCtrlEvent(int slot) {
  if (slot >= 0) {
    std::lock_guard<std::mutex> lock(pending_mutex);
    pending[slot].clear();
  }
}

size_t NameStart(std::u16string_view path) {
  const size_t separator = path.find_last_of(u"\\/:");
  return separator == std::u16string_view::npos ? 0 : separator + 1;
}

// A symbolic link or junction is followed to the file it names; a dangling
// one, or a plain name, stays as it is.
std::u16string FollowLinks(std::u16string_view path) {
  const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES ||
      (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    return std::u16string(path);
  }
  HANDLE file =
      CreateFileW(Wide(path).c_str(), 0,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return std::u16string(path);
  }
  wchar_t buffer[32768];
  const DWORD length =
      GetFinalPathNameByHandleW(file, buffer, 32768, FILE_NAME_NORMALIZED);
  CloseHandle(file);
  if (length == 0 || length >= 32768) {
    return std::u16string(path);
  }
  std::u16string final_path(reinterpret_cast<const char16_t*>(buffer), length);
  if (final_path.starts_with(u"\\\\?\\UNC\\")) {
    final_path.replace(0, 8, u"\\\\");
  } else if (final_path.starts_with(u"\\\\?\\")) {
    final_path.erase(0, 4);
  }
  return final_path;
}

void RefuseToReplace(const OutputFileState& state) {
  if (!state.never_replace.empty() &&
      IsSameFile(state.target, state.never_replace)) {
    SetLastError(ERROR_FILE_EXISTS);
    ThrowLastFileError(state.target, "would replace the input");
  }
}

// A name beside the target that no other run picks: the process id, the
// time and a count, tried again while the name is taken.
std::u16string NewFileName(const std::u16string& target, unsigned attempt) {
  std::string suffix(1, '.');
  suffix += std::to_string(GetCurrentProcessId());
  suffix += '-';
  suffix += std::to_string(GetTickCount64());
  suffix += '-';
  suffix += std::to_string(attempt);
  suffix += ".tmp";
  const size_t start = NameStart(target);
  std::u16string name(target, 0, start);
  name += u'.';
  name.append(target, start, kMaxBaseInTempName);
  name.append(suffix.begin(), suffix.end());
  return name;
}

// Exclusive access while it is written; deleting stays possible, so that a
// Ctrl+C during the write can remove it. The file and its removal on Ctrl+C
// come together.
void CreateNewFile(OutputFileState& state) {
  for (unsigned attempt = 0;; ++attempt) {
    std::u16string name = NewFileName(state.target, attempt);
    state.file =
        CreateFileW(Wide(name).c_str(), GENERIC_WRITE, FILE_SHARE_DELETE,
                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (state.file != INVALID_HANDLE_VALUE) {
      state.ctrl_slot = RemoveOnCtrlEvent(name);
      state.new_file = std::move(name);
      return;
    }
    if (GetLastError() != ERROR_FILE_EXISTS || attempt >= 100) {
      ThrowLastFileError(state.target, "cannot create");
    }
  }
}

}  // namespace

void WriteOutput(OutputFileState& state, std::string_view bytes) {
  constexpr size_t kMaxPiece = size_t{1} << 30;
  while (!bytes.empty()) {
    DWORD written = 0;
    const DWORD piece = static_cast<DWORD>(std::min(bytes.size(), kMaxPiece));
    if (!WriteFile(state.file, bytes.data(), piece, &written, nullptr) ||
        written == 0) {
      const DWORD code = GetLastError();
      SetLastError(code == 0 ? ERROR_WRITE_FAULT : code);
      ThrowLastFileError(state.target, "cannot write");
    }
    bytes.remove_prefix(written);
  }
}

void RewriteOutput(OutputFileState& state, std::uint64_t offset,
                   std::string_view bytes) {
  LARGE_INTEGER position;
  position.QuadPart = static_cast<LONGLONG>(offset);
  if (!SetFilePointerEx(state.file, position, nullptr, FILE_BEGIN)) {
    ThrowLastFileError(state.target, "cannot write");
  }
  WriteOutput(state, bytes);
}

bool OutputIsOpen(const OutputFileState& state) {
  return state.file != INVALID_HANDLE_VALUE;
}

bool WritesNewFile(const OutputFileState& state) {
  return !state.new_file.empty();
}

void CloseInPlace(OutputFileState& state) {
  if (!CloseHandle(std::exchange(state.file, INVALID_HANDLE_VALUE))) {
    ThrowLastFileError(state.target, "cannot close");
  }
}

void PutInPlace(OutputFileState& state) {
  if (!FlushFileBuffers(state.file)) {
    ThrowLastFileError(state.target, "cannot write");
  }
  if (!CloseHandle(std::exchange(state.file, INVALID_HANDLE_VALUE))) {
    ThrowLastFileError(state.target, "cannot close");
  }
  // The question before the write could not see what has changed since.
  RefuseToReplace(state);
  // A read-only, hidden or system file is replaced all the same; the new
  // one carries none of these.
  SetFileAttributesW(Wide(state.target).c_str(), FILE_ATTRIBUTE_NORMAL);
  if (!MoveFileExW(Wide(state.new_file).c_str(), Wide(state.target).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    ThrowLastFileError(state.target, "cannot replace");
  }
  ForgetOnCtrlEvent(std::exchange(state.ctrl_slot, -1));
  state.new_file.clear();
}

void DiscardOutput(OutputFileState& state) {
  if (state.file != INVALID_HANDLE_VALUE) {
    CloseHandle(std::exchange(state.file, INVALID_HANDLE_VALUE));
  }
  if (!state.new_file.empty()) {
    DeleteFileW(Wide(state.new_file).c_str());
    ForgetOnCtrlEvent(std::exchange(state.ctrl_slot, -1));
    state.new_file.clear();
  }
}

void ThrowClosedAfterFailure(const OutputFileState& state) {
  SetLastError(ERROR_INVALID_HANDLE);
  ThrowLastFileError(state.target, "nothing to close after a failure");
}

OutputFile::OutputFile(std::u16string_view path,
                       std::u16string_view never_replace, bool new_file_only)
    : state_(std::make_unique<OutputFileState>()) {
  OutputFileState& state = *state_;
  state.target = FollowLinks(path);
  state.never_replace = never_replace;
  RefuseToReplace(state);
  HANDLE existing =
      CreateFileW(Wide(state.target).c_str(), 0,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (existing != INVALID_HANDLE_VALUE) {
    BY_HANDLE_FILE_INFORMATION info{};
    const bool disk = GetFileType(existing) == FILE_TYPE_DISK;
    const bool directory =
        disk && GetFileInformationByHandle(existing, &info) &&
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    CloseHandle(existing);
    if (directory) {
      SetLastError(ERROR_DIRECTORY);
      ThrowLastFileError(state.target, "cannot create");
    }
    if (!disk) {
      if (new_file_only) {
        SetLastError(ERROR_INVALID_FUNCTION);
        ThrowLastFileError(state.target, "would be written in place");
      }
      // A device (NUL, a printer port) or a pipe is written in place.
      state.file = CreateFileW(Wide(state.target).c_str(), GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
      if (state.file == INVALID_HANDLE_VALUE) {
        ThrowLastFileError(state.target, "cannot create");
      }
      return;
    }
  }
  CreateNewFile(state);
}

OutputFile::~OutputFile() {
  DiscardOutput(*state_);
}

}  // namespace brlform
