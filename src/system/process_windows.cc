// The process on Windows: the arguments cut from the wide command line, the
// name from the module's file, critical-error dialogs off for the run.
#include "system/process_windows.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "system/process.h"

namespace brlform {
namespace {

std::vector<std::u16string> process_arguments;
UINT saved_error_mode = 0;

void RestoreErrorMode() {
  SetErrorMode(saved_error_mode);
}

std::u16string BaseName(std::u16string_view path) {
  const size_t slash = path.find_last_of(u"\\/:");
  return std::u16string(
      slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

std::vector<std::u16string> SplitCommandLine(std::u16string_view line) {
  std::vector<std::u16string> arguments;
  size_t pos = 0;
  for (;;) {
    while (pos < line.size() && line[pos] <= u' ') {
      ++pos;
    }
    if (pos == line.size()) {
      return arguments;
    }
    std::u16string argument;
    bool quoted = false;
    for (; pos < line.size() && (quoted || line[pos] > u' '); ++pos) {
      if (line[pos] == u'"') {
        quoted = !quoted;
      } else {
        argument += line[pos];
      }
    }
    arguments.push_back(std::move(argument));
  }
}

void InitProcess(int, const char* const*) {
  const wchar_t* line = GetCommandLineW();
  std::vector<std::u16string> all =
      SplitCommandLine(reinterpret_cast<const char16_t*>(line));
  process_arguments.assign(all.size() > 1 ? all.begin() + 1 : all.end(),
                           all.end());
  // A drive without a medium fails the call that touches it instead of
  // asking the user; the mode found at start comes back at the end.
  saved_error_mode = SetErrorMode(SEM_FAILCRITICALERRORS);
  SetErrorMode(saved_error_mode | SEM_FAILCRITICALERRORS);
  std::atexit(RestoreErrorMode);
  // The programs write their own line ends: no CR added before LF. A
  // process started without a standard input or output has no descriptor
  // for it (-2); the runtime would end the process for a mode set on that,
  // and the console units find the missing handle themselves and refuse
  // reads and writes as on a closed one.
  for (FILE* stream : {stdout, stdin}) {
    const int fd = _fileno(stream);
    if (fd >= 0) {
      _setmode(fd, _O_BINARY);
    }
  }
}

const std::vector<std::u16string>& ProcessArguments() {
  return process_arguments;
}

std::u16string ProgramFileName() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(),
                                            static_cast<DWORD>(buffer.size()));
    if (length == 0) {
      return u"brlform.exe";
    }
    if (length < buffer.size()) {
      return BaseName(std::u16string_view(
          reinterpret_cast<const char16_t*>(buffer.data()), length));
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace brlform
