// Running lou_translate on lines of text.
#include "translation/louis_cli.h"

#include <cstdio>
#include <cstdlib>

#include "test_util.h"
#include "translation/louis_library.h"

namespace brlform::testing {

// Checks the library before the command, so the library's reason is the one given when both are
// missing; an empty string means both are there.
std::string MissingLouis() {
  if (LouisLibrary::Get() == nullptr) {
    return "liblouis cannot be opened (Debian: liblouis20, liblouis-data)";
  }
  // The shell's `command -v` looks the tool up, with its output discarded; only the exit status
  // counts.
  if (std::system("command -v lou_translate >/dev/null 2>&1") != 0) {
    return "lou_translate is missing (Debian: liblouis-bin)";
  }
  return "";
}

// Writes the lines to a temporary file, each ended by a newline. The shell then feeds that file to
// the tool and sends the output to a second file. Any nonzero exit gives an empty vector, which
// callers catch by comparing sizes.
std::vector<std::string> LouTranslate(const std::string& tables,
                                      const std::vector<std::string>& lines) {
  ScopedTempDir dir;
  std::string input;
  for (const std::string& line : lines) {
    input += line + "\n";
  }
  dir.WriteFile("in.txt", input);
  const std::string command = "lou_translate --forward '" + tables + "' < '" +
                              dir.File("in.txt") + "' > '" +
                              dir.File("out.txt") + "'";
  if (std::system(command.c_str()) != 0) {
    return {};
  }
  std::vector<std::string> out;
  const std::string text = dir.ReadFile("out.txt");
  // Splits the output at each newline; a last line without one is still kept, and a final newline
  // adds no empty line.
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos;
       start = end + 1) {
    out.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) {
    out.push_back(text.substr(start));
  }
  return out;
}

}  // namespace brlform::testing
