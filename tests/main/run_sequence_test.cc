// Whole runs of the built program: the console transcript and the files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "documents/rtf/rtf_reader.h"
#include "test_util.h"

namespace brlform {
namespace {

using testing::ReadFile;
using testing::RunBrlform;
using testing::RunResult;
using testing::ScopedTempDir;
using testing::SplitCrLf;
using testing::WriteFile;

// The lines after the banner: the banner's three lines and the empty lines
// around them come first.
std::vector<std::string> AfterBanner(const std::string& output) {
  // Returns an empty list when there are fewer than five lines, so the caller's size or content
  // checks fail instead of indexing past the end.
  std::vector<std::string> lines = SplitCrLf(output);
  EXPECT_GE(lines.size(), 5u);
  if (lines.size() < 5) {
    return {};
  }
  EXPECT_EQ(lines[0], "");
  // rfind with position 0 only matches at the start, so this is a prefix test for the banner line,
  // which must begin with the program name and " V1.11 (".
  EXPECT_EQ(lines[1].rfind(testing::ProgramName() + " V1.11 (", 0), 0u)
      << lines[1];
  EXPECT_EQ(lines[4], "");
  return std::vector<std::string>(lines.begin() + 5, lines.end());
}

// Builds the eight-line settings summary the program prints before its stages: a blank line, six
// settings, and a blank line. The only label with a non-ASCII letter goes through
// testing::ConsoleBytes before it is compared.
std::vector<std::string> Summary(const std::string& in, const std::string& out,
                                 int chars, int lines, int indent,
                                 const std::string& start) {
  return {"",
          "Indatei: \"" + in + "\"",
          "Outdatei: \"" + out + "\"",
          "Zeichen pro Zeile: " + std::to_string(chars),
          "Zeilen pro Seite: " + std::to_string(lines),
          testing::ConsoleBytes("Folgezeilen zu langer Zeilen einrücken um: ") +
              std::to_string(indent),
          "Startwert der Braille-Nummerierung: " + start,
          ""};
}

// `a` is taken by value so it can be appended to and returned without touching the caller's
// vector.
std::vector<std::string> Concat(std::vector<std::string> a,
                                const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(RunSequence, SuccessfulRun) {
  ScopedTempDir dir;
  WriteFile(dir.File("Text.txt"),
            "Der Hund lief schnell ueber die Wiese und bellte laut.\r\nEnde.");
  // "Text" and "Datei" have no extensions; the summary shows they become "Text.txt" and
  // "Datei.brl". /B:15 sets 15 cells a line and /S:5 sets 5 lines a page, while the indent 3 and
  // start number 1 are defaults.
  RunResult run = RunBrlform({"Text", "Datei", "/B:15", "/S:5"}, dir.path());
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(
      AfterBanner(run.output),
      Concat(Summary("Text.txt", "Datei.brl", 15, 5, 3, "1"),
             {"Lade \"Text.txt\"...OK.", "Formatiere \"Text.txt\"...OK.",
              "Erstelle \"Datei.brl\"...OK.", "",
              "Die Outdatei \"Datei.brl\" wurde erfolgreich erstellt!", ""}));
  // Each row is at most 15 cells: "   bellte    #a" is 3 + 6 + 4 + 2 = 15, with the page number at
  // the right end of the fifth row. Page 2 has "   laut.", "Ende.", two empty rows, and "#b" after
  // 13 spaces.
  EXPECT_EQ(ReadFile(dir.File("Datei.brl")),
            "Der Hund lief\r\n   schnell\r\n   ueber die\r\n   Wiese und\r\n"
            "   bellte    #a\f   laut.\r\nEnde.\r\n\r\n\r\n             #b\f");
}

TEST(RunSequence, StartNumberZeroShowsAus) {
  ScopedTempDir dir;
  WriteFile(dir.File("a.txt"), "x");
  // /N:0 turns numbering off, so the summary shows "Aus", and /F:0 sets the indent to 0. The other
  // settings stay at 32 cells and 25 lines.
  RunResult run = RunBrlform({"a.txt", "b.brl", "/N:0", "/F:0"}, dir.path());
  std::vector<std::string> lines = AfterBanner(run.output);
  // Keeps only the eight summary lines; the stage lines after them are not checked here.
  lines.resize(8);
  EXPECT_EQ(lines, Summary("a.txt", "b.brl", 32, 25, 0, "Aus"));
  // Without numbers the last page ends in a form feed of its own.
  std::string page = "x";
  // "x" plus 24 line ends fills the 25 rows of one page.
  for (int row = 1; row < 25; ++row) {
    page += "\r\n";
  }
  EXPECT_EQ(ReadFile(dir.File("b.brl")), page + "\f");
}

// A megabyte of text: more pages than the writer keeps before it writes.
std::string Pages() {
  std::string text;
  // 1 << 20 is 1048576 bytes; the loop stops at the first whole sentence that reaches it.
  while (text.size() < (1 << 20)) {
    text += "Ein Satz, der die Seiten füllt, und noch einer.\r\n";
  }
  return text;
}

// Every case fails at some stage, yet the exit status is still 0. The existing out.brl must keep
// its content, and no other file may be left in the directory.
TEST(RunSequence, StageFailuresKeepTheOutputFileUntouched) {
  // "\" on Windows, where "/" would open a switch.
  const std::string missing =
      std::string("fehlt") +
      static_cast<char>(std::filesystem::path::preferred_separator) + "out.brl";
  struct Case {
    const char* name;
    std::string input_bytes;
    std::string out_name;
    std::vector<std::string> tail;
  } cases[] = {
      {"empty input",
       " \r\n\t",
       "out.brl",
       {"Lade \"in.txt\"...Fehler!", "", "Die Indatei \"in.txt\" ist leer!",
        ""}},
      {"input with a NUL",
       std::string("Text\0mehr", 9),
       "out.brl",
       {"Lade \"in.txt\"...Fehler!", "",
        "Es ist ein Fehler beim Laden der Indatei \"in.txt\" aufgetreten!",
        ""}},
      // Found when pages of the text have been written: no more kept.
      {"NUL after pages of text", Pages() + std::string("\0", 1) + Pages(),
       "out.brl",
       {"Lade \"in.txt\"...Fehler!", "",
        "Es ist ein Fehler beim Laden der Indatei \"in.txt\" aufgetreten!",
        ""}},
      {"malformed UTF-8 after pages of text",
       "\xEF\xBB\xBF" + Pages() + "\xC3(" + Pages(),
       "out.brl",
       {"Lade \"in.txt\"...Fehler!", "",
        "Es ist ein Fehler beim Laden der Indatei \"in.txt\" aufgetreten!",
        ""}},
      {"output directory missing",
       "Text",
       missing,
       {"Lade \"in.txt\"...OK.", "Formatiere \"in.txt\"...OK.",
        "Erstelle \"" + missing + "\"...Fehler!", "",
        "Es ist ein Fehler beim Erstellen der Outdatei \"" + missing +
            "\" aufgetreten!",
        ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedTempDir dir;
    WriteFile(dir.File("in.txt"), c.input_bytes);
    WriteFile(dir.File("out.brl"), "alter Inhalt");
    // "j\n" on standard input answers the question about overwriting the existing out.brl.
    RunResult run = RunBrlform({"in.txt", c.out_name}, dir.path(), "j\n");
    EXPECT_EQ(run.exit_status, 0);
    std::vector<std::string> lines = AfterBanner(run.output);
    // The eight summary lines come before the stage lines checked in `tail`.
    ASSERT_GE(lines.size(), 8 + c.tail.size());
    EXPECT_EQ(
        std::vector<std::string>(lines.end() - c.tail.size(), lines.end()),
        c.tail);
    EXPECT_EQ(ReadFile(dir.File("out.brl")), "alter Inhalt");
    EXPECT_EQ(testing::DirectoryEntries(dir.path()),
              (std::vector<std::string>{"in.txt", "out.brl"}));
  }
}

}  // namespace
}  // namespace brlform

namespace brlform {
namespace {

// A document brought as RTF gives the same pages as its text brought as a
// plain-text file.
TEST(RunSequence, RtfDocumentGivesThePagesOfItsText) {
  testing::ScopedTempDir dir;
  // Converts the same RTF once by the program and once through ReadRtfText. The extracted text is
  // written as UTF-8 with a byte-order mark, so both inputs carry the same characters.
  std::string rtf = testing::ReadFile(BRLFORM_EXAMPLES_DIR "/beispiel.rtf");
  ASSERT_FALSE(rtf.empty());
  testing::WriteFile(dir.File("doc.rtf"), rtf);
  std::u16string text;
  ASSERT_TRUE(ReadRtfText(rtf, text));
  testing::WriteFile(dir.File("doc.txt"), "\xEF\xBB\xBF" + testing::U8(text));
  for (const char* name : {"doc.rtf", "doc.txt"}) {
    testing::RunResult run = testing::RunBrlform(
        {name, std::string(name) + ".brl", "/B:28"}, dir.path());
    ASSERT_NE(run.output.find("wurde erfolgreich erstellt!"), std::string::npos)
        << run.output;
  }
  std::string from_rtf = testing::ReadFile(dir.File("doc.rtf.brl"));
  // The size check rules out two equal but nearly empty outputs. The search shows that the ü of
  // the text reaches the .brl file as the single byte 0xFC.
  EXPECT_GT(from_rtf.size(), 500u);
  EXPECT_EQ(from_rtf, testing::ReadFile(dir.File("doc.txt.brl")));
  EXPECT_NE(from_rtf.find("f\xFCnfundzwanzig"), std::string::npos);
}

TEST(RunSequence, CharacterWithoutACellFailsTheBrailleFile) {
  ScopedTempDir dir;
  // With /B:15 /S:5, "Eins" is row 1 and "Zwei ä" is row 2 of page 1, which is where the message
  // places the character. Both a .pef output and an upper-case .BRF extension fail at the create
  // stage.
  WriteFile(dir.File("in.txt"), "Eins\r\nZwei \xE4");  // Windows-1252
  for (const char* out : {"out.pef", "out.BRF"}) {
    SCOPED_TRACE(out);
    WriteFile(dir.File(out), "alter Inhalt");
    RunResult run =
        RunBrlform({"in.txt", out, "/B:15", "/S:5"}, dir.path(), "j\n");
    const std::vector<std::string> tail = {
        "Erstelle \"" + std::string(out) + "\"...Fehler!", "",
        testing::ConsoleBytes("Das Zeichen \"ä\" (U+00E4) auf Seite 1, Zeile 2 "
                              "hat keine Braillezelle im Braillecode /C:de!"),
        ""};
    std::vector<std::string> lines = AfterBanner(run.output);
    ASSERT_GE(lines.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - tail.size(), lines.end()),
              tail);
    EXPECT_EQ(ReadFile(dir.File(out)), "alter Inhalt");
  }
}

// The code switch changes nothing for a .brl output, the transcript
// included; a code it does not know is no known switch.
TEST(RunSequence, CodeSwitch) {
  ScopedTempDir dir;
  WriteFile(dir.File("in.txt"), "Zahl 1, Wort.");
  RunResult plain = RunBrlform({"in.txt", "a.brl"}, dir.path());
  // The lower-case "/c:us" is accepted. Transcript lines that name b.brl are skipped because only
  // they differ from the first run.
  RunResult us = RunBrlform({"in.txt", "b.brl", "/c:us"}, dir.path());
  EXPECT_EQ(ReadFile(dir.File("a.brl")), ReadFile(dir.File("b.brl")));
  std::vector<std::string> plain_lines = AfterBanner(plain.output);
  std::vector<std::string> us_lines = AfterBanner(us.output);
  ASSERT_EQ(plain_lines.size(), us_lines.size());
  for (size_t i = 0; i < us_lines.size(); ++i) {
    if (us_lines[i].find("b.brl") == std::string::npos) {
      EXPECT_EQ(us_lines[i], plain_lines[i]);
    }
  }
  // In Braille ASCII "1" is dot 2, which BRF writes as "1" again; in
  // Eurobraille it is dots 1 6, "*" in BRF.
  RunResult de_brf = RunBrlform({"in.txt", "de.brf", "/B:15"}, dir.path());
  RunResult us_brf =
      RunBrlform({"in.txt", "us.brf", "/B:15", "/C:us"}, dir.path());
  // The first 13 bytes cover the whole converted sentence, so the digit, comma and period are all
  // compared.
  EXPECT_EQ(ReadFile(dir.File("de.brf")).substr(0, 13), "ZAHL *1 WORT'");
  EXPECT_EQ(ReadFile(dir.File("us.brf")).substr(0, 13), "ZAHL 1, WORT.");
  // An unknown code ends the run with an error on the second-to-last console line, and no output
  // file is created.
  RunResult bad = RunBrlform({"in.txt", "c.pef", "/C:fr"}, dir.path());
  const std::vector<std::string> lines = SplitCrLf(bad.output);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2],
            "Der Parameter \"/C:fr\" existiert nicht!");
  EXPECT_FALSE(testing::FileExists(dir.File("c.pef")));
}

}  // namespace
}  // namespace brlform
