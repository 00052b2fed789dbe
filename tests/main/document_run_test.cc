// Whole runs of brlform on DOCX and ODT documents: the Braille file is the
// one the same text gives as plain text; other packages fail to load.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "oracle/package_builder.h"
#include "test_util.h"

namespace brlform {
namespace {

using testing::BuildZip;
using testing::RunBrlform;
using testing::ScopedTempDir;

// The media type that marks a package as a text document, used both in the manifest and as the
// mimetype entry.
constexpr char kOdtType[] = "application/vnd.oasis.opendocument.text";

// A manifest that gives the package root the media type passed in and lists content.xml.
std::string Manifest(const std::string& root_type) {
  return "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:"
         "opendocument:xmlns:manifest:1.0\"><manifest:file-entry "
         "manifest:full-path=\"/\" manifest:media-type=\"" +
         root_type +
         "\"/><manifest:file-entry manifest:full-path=\"content.xml\" "
         "manifest:media-type=\"text/xml\"/></manifest:manifest>";
}

// A content.xml that puts the markup passed in inside an office:text body.
std::string OdtContent(const std::string& text) {
  return "<office:document-content xmlns:office=\"urn:oasis:names:tc:"
         "opendocument:xmlns:office:1.0\" xmlns:text=\"urn:oasis:names:tc:"
         "opendocument:xmlns:text:1.0\"><office:body><office:text>" +
         text + "</office:text></office:body></office:document-content>";
}

// True when brlform's output reports the file as created with "...OK.".
bool Created(const testing::RunResult& run, const std::string& out) {
  return run.output.find("Erstelle \"" + out + "\"...OK.") !=
         std::string::npos;
}

// 40 paragraphs are written as DOCX, as ODT and as plain text lines ending in CR LF; with /B:30
// /S:10 all three must give byte-identical .brl files.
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
  // Over 1000 bytes, so the comparison covers lines that wrap and more than one page.
  EXPECT_GT(expected.size(), 1000u);
  EXPECT_EQ(dir.ReadFile("brief.docx.brl"), expected);
  EXPECT_EQ(dir.ReadFile("brief.odt.brl"), expected);
}

// A document is read once: its pages are written while it loads, to a new
// file that the write stage puts in place. A document that breaks after
// pages of text still fails in the load stage and leaves the output as it
// was, with nothing written beside it.
TEST(DocumentRun, ADocumentBrokenAfterPagesOfTextKeepsTheOutput) {
  std::string body, odt;
  // 3000 paragraphs, so the break comes only after many pages of text.
  for (int i = 0; i < 3000; ++i) {
    const std::string words =
        "Absatz " + std::to_string(i) + " mit genug Worten, um lang zu werden.";
    body += "<w:p><w:r><w:t>" + words + "</w:t></w:r></w:p>";
    odt += "<text:p>" + words + "</text:p>";
  }
  // A package whose main part's deflated bytes are damaged halfway: the
  // reading stops where the inflation or the check sum fails.
  std::string damaged = testing::MakeDocx(body);
  // XOR with 0x5A changes each of the 64 bytes taken from the middle of the package.
  for (size_t i = damaged.size() / 2; i < damaged.size() / 2 + 64; ++i) {
    damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
  }
  // The two kaputt files end in markup that does not nest: the DOCX closes w:p while w:r is still
  // open, and the ODT closes a text:span that was never opened.
  struct Case {
    const char* name;
    std::string data;
  } cases[] = {
      {"kaputt.docx", testing::MakeDocx(body + "<w:p><w:r></w:p>")},
      {"kaputt.odt", testing::MakeOdt(odt + "<text:p></text:span>")},
      {"beschaedigt.docx", damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedTempDir dir;
    dir.WriteFile(c.name, c.data);
    dir.WriteFile("alt.brl", "alte Seiten");
    const testing::RunResult run =
        RunBrlform({c.name, "alt.brl", "/B:30", "/S:10"}, dir.path(), "j\r");
    EXPECT_NE(run.output.find("Es ist ein Fehler beim Laden der Indatei \"" +
                              std::string(c.name) + "\" aufgetreten!"),
              std::string::npos)
        << run.output;
    // "Formatiere" must be missing from the output: the run stops in the load stage, before that
    // message.
    EXPECT_EQ(run.output.find("Formatiere"), std::string::npos) << run.output;
    EXPECT_EQ(dir.ReadFile("alt.brl"), "alte Seiten");
    // Only the input and alt.brl may be left in the folder, so no partly written file remains
    // beside the output.
    EXPECT_EQ(testing::DirectoryEntries(dir.path()),
              (std::vector<std::string>{"alt.brl", c.name}));
  }
}

// Where the document sets late what its earlier text depends on (the
// number format of its notes in the body's last section, a paragraph
// hidden by an element at its end), the one reading's pages are not used:
// the pages are those of the document's text all the same.
TEST(DocumentRun, FactsSetLateGiveThePagesOfTheText) {
  const std::string footnotes = testing::WordPart(
      "footnotes",
      "<w:footnote w:id=\"1\"><w:p><w:r><w:t>Note.</w:t></w:r></w:p>"
      "</w:footnote>");
  const std::string reference =
      "<w:r><w:footnoteReference w:id=\"1\"/></w:r>";
  std::string body, text_plain, text_roman, odt, odt_text;
  // A note follows paragraphs 7, 107, 207 and 307; e.g. i = 207 gives the number 3 in the plain
  // text and "III" in the roman text, each as its own line followed by "3 Note." or "III Note.".
  for (int i = 0; i < 400; ++i) {
    const std::string words =
        "Absatz " + std::to_string(i) + " mit genug Worten, um lang zu werden.";
    const bool note = i % 100 == 7;
    body += "<w:p><w:r><w:t>" + words + "</w:t></w:r>" +
            (note ? reference : "") + "</w:p>";
    const std::string number = std::to_string(i / 100 + 1);
    const std::string roman[] = {"I", "II", "III", "IV"};
    text_plain += words + (note ? number + "\r\n" + number + " Note." : "") +
                  "\r\n";
    text_roman += words +
                  (note ? roman[i / 100] + "\r\n" + roman[i / 100] + " Note."
                        : "") +
                  "\r\n";
    odt += "<text:p>" + words + "</text:p>";
    odt_text += words + "\r\n";
  }
  ScopedTempDir dir;
  dir.WriteFile("noten.docx",
                testing::MakeDocx(body, {{"footnotes", footnotes}}));
  // The sectPr with upperRoman comes after the body's last paragraph, so it is read only after
  // every footnote reference.
  dir.WriteFile("roemisch.docx",
                testing::MakeDocx(body +
                                      "<w:sectPr><w:footnotePr><w:numFmt "
                                      "w:val=\"upperRoman\"/></w:footnotePr>"
                                      "</w:sectPr>",
                                  {{"footnotes", footnotes}}));
  // The hidden-paragraph element closes the last paragraph, and versteckt.txt leaves out "weg".
  dir.WriteFile("versteckt.odt",
                testing::MakeOdt(odt + "<text:p>weg<text:hidden-paragraph "
                                       "text:is-hidden=\"true\"/></text:p>"));
  dir.WriteFile("noten.txt", "\xEF\xBB\xBF" + text_plain);
  dir.WriteFile("roemisch.txt", "\xEF\xBB\xBF" + text_roman);
  dir.WriteFile("versteckt.txt", "\xEF\xBB\xBF" + odt_text);
  for (const char* name : {"noten", "roemisch", "versteckt"}) {
    SCOPED_TRACE(name);
    const std::string document =
        std::string(name) + (name[0] == 'v' ? ".odt" : ".docx");
    for (const std::string& in : {document, std::string(name) + ".txt"}) {
      const testing::RunResult run =
          RunBrlform({in, in + ".brl", "/B:30", "/S:10"}, dir.path());
      EXPECT_TRUE(Created(run, in + ".brl")) << run.output;
    }
    const std::string expected = dir.ReadFile(std::string(name) + ".txt.brl");
    // Over 10000 bytes, so the document's pages are compared over many pages.
    EXPECT_GT(expected.size(), 10000u);
    EXPECT_TRUE(dir.ReadFile(document + ".brl") == expected);
  }
}

#ifndef _WIN32
// A device is written in place, so only in the write stage.
TEST(DocumentRun, ADeviceGetsThePagesInTheWriteStage) {
  ScopedTempDir dir;
  dir.WriteFile("brief.docx",
                testing::MakeDocx("<w:p><w:r><w:t>Kurz.</w:t></w:r></w:p>"));
  // The output name is a symbolic link to /dev/null; afterwards the folder must still hold only
  // the two entries, with no file written beside the device.
  ASSERT_EQ(symlink("/dev/null", dir.File("geraet.brl").c_str()), 0);
  const testing::RunResult run =
      RunBrlform({"brief.docx", "geraet.brl"}, dir.path(), "j\r");
  EXPECT_TRUE(Created(run, "geraet.brl")) << run.output;
  EXPECT_EQ(testing::DirectoryEntries(dir.path()),
            (std::vector<std::string>{"brief.docx", "geraet.brl"}));
}

// Nor does a pipe get pages of a document that turns out broken.
TEST(DocumentRun, APipeGetsNothingOfABrokenDocument) {
  std::string body;
  // 20000 paragraphs, so the text runs to many pages before the broken markup at its end.
  for (int i = 0; i < 20000; ++i) {
    body += "<w:p><w:r><w:t>Absatz " + std::to_string(i) +
            " mit genug Worten, um lang zu werden.</w:t></w:r></w:p>";
  }
  ScopedTempDir dir;
  dir.WriteFile("kaputt.docx", testing::MakeDocx(body + "<w:p><w:r></w:p>"));
  const std::string fifo = dir.File("rohr.brl");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  // O_NONBLOCK lets this end open the FIFO before any writer has; a blocking open for reading
  // would wait until brlform opened it.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::atomic<bool> done = false;
  size_t received = 0;
  // The thread counts the bytes that arrive until done is set; when read finds nothing it sleeps 1
  // ms instead of spinning.
  std::thread drain([&] {
    char buffer[1 << 16];
    while (!done) {
      const ssize_t got = read(reader, buffer, sizeof buffer);
      if (got > 0) {
        received += static_cast<size_t>(got);
      } else {
        usleep(1000);
      }
    }
  });
  const testing::RunResult run =
      RunBrlform({"kaputt.docx", "rohr.brl"}, dir.path(), "j\r");
  done = true;
  drain.join();
  close(reader);
  EXPECT_NE(run.output.find("Es ist ein Fehler beim Laden der Indatei "
                            "\"kaputt.docx\" aufgetreten!"),
            std::string::npos)
      << run.output;
  // Not one byte of the document's pages may reach the pipe.
  EXPECT_EQ(received, 0u);
}
#endif

// A ZIP holding only an xl/workbook.xml, and an 8-byte file of another kind, must both give the
// load error and leave no aus.brl.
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
  // Both packages carry the same content and a manifest that calls them text documents; only
  // mit.odt has the mimetype entry.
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
  // The package without the mimetype entry must give the same Braille file as the one with it.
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
  // A manifest with the spreadsheet media type, or no manifest at all, must give the load error
  // and no output file.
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
