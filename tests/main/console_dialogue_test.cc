// The built program with its output in a pipe: the transcripts of the
// refusals, the overwrite question answered from standard input, and the
// exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pty_session.h"
#include "test_util.h"

namespace brlform {
namespace {

// The help text as brlform prints it, one entry per line with the line ends removed; the refusals
// append their message to it through HelpThen.
const std::vector<std::string> kHelp = {
    "Dieses Programm formatiert einen fortlaufenden Text mit "
    "Braille-Seitennummern,",
    "Seitenumbrüche und rückt Folgezeilen ein.",
    "",
    "Syntax: brlform <Indatei> <Outdatei> [/B:n] [/S:n] [/F:n] [/N:n] [/?|/H]",
    "",
    "Indatei     =  Zu formatierende RTF- oder TXT-Datei.",
    "Outdatei    =  Zu erstellende Ausgabedatei nach Formatierung.",
    "               Die Datei wird im TXT-Format gespeichert.",
    "/B:n        =  Zeichen pro Zeile (Standard: 32, Min: 15, Max: 99).",
    "/S:n        =  Zeilen pro Seite (Standard: 25, Min: 5, Max: 99).",
    "/F:n        =  Folgezeilen zu langer Zeilen einrücken (Standard: 3, Min: "
    "0,",
    "               Max: 9).",
    "/N:n        =  Startwert der Braille-Nummerierung (Standard: 1, Min: "
    "0=Aus,",
    "               Max: 999).",
    "/T:n        =  Übertragung (0=Basis-, 1=Voll-, 2=Kurzschrift, sonst "
    "Tafel).",
    "/C:de|us    =  Braillecode für .pef- und .brf-Ausgabe (Standard: de,",
    "               de = Euro-Braille, us = nordamerikanisches Braille-ASCII).",
    "/? oder /H  =  Zeigt diese Hilfe.",
    "",
    "Beispiel1: brlform a:\\Text.txt c:\\Datei.brl /B:30 /S:20",
    "Beispiel2: brlform Textdatei.rtf c:\\Ordner\\Datei.brl /F:5 /N:0 /S:23",
    "",
};

// Run removes this many lines from the front of each transcript, so each case lists only what
// comes after the banner.
constexpr size_t kBannerLines = 5;  // blank, three banner lines, blank

std::vector<std::string> HelpThen(const std::string& message) {
  std::vector<std::string> lines = kHelp;
  lines.push_back(message);
  return lines;
}

// Each test starts with a.txt to format and an old.brl holding "alt", which brings up the
// overwrite question and shows whether a refusal changed it.
class ConsoleDialogue : public ::testing::Test {
 protected:
  ConsoleDialogue() {
    dir_.WriteFile("a.txt", "Hallo Welt\r\n");
    dir_.WriteFile("old.brl", "alt");
  }

  // Runs brlform in the temp dir; checks the status and that every line
  // ends in CR LF; answers the lines after the banner.
  std::vector<std::string> Run(const std::vector<std::string>& args,
                               const std::string& input = "") {
    std::vector<std::string> argv = {BRLFORM_EXECUTABLE};
    argv.insert(argv.end(), args.begin(), args.end());
    PipedRun run = RunPiped(argv, dir_.path(), input);
    // Every run, the refusals and the help included, must end through exit with status 0 and write
    // nothing to standard error.
    EXPECT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    EXPECT_EQ(run.errors, "");
    // No bell character may appear anywhere in the output.
    EXPECT_EQ(run.output.find('\a'), std::string::npos);
    std::vector<std::string> lines = Lines(run.output);
    for (const std::string& line : lines) {
      // The output is split before the CRs are taken out, so here each line must still end in CR;
      // after that it is split again with the CRs gone, which is the form the cases compare.
      EXPECT_TRUE(line.ends_with('\r')) << line;
    }
    lines = Lines(WithoutCr(run.output));
    EXPECT_GE(lines.size(), kBannerLines);
    // std::min keeps the erase in range when fewer than five lines came back; EXPECT_GE above has
    // already reported that case.
    lines.erase(lines.begin(),
                lines.begin() + std::min(lines.size(), kBannerLines));
    return lines;
  }

  testing::ScopedTempDir dir_;
};

// Each case gives the whole transcript after the banner; the final check shows that none of the
// refusals touched old.brl.
TEST_F(ConsoleDialogue, Refusals) {
  std::filesystem::create_directory(dir_.File("ordner"));
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> transcript;
    std::string input = "";  // the keys typed
  };
  // Names are completed with an extension: an input gets .txt and an output .brl, so "a" and
  // "a.txt" collide, "old" finds old.brl, and "text" is reported as "text.txt"; unknown switches
  // are echoed as "/X" and "/Help".
  const Case cases[] = {
      {"help asked for", {"/?"}, kHelp},
      {"help in lower case, files ignored", {"a.txt", "/h", "/x"}, kHelp},
      {"no arguments",
       {},
       HelpThen("Es muss In- und Outdatei angegeben werden!")},
      {"one file",
       {"a.txt"},
       HelpThen("Es muss In- und Outdatei angegeben werden!")},
      {"three files",
       {"a.txt", "b", "c"},
       HelpThen("Es muss In- und Outdatei angegeben werden!")},
      {"unknown switch",
       {"a.txt", "b", "/x", "/?"},
       HelpThen("Der Parameter \"/X\" existiert nicht!")},
      {"switch without colon",
       {"/B30"},
       HelpThen("Der Parameter \"/B30\" existiert nicht!")},
      {"long switch",
       {"/help"},
       HelpThen("Der Parameter \"/Help\" existiert nicht!")},
      {"missing input gets its extension",
       {"text", "out"},
       {"Die Indatei \"text.txt\" existiert nicht!"}},
      {"a directory is no input",
       {"ordner", "out"},
       {"Die Indatei \"ordner.txt\" existiert nicht!"}},
      {"same name after completion",
       {"a", "a.txt"},
       {"Indatei und Outdatei dürfen nicht denselben Namen haben!"}},
      {"same full path",
       {"a.txt", "./ordner/../a.txt"},
       {"Indatei und Outdatei dürfen nicht denselben Namen haben!"}},
      {"declined by end of input",
       {"a.txt", "old"},
       {"Soll die Outdatei \"old.brl\" überschrieben werden, (J/N)?  ",
        "Es wurde durch den Benutzer abgebrochen!"}},
      {"declined with n",
       {"a.txt", "old.brl"},
       {"Soll die Outdatei \"old.brl\" überschrieben werden, (J/N)?  N",
        "Es wurde durch den Benutzer abgebrochen!"},
       "x\n\nn\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(c.args, c.input), c.transcript);
  }
  EXPECT_EQ(dir_.ReadFile("old.brl"), "alt");
}

// Case matters on POSIX: A.TXT is another file, and missing here.
TEST_F(ConsoleDialogue, NamesAreCaseSensitive) {
  // A.TXT already has an extension and is another file than a.txt on this system, so it is written
  // as a new output with no overwrite question, and the last line reports success.
  std::vector<std::string> lines = Run({"a.txt", "A.TXT"});
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Die Outdatei \"A.TXT\" wurde erfolgreich erstellt!");
  EXPECT_EQ(dir_.ReadFile("A.TXT").substr(0, 10), "Hallo Welt");
}

// The answer read from a pipe, as UTF-8. Bytes that are no character are one
// key that the field ignores; the byte that cuts a sequence short is read
// again, so the j or the line end after it still counts.
TEST_F(ConsoleDialogue, PipedAnswers) {
  const std::string question =
      "Soll die Outdatei \"old.brl\" überschrieben werden, (J/N)?  ";
  struct Case {
    const char* name;
    std::string input;
    bool confirmed;
  };
  // Trace: in "\xe4j\n" the lone byte is a key the field ignores, and j followed by the line end
  // confirms; in "j\xe2\x82" the input ends before any line end, so the answer is not confirmed.
  const Case cases[] = {
      {"j and LF", "j\n", true},
      {"a lone lead byte before j", "\xe4j\n", true},
      {"a two-byte lead before j", "\xc3j\n", true},
      {"half a four-byte sequence before j", "\xf0\x9fj\n", true},
      {"a cut sequence between j and LF", "j\xe2\x82\n", true},
      {"a cut sequence, then the end", "j\xe2\x82", false},
      {"no letter before LF", "\xe2\x82\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // old.brl is written again for each case, because a confirmed case overwrites it.
    dir_.WriteFile("old.brl", "alt");
    std::vector<std::string> lines = Run({"a.txt", "old.brl"}, c.input);
    ASSERT_GE(lines.size(), 2u);
    if (c.confirmed) {
      EXPECT_EQ(lines[0], question + "J");
      EXPECT_EQ(lines.back(),
                "Die Outdatei \"old.brl\" wurde erfolgreich erstellt!");
      // The first 10 characters, "Hallo Welt", show that a.txt's text replaced "alt".
      EXPECT_EQ(dir_.ReadFile("old.brl").substr(0, 10), "Hallo Welt");
    } else {
      EXPECT_TRUE(lines[0].starts_with(question)) << lines[0];
      EXPECT_EQ(lines[1], "Es wurde durch den Benutzer abgebrochen!");
      EXPECT_EQ(dir_.ReadFile("old.brl"), "alt");
    }
  }
}

// Switches before, between and after the files, glued to a name, repeated
// (the last wins) and clamped; file names with directories stay whole.
TEST_F(ConsoleDialogue, SwitchesAnywhere) {
  std::filesystem::create_directory(dir_.File("texte"));
  dir_.WriteFile("texte/in.txt", "x");
  const std::string abs_out = dir_.File("texte/neu");
  struct Case {
    std::vector<std::string> args;
    std::string out_file;
    std::vector<std::string> settings;
  };
  // /S:3 is raised to the minimum of 5, "b/B:20/B:40" gives the output b plus two /B switches of
  // which the last, 40, wins, and /N:0 is shown as "Aus".
  const Case cases[] = {
      {{"/B:30", "a.txt", "b"}, "b.brl", {"30", "25", "3", "1"}},
      {{"a.txt", "/b:30", "b", "/S:3"}, "b.brl", {"30", "5", "3", "1"}},
      {{"a.txt", "b/B:20/B:40", "/f:12", "/N:0"},
       "b.brl",
       {"40", "25", "1", "Aus"}},
      {{"texte/in.txt", abs_out + "/N:1000", "/B:100"},
       abs_out + ".brl",
       {"15", "25", "3", "100"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out_file);
    // b.brl is removed so that each run writes it without the overwrite question, whose extra
    // lines would shift the indices 2 to 6 checked below.
    std::filesystem::remove(dir_.File("b.brl"));
    std::vector<std::string> lines = Run(c.args);
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[2], "Outdatei: \"" + c.out_file + "\"");
    EXPECT_EQ(lines[3], "Zeichen pro Zeile: " + c.settings[0]);
    EXPECT_EQ(lines[4], "Zeilen pro Seite: " + c.settings[1]);
    EXPECT_EQ(lines[5],
              "Folgezeilen zu langer Zeilen einrücken um: " + c.settings[2]);
    EXPECT_EQ(lines[6], "Startwert der Braille-Nummerierung: " + c.settings[3]);
  }
}

}  // namespace
}  // namespace brlform
