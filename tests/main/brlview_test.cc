// Whole runs of the built brlview: the pages of brlform's .brl, .brf and
// .pef files shown alike and found sound, and each fault of a table of
// broken files found where it is.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "layout/pef_schema.h"
#include "layout/random_inputs.h"
#include "pty_session.h"
#include "test_util.h"

namespace brlform {
namespace {

using testing::ScopedTempDir;

// Outcome of one brlview run: its exit code, its standard output and its standard error, each kept
// apart so a test can check the report and the messages separately.
struct ViewRun {
  int status = -1;
  std::string out;
  std::string errors;
};

ViewRun RunBrlview(const ScopedTempDir& dir,
                   const std::vector<std::string>& args) {
  // The built program's path comes first, as argv[0], and the caller's arguments follow it
  // unchanged.
  std::vector<std::string> argv = {BRLVIEW_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  // The third argument is the text given as input, which ConsoleDialogue uses for typed keys;
  // brlview gets an empty one here.
  PipedRun run = RunPiped(argv, dir.path(), "");
  ViewRun view;
  // A run that does not end through exit, such as one ended by a signal, gets -1, so it can never
  // match the 0, 1 or 2 that the tests expect.
  view.status = WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1;
  view.out = run.output;
  view.errors = run.errors;
  return view;
}

// Joins a switch prefix and a number, so ("/B:", 30) gives "/B:30".
std::string Switch(const char* name, int value) {
  return std::string(name) + std::to_string(value);
}

// In 25 rounds of random settings and text, brlform writes the same text as .brl, .brf and .pef;
// brlview must show the three files as the same pages, and its /P check must return 0 with no
// report.
TEST(Brlview, FilesOfOneTextShowTheSameCellsAndPassTheCheck) {
  REQUIRE_PEF_VALIDATOR();
  // The fixed seed gives the same settings and text in each round on every run, so a failing round
  // can be found again by the number in its trace.
  std::mt19937 random(4242);
  ScopedTempDir dir;
  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const LayoutSettings layout = testing::RandomSettings(random);
    const std::u16string text = testing::RandomText(
        random, u"0123456789,.;:!?()-+=*/\"'#$%&<>ABCXYZ", false);
    dir.WriteFile("in.txt", "\xEF\xBB\xBF" + testing::U8(text));
    // All four layout switches go to brlform for each format; brlview gets only /B and /S, which
    // are entries 0 and 1.
    const std::vector<std::string> layout_switches = {
        Switch("/B:", layout.CharsPerLine), Switch("/S:", layout.LinesPerPage),
        Switch("/F:", layout.Indent), Switch("/N:", layout.StartNumber)};
    std::vector<std::string> views;
    for (const char* name : {"out.brl", "out.brf", "out.pef"}) {
      // The previous round's file is removed, so the FileExists check below sees only what this
      // run wrote.
      std::filesystem::remove(dir.File(name));
      std::vector<std::string> args = {"in.txt", name};
      args.insert(args.end(), layout_switches.begin(), layout_switches.end());
      const testing::RunResult written = testing::RunBrlform(args, dir.path());
      ASSERT_EQ(written.exit_status, 0);
      // brlform can exit with 0 and still write no file; its output must then contain "ist leer",
      // and the break leaves the other formats untried for this round.
      if (!testing::FileExists(dir.File(name))) {
        ASSERT_NE(written.output.find("ist leer"), std::string::npos)
            << written.output;
        break;  // a text of blanks only: nothing is written
      }
      // A PEF carries its width and length; the others are told.
      std::vector<std::string> view_args = {name};
      if (std::string(name) != "out.pef") {
        view_args.push_back(layout_switches[0]);
        view_args.push_back(layout_switches[1]);
      }
      if (std::string(name) == "out.pef") {
        // An empty string from the validator is taken to mean that the PEF has no errors.
        EXPECT_EQ(testing::PefValidationErrors(dir.File(name)), "");
      }
      const ViewRun view = RunBrlview(dir, view_args);
      EXPECT_EQ(view.status, 0) << view.errors;
      views.push_back(view.out);
      // The same arguments with /P added switch to the check, which must print nothing for a file
      // brlform wrote.
      view_args.push_back("/P");
      const ViewRun check = RunBrlview(dir, view_args);
      EXPECT_EQ(check.status, 0) << name << "\n" << check.out;
      EXPECT_EQ(check.out, "");
    }
    // Each view is compared with the first, the one from .brl, so "file 1" in a failure names the
    // .brf and "file 2" the .pef.
    for (size_t i = 1; i < views.size(); ++i) {
      EXPECT_EQ(views[i], views[0]) << "file " << i;
    }
    if (HasFatalFailure()) {
      return;
    }
  }
}

// Two pages split by form feeds, each ending in a number line; with /B:15 /S:3 each page is framed
// 15 cells wide and headed "Seite n".
TEST(Brlview, ShowsFramedPagesHeadedByTheirNumber) {
  ScopedTempDir dir;
  dir.WriteFile("a.brl", "ab\r\n\r\n  #a\f1\r\nx\r\n  #b\f");
  const ViewRun view = RunBrlview(dir, {"a.brl", "/B:15", "/S:3"});
  EXPECT_EQ(view.status, 0);
  // Short lines are filled with blank cells up to the frame, 15 wide.
  auto repeat = [](const std::string& piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
      text += piece;
    }
    return text;
  };
  const std::string top = "┌" + repeat("─", 15) + "┐\n";
  const std::string bottom = "└" + repeat("─", 15) + "┘\n";
  auto row = [&](const std::string& cells, int count) {
    return "│" + cells + repeat("⠀", 15 - count) + "│\n";
  };
  // Trace: "ab" gives ⠁⠃ plus 13 blank cells, the empty line gives 15 blank cells, "  #a" gives
  // two blanks and then ⠼⠁, and page 2's "1" shows as ⠡ in the default code.
  EXPECT_EQ(view.out, "Seite 1\n" + top + row("⠁⠃", 2) + row("", 0) +
                          row("⠀⠀⠼⠁", 4) + bottom + "Seite 2\n" + top +
                          row("⠡", 1) + row("⠭", 1) + row("⠀⠀⠼⠃", 4) + bottom);
  // In Braille ASCII the digit 1 is dot 2, and so it is in a .brf.
  const ViewRun us = RunBrlview(dir, {"a.brl", "/C:us"});
  EXPECT_NE(us.out.find("│⠂⠀⠀⠀"), std::string::npos) << us.out;
  // A .brf is read in the US code without /C:us: a single "1" with no form feed still shows as dot
  // 2.
  dir.WriteFile("a.brf", "1");
  EXPECT_NE(RunBrlview(dir, {"a.brf"}).out.find("│⠂⠀"), std::string::npos);
}

// Pages of 15 cells and 5 lines, numbered from 1; `pages` holds the pages'
// texts without their form feeds.
std::string Brl(const std::vector<std::string>& pages) {
  // A form feed follows each page, so the file always ends in one; the cases that need text after
  // the last form feed append it after the call.
  std::string file;
  for (const std::string& page : pages) {
    file += page + "\f";
  }
  return file;
}

// The fifth line of each page ends its number in column 15: "fuenf" (5) + 8 blanks + "#a" (2) =
// 15, and kPage2's 13 blanks + "#b" = 15.
const std::string kPage1 = "eins\r\nzwei\r\ndrei\r\nvier\r\nfuenf        #a";
const std::string kPage2 = "sechs\r\n\r\n\r\n\r\n             #b";

// Each file is checked with /B:15 /S:5 /P. A sound file must give status 0 and no output; a broken
// one must give status 1 with the case's line in the report, e.g. "sechs sieben acht" counts
// 5+1+6+1+4 = 17 cells, and "sechs\r\n" in front of kPage2 makes 6 lines.
TEST(Brlview, CheckFindsEachFaultWhereItIs) {
  struct Case {
    const char* name;
    std::string file;
    std::string fault;  // a line of the report; empty: none
  };
  const Case cases[] = {
      {"sound", Brl({kPage1, kPage2}), ""},
      {"line too long",
       Brl({kPage1, "sechs sieben acht\r\n\r\n\r\n\r\n             #b"}),
       "Seite 2, Zeile 1: Die Zeile hat 17 Zellen, mehr als die Breite 15.\n"},
      {"page too long", Brl({kPage1, "sechs\r\n" + kPage2}),
       "Seite 2: Die Seite hat 6 Zeilen, mehr als die Seitenlänge 5.\n"},
      {"number missing",
       Brl({kPage1, "sechs\r\n\r\n\r\n\r\n",
            "sieben\r\n\r\n\r\n\r\n             #c"}),
       "Seite 2: Die Seitennummer fehlt.\n"},
      {"number wrong", Brl({kPage1, "sechs\r\n\r\n\r\n\r\n             #c"}),
       "Seite 2, Zeile 5: Die Seitennummer ist 3 statt 2.\n"},
      {"number not right-aligned",
       Brl({kPage1, "sechs\r\n\r\n\r\n\r\n            #b"}),
       "Seite 2, Zeile 5: Die Seitennummer endet nicht in der letzten Spalte "
       "15.\n"},
      {"number followed by blanks",
       Brl({kPage1, "sechs\r\n\r\n\r\n\r\n            #b "}),
       "Seite 2, Zeile 5: Die Seitennummer endet nicht in der letzten Spalte "
       "15.\n"},
      {"form feed missing at the end", Brl({kPage1}) + kPage2,
       "Seite 2: Die Seite endet nicht mit einem Seitenvorschub.\n"},
      {"text after the last form feed", Brl({kPage1, kPage2}) + "\r\n",
       "Seite 3: Die Seite endet nicht mit einem Seitenvorschub.\n"},
      {"form feed too early",
       Brl({"eins\r\nzwei", "drei\r\nvier\r\nfuenf        #a", kPage2}),
       "Seite 1: Die Seite hat nur 2 von 5 Zeilen: der Seitenvorschub kommt "
       "zu früh.\n"},
      {"character outside the code",
       Brl({kPage1, "sechs [x]\r\n\r\n\r\n\r\n             #b"}),
       "Seite 2, Zeile 1: Das Zeichen \"[\" (U+005B) ist keine Braillezelle "
       "des Codes.\n"},
      {"umlaut outside the code",
       Brl({kPage1,
            "s\xE4"
            "chs\r\n\r\n\r\n\r\n             #b"}),
       "Seite 2, Zeile 1: Das Zeichen \"ä\" (U+00E4) ist keine Braillezelle "
       "des Codes.\n"},
  };
  ScopedTempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.WriteFile("t.brl", c.file);
    const ViewRun check = RunBrlview(dir, {"t.brl", "/B:15", "/S:5", "/P"});
    // An empty fault marks the sound file.
    if (c.fault.empty()) {
      EXPECT_EQ(check.status, 0);
      EXPECT_EQ(check.out, "");
      continue;
    }
    EXPECT_EQ(check.status, 1);
    // The case's line is looked for with find, so the test only checks that it is there, not that
    // it is the report's only line.
    EXPECT_NE(check.out.find(c.fault), std::string::npos) << check.out;
  }
}

// Wraps head and page markup in a PEF with one volume of 4 columns and 2 rows, so kPefPage's
// number row "⠀⠀⠼⠁" fills the width of 4 exactly.
std::string Pef(const std::string& meta, const std::string& pages) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<pef version=\"2008-1\" xmlns=\"http://www.daisy.org/ns/2008/pef\">"
         "<head><meta xmlns:dc=\"http://purl.org/dc/elements/1.1/\">" +
         meta +
         "</meta></head><body><volume cols=\"4\" rows=\"2\" rowgap=\"0\" "
         "duplex=\"false\"><section>" +
         pages + "</section></volume></body></pef>\n";
}

// The two head entries the check asks for; leaving out the identifier, or giving another format,
// gives a "Kopf" fault below.
const std::string kMeta =
    "<dc:format>application/x-pef+xml</dc:format>"
    "<dc:identifier>x</dc:identifier>";
const std::string kPefPage = "<page><row>⠁</row><row>⠀⠀⠼⠁</row></page>";

// Status 1 means a report of faults on standard output, and 2 means the file could not be read, as
// in the last case; only the status 1 cases are searched for their line.
TEST(Brlview, CheckOfPefFiles) {
  struct Case {
    const char* name;
    std::string file;
    int status;
    std::string fault;
  };
  const Case cases[] = {
      {"sound", Pef(kMeta, kPefPage), 0, ""},
      {"row too long",
       Pef(kMeta, "<page><row>⠁⠁⠁⠁⠁</row><row>⠀⠀⠼⠁</row></page>"), 1,
       "Seite 1, Zeile 1: Die Zeile hat 5 Zellen, mehr als die Breite 4.\n"},
      {"too many rows",
       Pef(kMeta, "<page><row/><row>⠁</row><row>⠀⠀⠼⠁</row></page>"), 1,
       "Seite 1: Die Seite hat 3 Zeilen, mehr als die Seitenlänge 2.\n"},
      {"no identifier",
       Pef("<dc:format>application/x-pef+xml</dc:format>", kPefPage), 1,
       "Kopf: dc:identifier fehlt\n"},
      {"wrong format",
       Pef("<dc:format>text/plain</dc:format><dc:identifier>x</dc:identifier>",
           kPefPage),
       1, "Kopf: dc:format ist nicht \"application/x-pef+xml\"\n"},
      {"letter in a row",
       Pef(kMeta, "<page><row>a</row><row>⠀⠀⠼⠁</row></page>"), 1,
       "Seite 1, Zeile 1: Das Zeichen \"a\" (U+0061) ist keine Braillezelle "
       "des Codes.\n"},
      {"page without rows", Pef(kMeta, kPefPage + "<page/>"), 1,
       "Seite 2: Die Seite hat nur 0 von 2 Zeilen: der Seitenvorschub kommt "
       "zu früh.\n"},
      {"not well-formed", "<pef><head>", 2, ""},
  };
  ScopedTempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.WriteFile("t.pef", c.file);
    const ViewRun check = RunBrlview(dir, {"t.pef", "/P"});
    EXPECT_EQ(check.status, c.status) << check.out << check.errors;
    if (c.status == 1) {
      EXPECT_NE(check.out.find(c.fault), std::string::npos) << check.out;
    }
  }
}

// A missing file, with or without /P, no arguments at all, the unknown switch /X, and a file named
// twice each give status 2 and a message on standard error.
TEST(Brlview, UnreadableFileOrCommandLineGivesStatus2) {
  ScopedTempDir dir;
  dir.WriteFile("a.brl", "a\f");
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"fehlt.brl"},
                                             {"fehlt.brl", "/P"},
                                             {},
                                             {"a.brl", "/X"},
                                             {"a.brl", "a.brl"}}) {
    // The trace names the last argument, or nothing for the empty list.
    SCOPED_TRACE(args.empty() ? "" : args.back());
    const ViewRun run = RunBrlview(dir, args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors, "");
  }
}

}  // namespace
}  // namespace brlform
