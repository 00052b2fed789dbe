// Whole runs of the companion programs brltext and rtf2text on files whose
// names lie outside ASCII and outside the ANSI code page of a German Windows
// (Greek and Chinese letters): the same UTF-8 text with LF line ends on
// every platform, byte for byte as tests/data/companions holds it.
#include <gtest/gtest.h>

#include <string>

#include "test_util.h"

namespace brlform {
namespace {

using testing::HostPath;
using testing::ReadFile;
using testing::RunBrlformWith;
using testing::RunOptions;
using testing::RunResult;
using testing::ScopedTempDir;

std::string Fixture(const std::string& name) {
  return ReadFile(HostPath(std::string(BRLFORM_TEST_DATA_DIR) +
                           "/companions/" + name));
}

TEST(CompanionRun, NamesOutsideTheCodePageGiveUtf8WithLineFeeds) {
  struct Case {
    const char* program;
    const char* executable;
    const char* input;     // in tests/data/companions
    const char* expected;  // what the program writes for it
  };
  const Case cases[] = {
      {"brltext", BRLTEXT_PATH, "brief.rtf", "brief.rtf.brltext"},
      {"brltext", BRLTEXT_PATH, "brief.txt", "brief.txt.brltext"},
      {"rtf2text", RTF2TEXT_PATH, "brief.rtf", "brief.rtf.rtf2text"},
  };
  ScopedTempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.input);
    const std::string input = Fixture(c.input);
    ASSERT_FALSE(input.empty());
    const std::string extension = std::string(c.input).substr(5);
    // "Brief ä Ωμέγα 中文" and the fixture's extension; the fixture's own
    // name as well, which any code page holds.
    const std::string name =
        "Brief \u00e4 \u03a9\u03bc\u03ad\u03b3\u03b1 \u4e2d\u6587" + extension;
    dir.WriteFile(name, input);
    dir.WriteFile(c.input, input);
    RunOptions options;
    options.executable = c.executable;
    // By the bare name in its folder, and by its full path.
    for (const std::string& argument :
         {std::string(c.input), name, dir.File(name)}) {
      SCOPED_TRACE(argument);
      const RunResult run = RunBrlformWith({argument}, dir.path(), options);
      EXPECT_EQ(run.exit_status, 0);
      EXPECT_EQ(run.output, Fixture(c.expected));
    }
  }
}

}  // namespace
}  // namespace brlform
