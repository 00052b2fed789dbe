// The process on POSIX: arguments from main, the name from /proc/self/exe.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <climits>
#include <string_view>

#include "system/native_string.h"
#include "system/process.h"

namespace brlform {
namespace {

std::vector<std::u16string> process_arguments;
std::u16string argv0_name;

std::u16string BaseName(std::u16string_view path) {
  size_t slash = path.find_last_of(u'/');
  return std::u16string(
      slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

// A standard descriptor that the process was started without would be the
// first one the next open, pipe or socket gets: the console would then read
// its keys from, or write its messages into, a file of the program's own.
// /dev/null takes each such place, opened so that it acts as the closed
// descriptor did: standard input cannot be read (a read error, which
// declines the question), standard output and error cannot be written (a
// refused write).
void OccupyClosedStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1) {
      continue;
    }
    // The descriptors below `fd` are open: the new one gets `fd`.
    open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
  }
}

}  // namespace

void InitProcess(int argc, const char* const* argv) {
  OccupyClosedStandardDescriptors();
  process_arguments.clear();
  for (int i = 1; i < argc; ++i) {
    process_arguments.push_back(FromNativeString(argv[i]));
  }
  argv0_name = argc > 0 ? BaseName(FromNativeString(argv[0])) : u"";
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
}

const std::vector<std::u16string>& ProcessArguments() {
  return process_arguments;
}

std::u16string ProgramFileName() {
  char path[PATH_MAX];
  ssize_t len = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (len > 0) {
    return BaseName(FromNativeString(std::string_view(path, len)));
  }
  return argv0_name;
}

}  // namespace brlform
