// Helpers shared by the tests: temporary directories, files, and running the
// built brlform executable.
#ifndef BRLFORM_TESTS_TEST_UTIL_H_
#define BRLFORM_TESTS_TEST_UTIL_H_

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// 1 in a build with AddressSanitizer, whose runtime must be the first
// library of a process and reserves far more address space than it uses.
#if defined(__SANITIZE_ADDRESS__)
#define BRLFORM_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRLFORM_TEST_ASAN 1
#endif
#endif
#ifndef BRLFORM_TEST_ASAN
#define BRLFORM_TEST_ASAN 0
#endif

namespace brlform::testing {

// A fresh directory that is removed with everything in it when the object
// goes.
class ScopedTempDir {
 public:
  ScopedTempDir();
  ~ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;

  const std::string& path() const { return path_; }
  // The path of `name` inside the directory.
  std::string File(std::string_view name) const;
  // Writes `content` to the file `name` inside the directory.
  void WriteFile(std::string_view name, std::string_view content) const;
  // The content of the file `name` inside the directory.
  std::string ReadFile(std::string_view name) const;

 private:
  std::string path_;
};

void WriteFile(const std::string& path, std::string_view bytes);
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);

// A path of the build machine as the programs under test see it: unchanged
// on POSIX; under Wine, "/work/x" becomes "Z:\work\x".
std::string HostPath(std::string_view path);

// The name of `path` in UTF-8 (the system's bytes on POSIX).
std::string FileNameOf(const std::filesystem::path& path);

// True in the Windows build (the tests run under Wine).
bool OnWindows();

// True when the Windows build runs under Wine rather than on Windows, for
// the few cases where Wine's own libraries fall short of Windows'.
bool UnderWine();

// The file name the program shows for itself: "brlform", "brlform.exe".
std::string ProgramName();

// The bytes the program writes to a redirected standard output for the
// UTF-8 text `utf8`: the same bytes on POSIX (a UTF-8 or C locale), the
// ANSI code page on Windows.
std::string ConsoleBytes(std::string_view utf8);

// UTF-8 to UTF-16 and back, for readable expectations.
std::u16string U16(std::string_view utf8);
std::string U8(std::u16string_view text);

struct RunResult {
  std::string output;       // what the program wrote to its standard output
  int exit_status = -1;     // -1 when it did not exit normally
  int term_signal = 0;      // the signal that ended it, if one did
  double user_seconds = 0;  // CPU time of the child in user mode
  bool privileges_dropped = true;  // false: the drop asked for failed, the
                                   // program did not run
};

// How RunBrlformWith sets up the child process.
struct RunOptions {
  std::string input;          // fed to standard input from a file
  bool input_closed = false;  // no standard input at all instead
  // Where standard output goes: a pipe that is read to the end, a pipe
  // whose reader is gone before the program starts, no descriptor at all,
  // or /dev/full (every write fails with ENOSPC).
  enum class Output { kPipe, kReaderGone, kClosed, kFull };
  Output output = Output::kPipe;
  // As root, run as nobody:nogroup without supplementary groups, so that
  // file permissions count.
  bool drop_privileges = false;
  unsigned long long file_size_limit = 0;      // RLIMIT_FSIZE, bytes; 0: none
  unsigned long long address_space_limit = 0;  // RLIMIT_AS, bytes; 0: none
  // RLIMIT_NOFILE; 0: none. With a limit the child starts with no
  // descriptors but its standard ones.
  unsigned open_files_limit = 0;
  unsigned timeout_seconds = 300;  // a child still running then gets SIGALRM
  std::vector<std::string> environment;  // "NAME=value", added to the child's
  std::string executable;  // the program to run; empty: the built brlform
};

// Exit statuses of a child that never ran the program: the drop of
// privileges was refused, the working directory could not be entered, the
// executable could not be started.
inline constexpr int kDropFailedStatus = 125;
inline constexpr int kChdirFailedStatus = 126;
inline constexpr int kExecFailedStatus = 127;

// Runs the built brlform with `args` in the directory `cwd`, its standard
// input fed from `input` and its standard output captured through a pipe.
RunResult RunBrlform(const std::vector<std::string>& args,
                     const std::string& cwd, std::string_view input = "");
RunResult RunBrlformWith(const std::vector<std::string>& args,
                         const std::string& cwd, const RunOptions& options);

// The built brlform running as a child process while the test acts on it:
// its standard input fed from `options.input`, its standard output read
// through a pipe.
class BrlformChild {
 public:
  BrlformChild(const std::vector<std::string>& args, const std::string& cwd,
               const RunOptions& options);
  ~BrlformChild();  // kills and reaps a child that was not waited for
  BrlformChild(const BrlformChild&) = delete;
  BrlformChild& operator=(const BrlformChild&) = delete;

  int pid() const { return pid_; }
  // What the child has written so far, without waiting for more.
  const std::string& OutputSoFar();
  // Reads the output to its end and waits for the child to end.
  RunResult Wait();

 private:
  // Reads what is there; false at the end of the output.
  bool ReadOutput(bool wait);

  RunOptions options_;
  std::string input_path_;
  int pid_ = -1;
  int out_fd_ = -1;
  void* process_ = nullptr;   // Windows: the child's process handle
  void* out_pipe_ = nullptr;  // Windows: the reading end of its output
  std::string output_;
  bool waited_ = false;
};

// The samples that the tests read in place from the shared folder beside the
// repository (../shared/rtf-samples and the like). MissingSamples answers
// why `path` cannot be read, empty when it can. A test skips with that
// reason, or fails where CiRun is true (CI=true): there the folder must be.
std::string MissingSamples(const std::string& path);
bool CiRun();

// The names in the directory `path`, sorted, without "." and "..".
std::vector<std::string> DirectoryEntries(const std::string& path);

// `text` cut at CR LF; the text after the last CR LF is the last element.
std::vector<std::string> SplitCrLf(std::string_view text);

}  // namespace brlform::testing

// What a test needs from outside (samples, a tool): `why` (a string) says
// what is missing, empty when nothing is. The test skips with it, or fails
// where CiRun() is true, since there everything must be installed.
#define BRLFORM_SKIP_OR_FAIL_IF_MISSING(why) \
  do {                                       \
    const std::string missing_ = (why);      \
    if (!missing_.empty()) {                 \
      if (::brlform::testing::CiRun()) {     \
        FAIL() << missing_;                  \
      }                                      \
      GTEST_SKIP() << missing_;              \
    }                                        \
  } while (false)

#endif  // BRLFORM_TESTS_TEST_UTIL_H_
