// The drive probe on Windows: the space query on the root of the drive or
// share, asked by a worker thread with critical-error dialogs off. A share
// whose server is gone can hold the query for half a minute; the program
// waits about two seconds and leaves the worker behind.
#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "system/char_case.h"
#include "system/drive.h"
#include "system/file_names.h"

namespace brlform {
namespace {

constexpr auto kProbeTimeout = std::chrono::milliseconds(2000);

// The drive part of a full path: "C:", or "\\server\share" for a share;
// empty for anything else.
std::u16string DrivePart(std::u16string_view full) {
  if (full.size() >= 2 && full[1] == u':') {
    return std::u16string(full.substr(0, 2));
  }
  if (full.size() >= 2 && full[0] == u'\\' && full[1] == u'\\') {
    size_t end = full.find(u'\\', 2);
    if (end != std::u16string_view::npos) {
      end = full.find(u'\\', end + 1);
    }
    return std::u16string(full.substr(0, end));
  }
  return std::u16string();
}

// What the worker and the program share; whoever is last frees it.
struct DriveQuery {
  std::mutex mutex;
  std::condition_variable done_signal;
  bool done = false;
  std::int64_t size = -1;
};

std::int64_t QueryRoot(const std::wstring& root) {
  DWORD previous = 0;
  const bool switched =
      SetThreadErrorMode(SEM_FAILCRITICALERRORS, &previous) != 0;
  ULARGE_INTEGER free_to_caller{};
  ULARGE_INTEGER total{};
  const BOOL ok =
      GetDiskFreeSpaceExW(root.c_str(), &free_to_caller, &total, nullptr);
  if (switched) {
    SetThreadErrorMode(previous, nullptr);
  }
  return ok ? static_cast<std::int64_t>(total.QuadPart) : -1;
}

}  // namespace

std::int64_t DriveSize(std::u16string_view path) {
  std::u16string root = DrivePart(ExpandFileName(path));
  if (root.empty() || root.back() != u'\\') {
    root += u'\\';
  }
  auto probe = std::make_shared<DriveQuery>();
  try {
    std::thread([probe, wide = std::wstring(root.begin(), root.end())] {
      const std::int64_t size = QueryRoot(wide);
      std::lock_guard<std::mutex> lock(probe->mutex);
      probe->size = size;
      probe->done = true;
      probe->done_signal.notify_one();
    }).detach();
  } catch (const std::system_error&) {
    return -1;  // no thread to be had
  }
  std::unique_lock<std::mutex> lock(probe->mutex);
  if (!probe->done_signal.wait_for(lock, kProbeTimeout,
                                   [&] { return probe->done; })) {
    return -1;
  }
  return probe->size;
}

bool DriveReady(std::u16string_view path) {
  return DriveSize(path) >= 0;
}

std::u16string DriveName(std::u16string_view path) {
  std::u16string drive = DrivePart(ExpandFileName(path));
  for (char16_t& c : drive) {
    c = UpperCaseChar(c);
  }
  return drive;
}

}  // namespace brlform
