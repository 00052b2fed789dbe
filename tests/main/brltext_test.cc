// Whole runs of the built brltext: the text of every kind of input, exit
// status and messages.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "oracle/package_builder.h"
#include "test_util.h"

namespace brlform {
namespace {

using testing::ScopedTempDir;

// The combined stdout and stderr of one run, and its exit status, which is -1 unless the process
// exited normally.
struct BrltextRun {
  std::string out;
  int status = -1;
};

// Runs the binary at BRLTEXT_PATH through the shell, with `args` inserted unquoted. The 2>&1
// merges stderr into the captured output, so messages and text are checked together.
BrltextRun RunBrltext(const std::string& args) {
  const std::string command = std::string(BRLTEXT_PATH) + " " + args + " 2>&1";
  BrltextRun run;
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 4096> buffer;
  for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
    run.out.append(buffer.data(), n);
  }
  const int status = pclose(pipe);
  // A run ended by a signal has no exit code, so it counts as -1 and fails every status check.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(Brltext, TheTextOfEveryKindOfInputOneParagraphALine) {
  ScopedTempDir dir;
  // Leading and trailing blank lines are dropped, and tabs and runs of blanks collapse to one
  // blank. A blank line between paragraphs stays one empty line, and the form feed splits "Zweite"
  // from "Dritte".
  dir.WriteFile("text.txt",
                "\n\n  Erste Zeile\tmit Tab  \r\n\r\nZweite\fDritte\n\n");
  // The literal is split so that the hex escape \xDF does not take the following "e" as one more
  // hex digit.
  dir.WriteFile("ansi.txt",
                "Gr\xFC\xDF"
                "e\n");
  dir.WriteFile("brief.rtf", "{\\rtf1\\ansi Gr\\'fc\\'dfe\\par Zweite}");
  // The tab becomes a blank, and the empty paragraph <w:p/> becomes an empty line.
  dir.WriteFile("brief.docx",
                testing::MakeDocx("<w:p><w:r><w:t>Grüße</w:t><w:tab/>"
                                  "<w:t>aus</w:t></w:r></w:p><w:p/><w:p><w:r>"
                                  "<w:t>Bonn</w:t></w:r></w:p>"));
  dir.WriteFile("brief.odt", testing::MakeOdt("<text:p>Grüße</text:p>"
                                              "<text:p>aus Bonn</text:p>"));
  dir.WriteFile("brief.fodt", testing::MakeFlatOdt("<text:p>Flach</text:p>"));
  struct Case {
    const char* file;
    const char* expected;
  } cases[] = {
      {"text.txt", "Erste Zeile mit Tab\n\nZweite\nDritte\n"},
      {"ansi.txt", "Grüße\n"},
      {"brief.rtf", "Grüße\nZweite\n"},
      {"brief.docx", "Grüße aus\n\nBonn\n"},
      {"brief.odt", "Grüße\naus Bonn\n"},
      {"brief.fodt", "Flach\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const BrltextRun run = RunBrltext(dir.File(c.file));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, c.expected);
  }
}

TEST(Brltext, ExitStatusAndShortMessages) {
  ScopedTempDir dir;
  dir.WriteFile("alt.doc", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
  dir.WriteFile("paket.zip", testing::BuildZip({{"a.txt", "Hallo"}}));
  const std::string docx =
      testing::MakeDocx("<w:p><w:r><w:t>a</w:t></w:r></w:p>");
  // Only the first half of a valid package is kept, so the archive is truncated.
  dir.WriteFile("kaputt.docx", docx.substr(0, docx.size() / 2));
  // Only blanks and tabs: the expected message is "", and find("") always matches, so this case
  // checks only exit status 0.
  dir.WriteFile("leer.txt", " \n\t\n");
  struct Case {
    std::string args;
    int status;
    const char* message;
  } cases[] = {
      {dir.File("fehlt.txt"), 1, "nicht lesbar"},
      {dir.path(), 1, "nicht lesbar"},
      {"", 1, "Aufruf: brltext DATEI"},
      {dir.File("alt.doc"), 2, "beschädigt"},
      {dir.File("paket.zip"), 2, "beschädigt"},
      {dir.File("kaputt.docx"), 2, "beschädigt"},
      {dir.File("leer.txt"), 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const BrltextRun run = RunBrltext(c.args);
    EXPECT_EQ(run.status, c.status);
    // A message only has to appear somewhere in the output, not match it whole.
    EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
  }
}

}  // namespace
}  // namespace brlform
