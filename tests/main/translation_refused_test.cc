// Whole runs with /T: where the translation cannot run: without liblouis
// (on Windows under test there is no liblouis.dll beside the program; on
// POSIX it is hidden from the program), or with no table named. Nothing is
// loaded, asked or written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_util.h"

namespace brlform {
namespace {

using testing::RunResult;
using testing::ScopedTempDir;

// The refusal text differs by platform: on Windows it goes through ConsoleBytes and asks for
// liblouis.dll and its tables beside brlform.exe, elsewhere it names the packages to install and
// is compared as written.
std::string NoLibraryMessage() {
  if (testing::OnWindows()) {
    return testing::ConsoleBytes(
        "Für die Übertragung (/T:) wird liblouis benötigt; bitte liblouis.dll "
        "und ihre Tafeln (share\\liblouis\\tables) in den Ordner von "
        "brlform.exe legen!");
  }
  return "Für die Übertragung (/T:) wird liblouis benötigt; bitte die Pakete "
         "liblouis20 und liblouis-data installieren!";
}

TEST(TranslationRefused, WithoutLiblouisOrWithoutTable) {
  if (BRLFORM_TEST_ASAN && !testing::OnWindows()) {
    GTEST_SKIP() << "the library that hides liblouis is preloaded, and "
                    "AddressSanitizer's runtime must come first";
  }
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {"no library", {"in.txt", "out.brl", "/T:2"}, NoLibraryMessage()},
      {"no library, table list",
       {"in.txt", "/T:de-g1.ctb,x.cti", "out.brl"},
       NoLibraryMessage()},
      {"no table",
       {"in.txt", "out.brl", "/T:"},
       testing::ConsoleBytes(
           "Die Übertragungstafel \"\" kann nicht geladen werden!")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedTempDir dir;
    dir.WriteFile("in.txt", "Text");
    dir.WriteFile("out.brl", "alt");
    testing::RunOptions options;
    // "j\r" would confirm overwriting the existing out.brl if the program ever asked, so the
    // unchanged "alt" at the end shows the refusal came before any question.
    options.input = "j\r";
    if (!testing::OnWindows()) {
      // On POSIX, liblouis is hidden by preloading the BRLFORM_NO_LIBLOUIS library; on Windows no
      // environment is set.
      options.environment = {std::string("LD_PRELOAD=") + BRLFORM_NO_LIBLOUIS};
    }
    const RunResult run = testing::RunBrlformWith(c.args, dir.path(), options);
    // A refused translation still ends with exit status 0.
    EXPECT_EQ(run.exit_status, 0);
    const std::vector<std::string> lines = testing::SplitCrLf(run.output);
    // The output ends with CR LF, so the last split element is empty: the message is the second to
    // last and the blank line after the banner the third to last, which needs at least three
    // elements.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 2], c.message);
    EXPECT_EQ(lines[lines.size() - 3], "") << run.output;  // after the banner
    EXPECT_EQ(dir.ReadFile("out.brl"), "alt");
  }
}

// Without /T: liblouis is never needed.
TEST(TranslationRefused, RunsWithoutLiblouisWhenNotAsked) {
  if (BRLFORM_TEST_ASAN && !testing::OnWindows()) {
    GTEST_SKIP() << "the library that hides liblouis is preloaded, and "
                    "AddressSanitizer's runtime must come first";
  }
  ScopedTempDir dir;
  dir.WriteFile("in.txt", "Text");
  testing::RunOptions options;
  if (!testing::OnWindows()) {
    options.environment = {std::string("LD_PRELOAD=") + BRLFORM_NO_LIBLOUIS};
  }
  const RunResult run =
      testing::RunBrlformWith({"in.txt", "out.brl"}, dir.path(), options);
  EXPECT_NE(run.output.find("wurde erfolgreich erstellt!"), std::string::npos)
      << run.output;
  // Searching "bertragung" without its first letter matches "Übertragung" in any capitalisation
  // and whatever bytes the console gives the umlaut, so no translation line of any kind was
  // printed.
  EXPECT_EQ(run.output.find("bertragung"), std::string::npos);
}

}  // namespace
}  // namespace brlform
