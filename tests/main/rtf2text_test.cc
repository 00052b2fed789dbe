// Runs the built rtf2text command on small files and checks its exit codes
// and output. POSIX only: runs the command through the shell.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "test_util.h"

namespace brlform {
namespace {

class Rtf2Text : public ::testing::Test {
 protected:
  std::string WriteFile(const std::string& name, const std::string& data) {
    dir_.WriteFile(name, data);
    return dir_.File(name);
  }

  // Runs rtf2text with `args` (already quoted); answers its exit code and
  // keeps its standard output and error.
  int Run(const std::string& args) {
    const std::string command = std::string("'") + RTF2TEXT_PATH + "' " + args +
                                " >" + Quoted(dir_.File("out")) + " 2>" +
                                Quoted(dir_.File("err"));
    const int status = std::system(command.c_str());
    out_ = dir_.ReadFile("out");
    err_ = dir_.ReadFile("err");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  static std::string Quoted(const std::string& path) {
    return "'" + path + "'";
  }

  testing::ScopedTempDir dir_;
  std::string out_;
  std::string err_;
};

TEST_F(Rtf2Text, WritesTheTextInUtf8OneParagraphALine) {
  const std::string rtf = WriteFile(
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
      {"missing file", Quoted(dir_.File("missing.rtf")), false},
      {"directory", Quoted(dir_.path()), false},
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
