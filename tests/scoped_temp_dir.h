// A temporary directory that lives as long as the object, and small file
// helpers for tests.
#ifndef BRLFORM_TESTS_SCOPED_TEMP_DIR_H_
#define BRLFORM_TESTS_SCOPED_TEMP_DIR_H_

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace brlform {

class ScopedTempDir {
 public:
  ScopedTempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "brlform-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~ScopedTempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes `content` to `name` inside the directory; answers its path.
  std::filesystem::path WriteFile(std::string_view name,
                                  std::string_view content) const {
    std::filesystem::path file = path_ / name;
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }

  std::string ReadFile(std::string_view name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path path_;
};

}  // namespace brlform

#endif  // BRLFORM_TESTS_SCOPED_TEMP_DIR_H_
