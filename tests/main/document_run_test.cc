// Whole runs of brlform on DOCX and ODT documents: the Braille file is the
// one the same text gives as plain text; other packages fail to load.
#include <gtest/gtest.h>

#include <string>

#include "oracle/package_builder.h"
#include "test_util.h"

namespace brlform {
namespace {

using testing::RunBrlform;
using testing::ScopedTempDir;

TEST(DocumentRun, ADocumentLaysOutAsItsTextDoes) {
  ScopedTempDir dir;
  std::string body, text = "\xEF\xBB\xBF", odt;
  for (int i = 1; i <= 40; ++i) {
    const std::string words =
        "Absatz " + std::to_string(i) +
        " mit Wörtern über Straßen und Brücken, lang genug zum Umbrechen.";
    body += "<w:p><w:r><w:t>" + words + "</w:t></w:r></w:p>";
    odt += "<text:p>" + words + "</text:p>";
    text += words + "\r\n";
  }
  dir.WriteFile("brief.docx", testing::MakeDocx(body));
  dir.WriteFile("brief.odt", testing::MakeOdt(odt));
  dir.WriteFile("brief.txt", text);
  for (const char* name : {"brief.txt", "brief.docx", "brief.odt"}) {
    SCOPED_TRACE(name);
    const std::string out = std::string(name) + ".brl";
    const testing::RunResult run =
        RunBrlform({name, out, "/B:30", "/S:10"}, dir.path());
    EXPECT_NE(run.output.find("Erstelle \"" + out + "\"...OK."),
              std::string::npos)
        << run.output;
  }
  const std::string expected = dir.ReadFile("brief.txt.brl");
  EXPECT_GT(expected.size(), 1000u);
  EXPECT_EQ(dir.ReadFile("brief.docx.brl"), expected);
  EXPECT_EQ(dir.ReadFile("brief.odt.brl"), expected);
}

TEST(DocumentRun, OtherPackagesGiveTheLoadError) {
  ScopedTempDir dir;
  dir.WriteFile("tabelle.xlsx",
                testing::BuildZip({{"xl/workbook.xml", "<w/>"}}));
  dir.WriteFile("alt.doc", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
  for (const char* name : {"tabelle.xlsx", "alt.doc"}) {
    SCOPED_TRACE(name);
    const testing::RunResult run = RunBrlform({name, "aus.brl"}, dir.path());
    EXPECT_NE(run.output.find("Es ist ein Fehler beim Laden der Indatei \"" +
                              std::string(name) + "\" aufgetreten!"),
              std::string::npos)
        << run.output;
    EXPECT_FALSE(testing::FileExists(dir.File("aus.brl")));
  }
}

}  // namespace
}  // namespace brlform
