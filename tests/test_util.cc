// Test helpers that need no system of their own: files, text, transcripts.
#include "test_util.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "system/file_names.h"
#include "system/native_string.h"

namespace brlform::testing {
namespace {

// Each helper here turns its UTF-8 path into a filesystem path through this one function, by way
// of UTF-16.
std::filesystem::path PathOf(const std::string& utf8) {
  return FileSystemPath(FromNativeString(utf8));
}

}  // namespace

// The error_code overloads report failures instead of throwing, since a destructor must not throw;
// adding owner read, write and execute also lets folders made unwritable or unreadable be emptied.
ScopedTempDir::~ScopedTempDir() {
  std::error_code ignored;
  // Files made read-only by a test must not keep the directory alive.
  for (auto& entry :
       std::filesystem::recursive_directory_iterator(PathOf(path_), ignored)) {
    std::filesystem::permissions(entry.path(),
                                 std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(PathOf(path_), ignored);
}

// The separator is '\\' on Windows and '/' elsewhere; name is appended as given, so "a/b" stays a
// relative path below path_.
std::string ScopedTempDir::File(std::string_view name) const {
  return path_ + static_cast<char>(std::filesystem::path::preferred_separator) +
         std::string(name);
}

void ScopedTempDir::WriteFile(std::string_view name,
                              std::string_view content) const {
  testing::WriteFile(File(name), content);
}

std::string ScopedTempDir::ReadFile(std::string_view name) const {
  return testing::ReadFile(File(name));
}

// Binary and truncating, so bytes go out unchanged and a longer old file loses its tail; a failed
// open or write leaves the stream failed and throws.
void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(PathOf(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    throw std::runtime_error("cannot write " + path);
  }
}

// A file that cannot be opened yields an empty string rather than an error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(PathOf(path), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool FileExists(const std::string& path) {
  return std::filesystem::exists(PathOf(path));
}

std::u16string U16(std::string_view utf8) {
  return FromNativeString(utf8);
}
std::string U8(std::u16string_view text) {
  return NativeString(text);
}

// Only input is set; every other option keeps its default, such as pipe output and a 300-second
// timeout.
RunResult RunBrlform(const std::vector<std::string>& args,
                     const std::string& cwd, std::string_view input) {
  RunOptions options;
  options.input = std::string(input);
  return RunBrlformWith(args, cwd, options);
}

RunResult RunBrlformWith(const std::vector<std::string>& args,
                         const std::string& cwd, const RunOptions& options) {
  return BrlformChild(args, cwd, options).Wait();
}

// The error_code overload makes an unreadable path count as missing instead of throwing; the
// message names only the last component of the normalized path.
std::string MissingSamples(const std::string& path) {
  std::error_code error;
  if (std::filesystem::exists(PathOf(path), error)) {
    return "";
  }
  return FileNameOf(PathOf(path).lexically_normal()) +
         " is missing: the shared sample folder lies beside the repository "
         "(../shared), and a clone elsewhere has none; with CI=true this "
         "fails";
}

// Only the exact value "true" counts; "1" or "TRUE" do not.
bool CiRun() {
  const char* ci = getenv("CI");
  return ci != nullptr && std::string_view(ci) == "true";
}

// Sorting makes the result comparable with a fixed list whatever order the system lists entries
// in.
std::vector<std::string> DirectoryEntries(const std::string& path) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(PathOf(path))) {
    names.push_back(FileNameOf(entry.path().filename()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Example: "a\r\nb\r\n" gives {"a", "b", ""}, an empty text gives one empty element, and a lone
// "\n" does not split.
std::vector<std::string> SplitCrLf(std::string_view text) {
  std::vector<std::string> lines;
  size_t begin = 0;
  for (size_t end; (end = text.find("\r\n", begin)) != std::string_view::npos;
       begin = end + 2) {
    lines.emplace_back(text.substr(begin, end - begin));
  }
  lines.emplace_back(text.substr(begin));
  return lines;
}

}  // namespace brlform::testing
