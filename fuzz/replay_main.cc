// A main for the fuzz targets when they are built without libFuzzer: runs the
// target once on every file named on the command line, or on every file of a
// named directory, so that saved inputs can be replayed with any compiler.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size);

namespace {

bool RunFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return false;
  }
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                          std::istreambuf_iterator<char>());
  std::fprintf(stderr, "Running %s (%zu bytes)\n", path.c_str(), bytes.size());
  // A copy of exactly the input's size lets a sanitizer see reads past it.
  std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
  LLVMFuzzerTestOneInput(data.data(), data.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int ran = 0;
  bool ok = true;
  for (int i = 1; i < argc; ++i) {
    std::filesystem::path path(argv[i]);
    if (std::filesystem::is_directory(path)) {
      for (const auto& entry : std::filesystem::directory_iterator(path)) {
        if (entry.is_regular_file()) {
          ok = RunFile(entry.path()) && ok;
          ++ran;
        }
      }
    } else {
      ok = RunFile(path) && ok;
      ++ran;
    }
  }
  std::fprintf(stderr, "%d inputs replayed\n", ran);
  return ok && ran > 0 ? 0 : 1;
}
