// The built program on a pseudo-terminal: help pauses by window height, the
// choice field, the error beep, and Ctrl+C at the question.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pty_session.h"
#include "test_util.h"

namespace brlform {
namespace {

const std::string kPause = "Taste drücken zum Fortsetzen...";
const std::string kQuestion =
    "Soll die Outdatei \"old.brl\" überschrieben werden, (J/N)? ";

// `text` without any of `part`.
std::string Without(std::string text, const std::string& part) {
  for (size_t pos; (pos = text.find(part)) != std::string::npos;) {
    text.erase(pos, part.size());
  }
  return text;
}

int Count(const std::string& text, const std::string& part) {
  int found = 0;
  for (size_t pos = text.find(part); pos != std::string::npos;
       pos = text.find(part, pos + 1)) {
    ++found;
  }
  return found;
}

class TerminalDialogue : public ::testing::Test {
 protected:
  TerminalDialogue() {
    dir_.WriteFile("a.txt", "Hallo Welt\r\n");
    dir_.WriteFile("old.brl", "alt");
  }

  std::vector<std::string> Argv(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {BRLFORM_EXECUTABLE};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
  }

  static void ExpectNormalExit(int status) {
    EXPECT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }

  testing::ScopedTempDir dir_;
};

// The help pauses where the window would fill; each pause waits for a key.
// The banner and a blank line stand above the help.
TEST_F(TerminalDialogue, HelpPausesByWindowHeight) {
  struct Case {
    int rows;
    int pauses;
    std::string after_first_pause;
  };
  const Case cases[] = {
      {29, 0, ""},
      {28, 1, "\n"},
      {27, 1, "Beispiel2: brlform "},
      {3, 18, "Dieses Programm "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    PtySession session(Argv({"/?"}), dir_.path(), c.rows, 80);
    for (int k = 1; k <= c.pauses; ++k) {
      ASSERT_TRUE(session.WaitFor(kPause, k)) << WithoutCr(session.output());
      // No key yet: the program waits.
      EXPECT_FALSE(session.WaitFor(kPause, k + 1, 150));
      session.Send(k % 2 == 0 ? "\r" : " ");
    }
    ExpectNormalExit(session.WaitExit());
    std::string output = WithoutCr(session.output());
    EXPECT_EQ(Count(output, kPause), c.pauses);
    EXPECT_TRUE(Without(output, kPause + "\n")
                    .ends_with("Beispiel2: brlform Textdatei.rtf "
                               "c:\\Ordner\\Datei.brl /F:5 /N:0 /S:23\n\n"));
    if (c.pauses > 0) {
      size_t after = output.find(kPause) + kPause.size() + 1;  // its line end
      EXPECT_EQ(output.substr(after, c.after_first_pause.size()),
                c.after_first_pause);
    }
  }
}

// A cursor key does not end the pause; a key with a character does.
TEST_F(TerminalDialogue, CursorKeyDoesNotEndThePause) {
  PtySession session(Argv({"/?"}), dir_.path(), 24, 80);
  ASSERT_TRUE(session.WaitFor(kPause));
  session.Send("\x1b[A");
  EXPECT_FALSE(session.WaitFor("Beispiel2", 1, 400));
  session.Send("x");
  EXPECT_TRUE(session.WaitFor("Beispiel2"));
  ExpectNormalExit(session.WaitExit());
}

TEST_F(TerminalDialogue, ErrorBeepOnlyForUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    bool beep;
  };
  const Case cases[] = {{{"/?"}, false},
                        {{"/x"}, true},
                        {{}, true},
                        {{"a.txt", "b"}, false},
                        {{"fehlt", "b"}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "no arguments" : c.args[0]);
    PtySession session(Argv(c.args), dir_.path(), 40, 80);
    ExpectNormalExit(session.WaitExit());
    const std::string& output = session.output();
    size_t bell = output.find('\a');
    EXPECT_EQ(bell != std::string::npos, c.beep);
    if (c.beep && c.args.size() != 2) {
      // The beep comes before the help.
      EXPECT_LT(bell, output.find("Dieses Programm"));
    }
  }
}

// With a terminal that answers cursor reports, the field is one cell:
// every echo is followed by a move back to it.
TEST_F(TerminalDialogue, ChoiceFieldOnOneCell) {
  PtySession session(Argv({"a.txt", "old.brl"}), dir_.path(), 24, 80,
                     /*answer_cursor_reports=*/true, 9, 61);
  ASSERT_TRUE(session.WaitFor(kQuestion + "\x1b[6n\x1b[6n \x1b[9;61H"));
  session.Send("\r");  // nothing chosen yet: Enter does nothing
  EXPECT_FALSE(session.WaitFor("erfolgreich", 1, 300));
  session.Send("\x1b[B");  // a cursor key is ignored
  session.Send("x");
  EXPECT_FALSE(session.WaitFor("\x1b[9;61H", 2, 300));
  session.Send("n");
  ASSERT_TRUE(session.WaitFor("N\x1b[9;61H"));
  session.Send("j");
  ASSERT_TRUE(session.WaitFor("J\x1b[9;61H"));
  session.Send("\r");
  ExpectNormalExit(session.WaitExit());
  EXPECT_NE(session.output().find("Die Outdatei \"old.brl\" wurde erfolgreich"),
            std::string::npos);
  EXPECT_EQ(dir_.ReadFile("old.brl").substr(0, 10), "Hallo Welt");
}

// A terminal that never answers the cursor report: the echoes follow each
// other, no move is written, and Escape ends the question.
TEST_F(TerminalDialogue, EscapeDeclinesWithoutCursorReports) {
  PtySession session(Argv({"a.txt", "old.brl"}), dir_.path(), 24, 80);
  ASSERT_TRUE(session.WaitFor(kQuestion));
  ASSERT_TRUE(session.WaitForKeyMode());
  session.Send("j");
  ASSERT_TRUE(session.WaitFor("\x1b[6n J"));
  session.Send("\x1b");
  ExpectNormalExit(session.WaitExit());
  // The position requests go unanswered; a terminal would not show them.
  std::string output = WithoutCr(session.output());
  EXPECT_EQ(Count(output, kQuestion + "\x1b[6n\x1b[6n J\n"), 1) << output;
  output = Without(output, "\x1b[6n");
  EXPECT_NE(output.find(kQuestion + " J\nEs wurde durch den Benutzer "
                                    "abgebrochen!\n"),
            std::string::npos)
      << output;
  // The only control sequences are the unanswered position requests.
  EXPECT_EQ(Count(output, "\x1b["), Count(output, "\x1b[6n"));
  EXPECT_EQ(dir_.ReadFile("old.brl"), "alt");
}

// Keys typed before the question is asked are not lost.
TEST_F(TerminalDialogue, KeysTypedAheadAreKept) {
  PtySession session(Argv({"a.txt", "old.brl"}), dir_.path(), 24, 80);
  session.Send("j\r");
  ExpectNormalExit(session.WaitExit());
  EXPECT_EQ(dir_.ReadFile("old.brl").substr(0, 10), "Hallo Welt");
}

TEST_F(TerminalDialogue, CtrlCAtTheQuestionRestoresTheTerminal) {
  PtySession session(Argv({"a.txt", "old.brl"}), dir_.path(), 24, 80);
  termios before{};
  ASSERT_TRUE(session.GetMode(before));
  ASSERT_NE(before.c_lflag & ICANON, 0u);
  ASSERT_TRUE(session.WaitFor(kQuestion));
  ASSERT_TRUE(session.WaitForKeyMode());
  termios during{};
  ASSERT_TRUE(session.GetMode(during));
  EXPECT_EQ(during.c_lflag & (ICANON | ECHO), 0u);
  EXPECT_NE(during.c_lflag & ISIG, 0u);
  session.Send("\x03");
  int status = session.WaitExit();
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  termios after{};
  ASSERT_TRUE(session.GetMode(after));
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  EXPECT_EQ(after.c_cc[VMIN], before.c_cc[VMIN]);
  EXPECT_EQ(after.c_cc[VTIME], before.c_cc[VTIME]);
  EXPECT_EQ(dir_.ReadFile("old.brl"), "alt");
}

}  // namespace
}  // namespace brlform
