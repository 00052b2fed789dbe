// Whole runs of brlform.exe with Windows names: drives, shares, case, the
// "/" that always opens a switch, names with blanks and umlauts.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "test_util.h"

namespace brlform {
namespace {

using testing::ConsoleBytes;
using testing::RunBrlform;
using testing::RunResult;
using testing::ScopedTempDir;
using testing::SplitCrLf;

// The last message line of a run (the output ends with CR LF).
std::string LastLine(const RunResult& run) {
  std::vector<std::string> lines = SplitCrLf(run.output);
  return lines.size() >= 2 ? lines[lines.size() - 2] : std::string();
}

// A drive letter that no drive uses.
std::string UnusedDrive() {
  const DWORD drives = GetLogicalDrives();
  for (char letter = 'Y'; letter > 'D'; --letter) {
    if ((drives & (1u << (letter - 'A'))) == 0) {
      return std::string(1, letter) + ":";
    }
  }
  return "";
}

TEST(WindowsRun, DrivesThatAreNotReadyAreNamedAsWindowsNamesThem) {
  ScopedTempDir dir;
  dir.WriteFile("in.txt", "Text");
  const std::string drive = UnusedDrive();
  ASSERT_FALSE(drive.empty());
  // Written in lower case, shown as the drive is known.
  std::string lower = drive;
  lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
  RunResult run =
      RunBrlform({"in.txt", lower + "\\Ordner\\out.brl"}, dir.path());
  EXPECT_EQ(LastLine(run),
            "Das Laufwerk " + drive + " ist nicht betriebsbereit!");
  run = RunBrlform({drive + "\\in.txt", "out.brl"}, dir.path());
  EXPECT_EQ(LastLine(run),
            "Das Laufwerk " + drive + " ist nicht betriebsbereit!");
}

TEST(WindowsRun, InputAndOutputNamesAreComparedWithoutRegardToCase) {
  ScopedTempDir dir;
  dir.WriteFile("a.txt", "Text");
  RunResult run = RunBrlform({"a.txt", ".\\A.TXT"}, dir.path());
  EXPECT_EQ(
      LastLine(run),
      ConsoleBytes("Indatei und Outdatei dürfen nicht denselben Namen haben!"));
  EXPECT_EQ(dir.ReadFile("a.txt"), "Text");
}

TEST(WindowsRun, EverySlashOpensASwitch) {
  ScopedTempDir dir;
  dir.WriteFile("in.txt", "Text");
  // c:/texte/a.txt is the file c: and the switches /Texte and /A.txt.
  RunResult run = RunBrlform({"in.txt", "c:/texte/a.txt"}, dir.path());
  EXPECT_EQ(LastLine(run), "Der Parameter \"/Texte\" existiert nicht!");
  run = RunBrlform({"in.txt/b:20", "out.brl/N:0"}, dir.path());
  EXPECT_EQ(LastLine(run),
            "Die Outdatei \"out.brl\" wurde erfolgreich erstellt!");
  EXPECT_NE(run.output.find("Zeichen pro Zeile: 20"), std::string::npos);
}

TEST(WindowsRun, NamesWithBlanksUmlautsAndOtherScriptsWork) {
  ScopedTempDir dir;
  const std::string in = "Mein Text \u00e4 \u03a9 \u4e2d.txt";
  dir.WriteFile(in,
                "Gr\xFC\xDF"
                "e");
  const std::string out = dir.File("Ergebnis \u00fc");
  RunResult run = RunBrlform({in, out}, dir.path());
  EXPECT_EQ(LastLine(run).rfind("Die Outdatei \"", 0), 0u) << LastLine(run);
  // The first line of the first page.
  EXPECT_EQ(dir.ReadFile("Ergebnis \u00fc.brl").substr(0, 7),
            "Gr\xFC\xDF"
            "e\r\n");
}

}  // namespace
}  // namespace brlform
