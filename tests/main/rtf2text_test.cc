// Runs the built rtf2text command on small files and checks its exit codes
// and output. POSIX only: runs the command through the shell.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace brlform {
namespace {

namespace fs = std::filesystem;

// A temporary directory, removed with everything in it.
class Rtf2Text : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (fs::temp_directory_path() / "rtf2text_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code error;
    fs::remove_all(dir_, error);
  }

  fs::path WriteFile(const std::string& name, const std::string& data) {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << data;
    return path;
  }

  // Runs rtf2text with `args` (already quoted); answers its exit code and
  // keeps its standard output and error.
  int Run(const std::string& args) {
    const std::string command = std::string("'") + RTF2TEXT_PATH + "' " + args +
                                " >'" + (dir_ / "out").string() + "' 2>'" +
                                (dir_ / "err").string() + "'";
    const int status = std::system(command.c_str());
    out_ = Read(dir_ / "out");
    err_ = Read(dir_ / "err");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
  }

  static std::string Quoted(const fs::path& path) {
    std::string quoted(1, '\'');
    quoted += path.string();
    quoted += '\'';
    return quoted;
  }

  fs::path dir_;
  std::string out_;
  std::string err_;
};

TEST_F(Rtf2Text, WritesTheTextInUtf8OneParagraphALine) {
  const fs::path rtf = WriteFile(
      "a.rtf",
      "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 A;}{\\f1\\fcharset204 B;}}"
      "Gr\\'fc\\'dfe\\tab{\\f1\\'e8}\\par Seite\\page Neu \\u-10179?\\u-8704?"
      "\\line x\\u-9216?}");
  EXPECT_EQ(Run(Quoted(rtf)), 0);
  EXPECT_EQ(out_, "Grüße\tи\nSeite\nNeu \xF0\x9F\x98\x80\nx\xEF\xBF\xBD\n");
  EXPECT_EQ(err_, "");
}

TEST_F(Rtf2Text, AnswersThreeForDataThatIsNotRtf) {
  EXPECT_EQ(Run(Quoted(WriteFile("plain.txt", "just text\n"))), 3);
  EXPECT_EQ(out_, "");
  EXPECT_EQ(Run(Quoted(WriteFile("empty.rtf", ""))), 3);
}

TEST_F(Rtf2Text, AnswersOneWithoutAReadableFile) {
  struct Case {
    const char* name;
    std::string args;
    bool usage;
  };
  const Case cases[] = {
      {"missing file", Quoted(dir_ / "missing.rtf"), false},
      {"directory", Quoted(dir_), false},
      {"no argument", "", true},
      {"two arguments", "a.rtf b.rtf", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(c.args), 1);
    EXPECT_EQ(out_, "");
    EXPECT_NE(err_, "");
    if (c.usage) {
      EXPECT_EQ(err_, "Aufruf: rtf2text DATEI\n");
    }
  }
}

}  // namespace
}  // namespace brlform
