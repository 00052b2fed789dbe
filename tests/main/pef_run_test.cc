// Whole runs that write PEF files, each checked against the PEF schema
// (xmllint and the schema are tools of the Linux build's tests).
#include <gtest/gtest.h>

#include <string>

#include "layout/pef_schema.h"
#include "test_util.h"

namespace brlform {
namespace {

using testing::ReadFile;
using testing::RunBrlform;
using testing::ScopedTempDir;
using testing::WriteFile;

TEST(PefRun, TitleFromTheDocumentOrTheFileName) {
  REQUIRE_PEF_VALIDATOR();
  ScopedTempDir dir;
  WriteFile(dir.File("brief.rtf"),
            "{\\rtf1\\ansi{\\info{\\title Mein Brief}}Hallo}");
  WriteFile(dir.File("notiz.txt"), "Hallo");
  RunBrlform({"brief.rtf", "a.pef"}, dir.path());
  RunBrlform({"notiz.txt", "b.pef"}, dir.path());
  EXPECT_NE(ReadFile(dir.File("a.pef")).find("<dc:title>Mein Brief</dc:title>"),
            std::string::npos);
  EXPECT_NE(ReadFile(dir.File("b.pef")).find("<dc:title>notiz.txt</dc:title>"),
            std::string::npos);
  for (const char* pef : {"a.pef", "b.pef"}) {
    EXPECT_EQ(testing::PefValidationErrors(dir.File(pef)), "") << pef;
  }
}

// The title of an RTF document stands in its header: where the \info group
// ends far into it, or begins there, it is read on as far as that.
TEST(PefRun, TitleFromFarIntoTheHeader) {
  REQUIRE_PEF_VALIDATOR();
  const std::string padding(100000, 'x');
  struct Case {
    const char* name;
    std::string rtf;
  } cases[] = {
      {"info ends far in", "{\\rtf1\\ansi{\\info{\\author " + padding +
                               "}{\\title Mein Brief}}Hallo}"},
      {"info begins far in", "{\\rtf1\\ansi{\\*\\generator " + padding +
                                 "}{\\info{\\title Mein Brief}}Hallo}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedTempDir dir;
    WriteFile(dir.File("brief.rtf"), c.rtf);
    RunBrlform({"brief.rtf", "a.pef"}, dir.path());
    EXPECT_NE(
        ReadFile(dir.File("a.pef")).find("<dc:title>Mein Brief</dc:title>"),
        std::string::npos);
  }
}

}  // namespace
}  // namespace brlform
