// Test helpers over Windows (run under Wine): temp directories and child
// processes.
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <stdexcept>

#include "system/native_string.h"
#include "test_util.h"

namespace brlform::testing {
namespace {

std::wstring Wide(std::string_view utf8) {
  // Copying unit by unit into std::wstring relies on wchar_t holding UTF-16 units, as on Windows.
  const std::u16string text = FromNativeString(utf8);
  return std::wstring(text.begin(), text.end());
}

// An argument in double quotes, as the program's command line takes it.
std::wstring Quoted(std::string_view utf8) {
  // Each argument is quoted, so one with spaces stays one argument.
  return L"\"" + Wide(utf8) + L"\"";
}

// The child's environment: this process's, with `extra` added.
std::wstring Environment(const std::vector<std::string>& extra) {
  // Each entry of GetEnvironmentStringsW's block ends with a NUL and the block with an empty
  // entry, where the loop stops; the extra entries follow and a final NUL ends the new block, as
  // in "A=1\0B=2\0\0".
  std::wstring block;
  wchar_t* own = GetEnvironmentStringsW();
  for (const wchar_t* entry = own; *entry != L'\0';
       entry += wcslen(entry) + 1) {
    block += entry;
    block += L'\0';
  }
  FreeEnvironmentStringsW(own);
  for (const std::string& entry : extra) {
    block += Wide(entry);
    block += L'\0';
  }
  block += L'\0';
  return block;
}

}  // namespace

ScopedTempDir::ScopedTempDir() {
  std::random_device seed;
  std::mt19937_64 random(seed());
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  // Up to a hundred random names of at most nine digits; create_directory reports an existing name
  // as false through error instead of throwing, so the next attempt tries another.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path candidate =
        base / ("brlform-test-" + std::to_string(random() % 1000000000));
    std::error_code error;
    if (std::filesystem::create_directory(candidate, error)) {
      path_ = NativeString(candidate.u16string());
      return;
    }
  }
  throw std::runtime_error("no temporary directory");
}

std::string HostPath(std::string_view path) {
  // Absolute POSIX paths are mapped onto Wine's Z: drive: "/tmp/x" becomes "Z:\tmp\x"; relative
  // and empty paths pass unchanged.
  if (path.empty() || path.front() != '/') {
    return std::string(path);
  }
  std::string windows = "Z:" + std::string(path);
  for (char& c : windows) {
    if (c == '/') {
      c = '\\';
    }
  }
  return windows;
}

std::string FileNameOf(const std::filesystem::path& path) {
  const std::wstring& wide = path.native();
  // On Windows native() is wide, copied unit by unit as UTF-16 before conversion.
  return NativeString(std::u16string(wide.begin(), wide.end()));
}

bool OnWindows() {
  return true;
}

bool UnderWine() {
  // Wine is recognised by its ntdll exporting wine_get_version.
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr &&
         GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

std::string ProgramName() {
  return "brlform.exe";
}

std::string ConsoleBytes(std::string_view utf8) {
  const std::wstring wide = Wide(utf8);
  // The first call, with no buffer, returns the byte count in the ANSI code page; the second fills
  // a string of that size. Empty input gives an empty string.
  const int size =
      WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                          nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                      bytes.data(), size, nullptr, nullptr);
  return bytes;
}

BrlformChild::BrlformChild(const std::vector<std::string>& args,
                           const std::string& cwd, const RunOptions& options)
    : options_(options) {
  static int count = 0;
  input_path_ = cwd + "\\.stdin-" + std::to_string(GetCurrentProcessId()) +
                "-" + std::to_string(++count);
  WriteFile(input_path_, options.input);
  // The child inherits the three handles made for it and none of this
  // process's own standard handles (those of ctest), which a process that
  // Wine starts for the child could otherwise hold long after it.
  for (DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    SetHandleInformation(GetStdHandle(which), HANDLE_FLAG_INHERIT, 0);
  }
  // Handles made with these attributes are inheritable, so the input file and the pipe's write end
  // reach the child.
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  // FILE_SHARE_DELETE lets DeleteFileW remove the input file while the child still holds it open.
  HANDLE input = CreateFileW(Wide(input_path_).c_str(), GENERIC_READ,
                             FILE_SHARE_READ | FILE_SHARE_DELETE, &inherit,
                             OPEN_EXISTING, 0, nullptr);
  HANDLE out_read = nullptr;
  HANDLE out_write = nullptr;
  using Output = RunOptions::Output;
  if (options.output == Output::kFull) {
    throw std::runtime_error("no full device on Windows");
  }
  // For kClosed no pipe is made; out_write stays null, so the child gets null output and error
  // handles.
  if (options.output != Output::kClosed &&
      !CreatePipe(&out_read, &out_write, &inherit, 0)) {
    throw std::runtime_error("CreatePipe failed");
  }
  if (out_read != nullptr) {
    // The read end is made non-inheritable so the child holds only the write end; a child copy of
    // the read end would keep the pipe from breaking.
    SetHandleInformation(out_read, HANDLE_FLAG_INHERIT, 0);
  }
  // Closing the read end before the child starts makes its writes fail with a broken pipe.
  if (options.output == Output::kReaderGone) {
    CloseHandle(out_read);
    out_read = nullptr;
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = out_write;
  // Standard error shares the pipe with standard output, so output_ holds both; the POSIX build
  // leaves standard error inherited.
  startup.hStdError = out_write;
  const std::string program = HostPath(
      options.executable.empty() ? BRLFORM_EXECUTABLE : options.executable);
  std::wstring command = Quoted(program);
  for (const std::string& arg : args) {
    command += L" " + Quoted(arg);
  }
  std::wstring environment = Environment(options.environment);
  PROCESS_INFORMATION process{};
  // CREATE_UNICODE_ENVIRONMENT is needed because the block is built of wide characters.
  const BOOL started =
      CreateProcessW(Wide(program).c_str(), command.data(), nullptr, nullptr,
                     TRUE, CREATE_UNICODE_ENVIRONMENT, environment.data(),
                     Wide(cwd).c_str(), &startup, &process);
  // These handles are closed whether or not the child started; a started child holds its own
  // copies, so the pipe can break once it exits.
  CloseHandle(input);
  if (out_write != nullptr) {
    CloseHandle(out_write);
  }
  if (!started) {
    if (out_read != nullptr) {
      CloseHandle(out_read);
    }
    throw std::runtime_error("CreateProcessW failed");
  }
  CloseHandle(process.hThread);
  process_ = process.hProcess;
  // pid_ is the process id; process_ is the handle every wait and exit code goes through.
  pid_ = static_cast<int>(process.dwProcessId);
  out_pipe_ = out_read;
}

BrlformChild::~BrlformChild() {
  if (!waited_ && process_ != nullptr) {
    TerminateProcess(process_, 1);
    WaitForSingleObject(process_, INFINITE);
  }
  if (process_ != nullptr) {
    CloseHandle(process_);
  }
  if (out_pipe_ != nullptr) {
    CloseHandle(out_pipe_);
  }
  DeleteFileW(Wide(input_path_).c_str());
}

// The pipe's end is not waited for: a process that Wine starts for the
// child (the desktop, on the first beep) inherits its standard output and
// may keep the pipe open long after the child has gone. With `wait`, reads
// until the child has ended and the pipe holds nothing more.
bool BrlformChild::ReadOutput(bool wait) {
  // Returns as the POSIX version does: true only when, not waiting, the pipe is empty but open.
  if (out_pipe_ == nullptr) {
    return false;
  }
  char buffer[4096];
  for (;;) {
    DWORD available = 0;
    if (!PeekNamedPipe(out_pipe_, nullptr, 0, nullptr, &available, nullptr)) {
      CloseHandle(out_pipe_);  // every writer has gone
      out_pipe_ = nullptr;
      return false;
    }
    if (available == 0) {
      if (!wait) {
        return true;
      }
      // Checks every 10 milliseconds whether the child has ended rather than blocking on the pipe.
      if (WaitForSingleObject(process_, 10) == WAIT_OBJECT_0) {
        // Ended: what it wrote is in the pipe by now.
        if (PeekNamedPipe(out_pipe_, nullptr, 0, nullptr, &available,
                          nullptr) &&
            available > 0) {
          continue;
        }
        CloseHandle(out_pipe_);
        out_pipe_ = nullptr;
        return false;
      }
      continue;
    }
    DWORD got = 0;
    // At most the bytes available are asked for, so ReadFile does not block; zero bytes read
    // counts as the end.
    if (!::ReadFile(out_pipe_, buffer,
                    std::min<DWORD>(available, sizeof buffer), &got, nullptr) ||
        got == 0) {
      CloseHandle(out_pipe_);
      out_pipe_ = nullptr;
      return false;
    }
    output_.append(buffer, got);
  }
}

const std::string& BrlformChild::OutputSoFar() {
  ReadOutput(false);
  return output_;
}

RunResult BrlformChild::Wait() {
  ReadOutput(true);
  RunResult result;
  result.output = output_;
  // The wait is in milliseconds: timeout_seconds of 5 waits 5000; a child still running then is
  // ended with exit code 1. With no pipe this is the only place the timeout acts.
  if (WaitForSingleObject(process_, options_.timeout_seconds * 1000) !=
      WAIT_OBJECT_0) {
    TerminateProcess(process_, 1);
    WaitForSingleObject(process_, INFINITE);
  }
  waited_ = true;
  DWORD code = 0;
  GetExitCodeProcess(process_, &code);
  // The raw exit code is kept; term_signal is not set on Windows.
  result.exit_status = static_cast<int>(code);
  FILETIME created, exited, kernel, user;
  // FILETIME counts 100-nanosecond units, 1e7 a second: 25000000 gives 2.5 seconds.
  if (GetProcessTimes(process_, &created, &exited, &kernel, &user)) {
    result.user_seconds =
        static_cast<double>(
            (static_cast<unsigned long long>(user.dwHighDateTime) << 32) |
            user.dwLowDateTime) /
        1e7;
  }
  DeleteFileW(Wide(input_path_).c_str());
  return result;
}

}  // namespace brlform::testing
