// Whole runs of brlform on DOCX and ODT documents: the Braille file is the
// one the same text gives as plain text; other packages fail to load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "oracle/package_builder.h"
#include "test_util.h"

namespace brlform {
namespace {

using testing::BuildZip;
using testing::RunBrlform;
using testing::ScopedTempDir;

constexpr char kOdtType[] = "application/vnd.oasis.opendocument.text";

std::string Manifest(const std::string& root_type) {
  return "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:"
         "opendocument:xmlns:manifest:1.0\"><manifest:file-entry "
         "manifest:full-path=\"/\" manifest:media-type=\"" +
         root_type +
         "\"/><manifest:file-entry manifest:full-path=\"content.xml\" "
         "manifest:media-type=\"text/xml\"/></manifest:manifest>";
}

std::string OdtContent(const std::string& text) {
  return "<office:document-content xmlns:office=\"urn:oasis:names:tc:"
         "opendocument:xmlns:office:1.0\" xmlns:text=\"urn:oasis:names:tc:"
         "opendocument:xmlns:text:1.0\"><office:body><office:text>" +
         text + "</office:text></office:body></office:document-content>";
}

bool Created(const testing::RunResult& run, const std::string& out) {
  return run.output.find("Erstelle \"" + out + "\"...OK.") !=
         std::string::npos;
}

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

// The mimetype entry is optional for a reader: the manifest says what the
// package holds.
TEST(DocumentRun, AnOdtWithoutItsMimetypeEntryIsReadByItsManifest) {
  ScopedTempDir dir;
  const std::string text = "<text:p>Ohne mimetype gelesen.</text:p>";
  dir.WriteFile("mit.odt",
                BuildZip({{"mimetype", kOdtType, false},
                          {"content.xml", OdtContent(text)},
                          {"META-INF/manifest.xml", Manifest(kOdtType)}}));
  dir.WriteFile("ohne.odt",
                BuildZip({{"content.xml", OdtContent(text)},
                          {"META-INF/manifest.xml", Manifest(kOdtType)}}));
  for (const char* name : {"mit.odt", "ohne.odt"}) {
    SCOPED_TRACE(name);
    const std::string out = std::string(name) + ".brl";
    const testing::RunResult run = RunBrlform({name, out}, dir.path());
    EXPECT_TRUE(Created(run, out)) << run.output;
  }
  EXPECT_NE(dir.ReadFile("mit.odt.brl").find("Ohne mimetype gelesen."),
            std::string::npos);
  EXPECT_EQ(dir.ReadFile("ohne.odt.brl"), dir.ReadFile("mit.odt.brl"));

  // Without the entry, a package that the manifest does not call a text
  // document, or that has no manifest, is none.
  struct Case {
    const char* name;
    std::string package;
  } cases[] = {
      {"tabelle.ods",
       BuildZip({{"content.xml", OdtContent(text)},
                 {"META-INF/manifest.xml",
                  Manifest("application/vnd.oasis.opendocument.spreadsheet")}})},
      {"ohne_manifest.odt", BuildZip({{"content.xml", OdtContent(text)}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.WriteFile(c.name, c.package);
    const testing::RunResult run = RunBrlform({c.name, "aus.brl"}, dir.path());
    EXPECT_NE(run.output.find("Es ist ein Fehler beim Laden der Indatei \"" +
                              std::string(c.name) + "\" aufgetreten!"),
              std::string::npos)
        << run.output;
    EXPECT_FALSE(testing::FileExists(dir.File("aus.brl")));
  }
}

}  // namespace
}  // namespace brlform
