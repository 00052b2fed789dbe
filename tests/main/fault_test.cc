// Faults met by whole runs of the built program: unusable files, full disks,
// exhausted memory, a console that is gone, huge and broken inputs. Each run
// must end with its German message (or quietly where no one can read it),
// never with a crash or a hang, and must change no file it should not.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "oracle/package_builder.h"
#include "pty_session.h"
#include "test_util.h"

namespace brlform {
namespace {

using testing::BrlformChild;
using testing::DirectoryEntries;
using testing::FileExists;
using testing::ReadFile;
using testing::RunBrlformWith;
using testing::RunOptions;
using testing::RunResult;
using testing::ScopedTempDir;
using testing::SplitCrLf;
using testing::WriteFile;

using Names = std::vector<std::string>;

constexpr char kOldOutput[] = "alte Outdatei";

std::vector<std::string> LastLines(const std::string& output, size_t count) {
  std::vector<std::string> lines = SplitCrLf(output);
  if (lines.size() > count) {
    lines.erase(lines.begin(), lines.end() - static_cast<long>(count));
  }
  return lines;
}

std::vector<std::string> LoadFailed(const std::string& in) {
  return {
      "Lade \"" + in + "\"...Fehler!", "",
      "Es ist ein Fehler beim Laden der Indatei \"" + in + "\" aufgetreten!",
      ""};
}

std::vector<std::string> CreateFailed(const std::string& out) {
  return {"Erstelle \"" + out + "\"...Fehler!", "",
          "Es ist ein Fehler beim Erstellen der Outdatei \"" + out +
              "\" aufgetreten!",
          ""};
}

std::vector<std::string> Created(const std::string& out) {
  return {"Erstelle \"" + out + "\"...OK.", "",
          "Die Outdatei \"" + out + "\" wurde erfolgreich erstellt!", ""};
}

// The one page that a one-line input gives with the default switches.
std::string OnePage(const std::string& line) {
  std::string page = line;
  for (int row = 1; row < 25; ++row) {
    page += "\r\n";
  }
  return page + std::string(30, ' ') + "#a\f";
}

// A run that ended by itself, with status 0: no signal, no hang.
void ExpectCleanExit(const RunResult& run) {
  EXPECT_EQ(run.term_signal, 0)
      << (run.term_signal == SIGALRM ? "the program hung"
                                     : "the program was killed");
  EXPECT_EQ(run.exit_status, 0);
}

std::string Confirm() {
  return "j\n";
}

TEST(Fault, UnusableInputChangesNothing) {
  struct Case {
    const char* name;
    std::function<void(const ScopedTempDir&)> make;
    std::string in;
    std::vector<std::string> tail;
  };
  const std::vector<Case> cases = {
      {"directory",
       [](const ScopedTempDir& dir) {
         ASSERT_EQ(mkdir(dir.File("ordner.txt").c_str(), 0755), 0);
       },
       "ordner.txt",
       {"Die Indatei \"ordner.txt\" existiert nicht!", ""}},
      // Opening a FIFO without a writer, or reading one, would wait forever.
      {"fifo",
       [](const ScopedTempDir& dir) {
         ASSERT_EQ(mkfifo(dir.File("fifo.txt").c_str(), 0644), 0);
       },
       "fifo.txt", LoadFailed("fifo.txt")},
      // A device that never ends, behind a link that is followed.
      {"device",
       [](const ScopedTempDir& dir) {
         ASSERT_EQ(symlink("/dev/zero", dir.File("null.txt").c_str()), 0);
       },
       "null.txt", LoadFailed("null.txt")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedTempDir dir;
    c.make(dir);
    WriteFile(dir.File("alt.brl"), kOldOutput);
    RunOptions options;
    options.input = Confirm();
    options.timeout_seconds = 20;
    RunResult run = RunBrlformWith({c.in, "alt.brl"}, dir.path(), options);
    ExpectCleanExit(run);
    EXPECT_EQ(LastLines(run.output, c.tail.size()), c.tail) << run.output;
    EXPECT_EQ(ReadFile(dir.File("alt.brl")), kOldOutput);
  }
}

TEST(Fault, UnwritableOutputKeepsInput) {
  struct Case {
    const char* name;
    std::function<void(const ScopedTempDir&)> make;
    std::string out;
  };
  const std::vector<Case> cases = {
      {"missing directory", [](const ScopedTempDir&) {}, "fehlt/b.brl"},
      {"output is a directory",
       [](const ScopedTempDir& dir) {
         ASSERT_EQ(mkdir(dir.File("b.brl").c_str(), 0755), 0);
       },
       "b.brl"},
      // Opening it for writing would wait for a reader forever.
      {"output is a FIFO without reader",
       [](const ScopedTempDir& dir) {
         ASSERT_EQ(mkfifo(dir.File("b.brl").c_str(), 0644), 0);
       },
       "b.brl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedTempDir dir;
    c.make(dir);
    WriteFile(dir.File("a.txt"), "Ein Satz.\r\n");
    RunOptions options;
    options.input = Confirm();
    options.timeout_seconds = 20;
    RunResult run = RunBrlformWith({"a.txt", c.out}, dir.path(), options);
    ExpectCleanExit(run);
    EXPECT_EQ(LastLines(run.output, 4), CreateFailed(c.out)) << run.output;
    EXPECT_EQ(ReadFile(dir.File("a.txt")), "Ein Satz.\r\n");
  }
}

// The input under another name must not be written: it would be emptied
// while it is read (a SIGBUS on the mapped text, and the input lost).
TEST(Fault, OutputThatIsTheInputIsRefused) {
  struct Case {
    const char* name;
    std::function<int(const ScopedTempDir&)> make;
    std::string out;
  };
  const std::vector<Case> cases = {
      {"symbolic link",
       [](const ScopedTempDir& dir) {
         return symlink("a.txt", dir.File("b.brl").c_str());
       },
       "b.brl"},
      {"hard link",
       [](const ScopedTempDir& dir) {
         return link(dir.File("a.txt").c_str(), dir.File("b.brl").c_str());
       },
       "b.brl"},
      {"linked directory",
       [](const ScopedTempDir& dir) {
         return symlink(".", dir.File("hier").c_str());
       },
       "hier/a.txt"},
  };
  std::string text;
  for (int i = 0; i < 50000; ++i) {
    text += "Der Text, der nicht verloren gehen darf.\r\n";
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedTempDir dir;
    WriteFile(dir.File("a.txt"), text);
    ASSERT_EQ(c.make(dir), 0);
    RunOptions options;
    options.input = Confirm();
    RunResult run = RunBrlformWith({"a.txt", c.out}, dir.path(), options);
    ExpectCleanExit(run);
    EXPECT_EQ(
        LastLines(run.output, 2),
        (std::vector<std::string>{
            "Indatei und Outdatei dürfen nicht denselben Namen haben!", ""}))
        << run.output;
    EXPECT_TRUE(ReadFile(dir.File("a.txt")) == text) << "input changed";
  }
}

// File names are shown in the messages; control characters in them must
// not reach the terminal, where they could clear it, switch its modes, or
// break a message into lines that look like the program's own.
TEST(Fault, ControlCharactersInFileNamesAreNotShown) {
  struct Case {
    const char* name;
    std::string in;
    std::string out;
    std::vector<std::string> shown;  // lines the output must hold
  };
  const Case cases[] = {
      {"escape sequences and C1 CSI",
       "a\x1b[2J\x1b]0;x\x07"
       "b.txt",
       "c\xc2\x9b"
       "31m.brl",  // U+009B, the C1 CSI
       {"Indatei: \"a?[2J?]0;x?b.txt\"",
        "Die Outdatei \"c?31m.brl\" wurde erfolgreich erstellt!"}},
      {"line ends and tab",
       "zeile\neins\r.txt",
       "tab\tulator.brl",
       {"Indatei: \"zeile?eins?.txt\"", "Outdatei: \"tab?ulator.brl\"",
        "Die Outdatei \"tab?ulator.brl\" wurde erfolgreich erstellt!"}},
      {"a missing input",
       "x\ny.txt",
       "b.brl",
       {"Die Indatei \"x?y.txt\" existiert nicht!"}},
      {"a switch",
       "a.txt",
       "/x\ny",
       {"Der Parameter \"/X?y\" existiert nicht!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedTempDir dir;
    WriteFile(dir.File("a.txt"), "Wort");
    if (c.in != "x\ny.txt") {
      WriteFile(dir.File(c.in), "Wort");
    }
    RunResult run = RunBrlformWith({c.in, c.out}, dir.path(), RunOptions{});
    ExpectCleanExit(run);
    const std::vector<std::string> lines = SplitCrLf(run.output);
    for (const std::string& line : c.shown) {
      EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end())
          << line << "\n"
          << run.output;
    }
    // CR and LF only as the line ends of the program's messages.
    for (const std::string& line : lines) {
      for (char byte : line) {
        unsigned char unit = static_cast<unsigned char>(byte);
        EXPECT_GE(unit, 0x20)
            << "control byte " << static_cast<int>(unit) << " in " << line;
      }
    }
    // The files themselves keep their names.
    if (FileExists(dir.File(c.out))) {
      EXPECT_EQ(ReadFile(dir.File(c.out)), OnePage("Wort"));
    }
  }
}

// Runs as nobody when the tests run as root, so that permissions count.
// nobody runs a copy of the program in the temporary folder: the build tree
// may lie in a directory that only its owner may enter.
TEST(Fault, PermissionDenied) {
  ScopedTempDir program_dir;
  const std::string program = program_dir.File("brlform");
  ASSERT_EQ(chmod(program_dir.path().c_str(), 0755), 0);
  std::filesystem::copy_file(BRLFORM_EXECUTABLE, program);
  ASSERT_EQ(chmod(program.c_str(), 0755), 0);
  struct Case {
    const char* name;
    std::function<void(const ScopedTempDir&)> make;
    std::string in;
    std::string out;
    std::vector<std::string> tail;
  };
  auto read_only_dir = [](const ScopedTempDir& dir) {
    ASSERT_EQ(mkdir(dir.File("nurlesen").c_str(), 0755), 0);
    WriteFile(dir.File("nurlesen/alt.brl"), kOldOutput);
    ASSERT_EQ(chmod(dir.File("nurlesen/alt.brl").c_str(), 0444), 0);
    ASSERT_EQ(chmod(dir.File("nurlesen").c_str(), 0555), 0);
  };
  const std::vector<Case> cases = {
      {"unreadable input",
       [](const ScopedTempDir& dir) {
         ASSERT_EQ(chmod(dir.File("a.txt").c_str(), 0), 0);
       },
       "a.txt", "b.brl", LoadFailed("a.txt")},
      {"new file in a read-only directory", read_only_dir, "a.txt",
       "nurlesen/b.brl", CreateFailed("nurlesen/b.brl")},
      // Confirmed, but neither the file nor its directory may be written.
      {"existing file in a read-only directory", read_only_dir, "a.txt",
       "nurlesen/alt.brl", CreateFailed("nurlesen/alt.brl")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedTempDir dir;
    // Others may enter and create files: only the modes set below refuse.
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    WriteFile(dir.File("a.txt"), "Geheim.\r\n");
    c.make(dir);
    RunOptions options;
    options.input = Confirm();
    options.drop_privileges = true;
    options.executable = program;
    RunResult run = RunBrlformWith({c.in, c.out}, dir.path(), options);
    if (!run.privileges_dropped) {
      GTEST_SKIP() << "running as root, and the switch to nobody:nogroup "
                      "(setgroups, setgid, setuid) was refused";
    }
    if (run.exit_status == testing::kChdirFailedStatus ||
        run.exit_status == testing::kExecFailedStatus) {
      GTEST_SKIP() << "nobody cannot reach " << dir.path() << " or run "
                   << program
                   << ": the temporary folder lies in a private directory "
                      "(TMPDIR)";
    }
    ExpectCleanExit(run);
    EXPECT_EQ(LastLines(run.output, c.tail.size()), c.tail) << run.output;
    EXPECT_EQ(ReadFile(dir.File("a.txt")), "Geheim.\r\n");
    if (FileExists(dir.File("nurlesen/alt.brl"))) {
      EXPECT_EQ(ReadFile(dir.File("nurlesen/alt.brl")), kOldOutput);
    }
    EXPECT_FALSE(FileExists(dir.File("b.brl")));
    EXPECT_FALSE(FileExists(dir.File("nurlesen/b.brl")));
  }
}

// The old output, unchanged; a short message otherwise (the file may be
// megabytes long).
void ExpectOldOutput(const ScopedTempDir& dir) {
  const std::string now = ReadFile(dir.File("b.brl"));
  EXPECT_TRUE(now == kOldOutput)
      << "the old output is gone: " << now.size() << " bytes now, starting \""
      << now.substr(0, 40) << "\"";
}

// The file size limit stands in for a full disk: the write fails part way,
// and an existing output stays as it was, with nothing left beside it.
TEST(Fault, FileSizeLimitFailsTheWriteStage) {
  struct Case {
    const char* name;
    bool old_output;
    Names after;
  };
  const Case cases[] = {
      {"confirmed overwrite", true, {"a.txt", "b.brl"}},
      {"new output", false, {"a.txt"}},
  };
  std::string text;
  for (int i = 0; i < 20000; ++i) {
    text += "Ein Satz, der die Seiten füllt, und noch einer.\r\n";
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedTempDir dir;
    WriteFile(dir.File("a.txt"), text);
    if (c.old_output) {
      WriteFile(dir.File("b.brl"), kOldOutput);
    }
    RunOptions options;
    options.input = Confirm();
    options.file_size_limit = 64 * 1024;
    RunResult run = RunBrlformWith({"a.txt", "b.brl"}, dir.path(), options);
    // With SIGXFSZ at its default the first write past the limit would kill
    // the program; it ignores the signal and sees EFBIG instead.
    ExpectCleanExit(run);
    EXPECT_EQ(LastLines(run.output, 4), CreateFailed("b.brl")) << run.output;
    EXPECT_TRUE(ReadFile(dir.File("a.txt")) == text) << "input changed";
    if (c.old_output) {
      ExpectOldOutput(dir);
    }
    EXPECT_EQ(DirectoryEntries(dir.path()), c.after);
  }
}

// About 15 MB of text, whose write stage lasts long enough to be caught.
std::string LongText() {
  std::string text;
  const std::string line =
      "Ein Satz, der die Seiten f\xfcllt, und noch einer.\r\n";
  text.reserve(line.size() * 300000);
  for (int i = 0; i < 300000; ++i) {
    text += line;
  }
  return text;
}

// The complete output of `in` with the default switches, laid out in `dir`
// and read back.
std::string CompleteOutput(const ScopedTempDir& dir, const std::string& in) {
  RunResult run =
      RunBrlformWith({in, "referenz.brl"}, dir.path(), RunOptions{});
  EXPECT_EQ(LastLines(run.output, 4), Created("referenz.brl")) << run.output;
  std::string output = ReadFile(dir.File("referenz.brl"));
  unlink(dir.File("referenz.brl").c_str());
  return output;
}

// True when the run `pid` has written bytes in `dir`: into a file there
// that it holds open for writing, or into `out` (which then has other than
// its `old_size`). The run's descriptors are looked up in /proc rather than
// the directory listed: a listing updates the directory's access time,
// which waits for the file system's journal, and a commit that flushes a
// large file (the input each attempt writes anew) held such a listing for
// 150 ms, long enough for a run to read its whole input before it was
// stopped.
bool HasWritten(int pid, const std::filesystem::path& dir,
                const std::string& out, size_t old_size) {
  struct stat info {};
  if (stat((dir / out).c_str(), &info) == 0 && info.st_size != 0 &&
      static_cast<size_t>(info.st_size) != old_size) {
    return true;
  }
  const std::filesystem::path process = "/proc/" + std::to_string(pid);
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator(process / "fd", error)) {
    std::error_code link_error;
    const std::filesystem::path file =
        std::filesystem::read_symlink(entry.path(), link_error);
    if (link_error || file.parent_path() != dir ||
        stat(file.c_str(), &info) != 0 || info.st_size == 0) {
      continue;
    }
    // The line "flags:" of the descriptor's fdinfo: its open flags, octal.
    std::ifstream fdinfo(process / "fdinfo" / entry.path().filename());
    for (std::string line; std::getline(fdinfo, line);) {
      if (line.starts_with("flags:") &&
          (std::stoul(line.substr(6), nullptr, 8) & O_ACCMODE) != O_RDONLY) {
        return true;
      }
    }
  }
  return false;
}

// Waits until the run `pid` has written some of its output in `dir`. False
// when the run ended first.
bool WaitForWriteToBegin(int pid, const ScopedTempDir& dir,
                         const std::string& out, size_t old_size) {
  const std::filesystem::path where = std::filesystem::canonical(dir.path());
  while (!HasWritten(pid, where, out, old_size)) {
    siginfo_t ended{};
    if (waitid(P_PID, static_cast<id_t>(pid), &ended,
               WEXITED | WNOHANG | WNOWAIT) == 0 &&
        ended.si_pid == pid) {
      return false;
    }
    usleep(100);
  }
  return true;
}

// The bytes the run `pid` has read so far, from files and pipes alike; 0
// where the system does not tell.
std::uint64_t BytesRead(int pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  for (std::string line; std::getline(io, line);) {
    if (line.starts_with("rchar:")) {
      return std::stoull(line.substr(6));
    }
  }
  return 0;
}

// Stops the run `pid` where it is; false when it had ended before. The
// run stays waitable either way.
bool Stop(int pid) {
  kill(pid, SIGSTOP);
  siginfo_t info{};
  while (waitid(P_PID, static_cast<id_t>(pid), &info,
                WSTOPPED | WEXITED | WNOWAIT) != 0) {
    if (errno != EINTR) {
      return false;
    }
  }
  return info.si_code == CLD_STOPPED;
}

// Stops the run `pid` in the middle of writing `out`: false when it could
// not be caught before the complete output was there.
bool StopWhileWriting(int pid, const ScopedTempDir& dir, const std::string& out,
                      size_t old_size, const std::string& complete) {
  return WaitForWriteToBegin(pid, dir, out, old_size) && Stop(pid) &&
         ReadFile(dir.File(out)) != complete;
}

// True once `signal_number` waits for the stopped process `pid`.
bool SignalPending(int pid, int signal_number) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  const unsigned long long bit = 1ULL << (signal_number - 1);
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("SigPnd:") || line.starts_with("ShdPnd:")) {
      if ((std::stoull(line.substr(7), nullptr, 16) & bit) != 0) {
        return true;
      }
    }
  }
  return false;
}

// How often a run is started before the test gives up catching its write
// stage; one try is nearly always enough.
constexpr int kTries = 5;

// SIGINT, SIGTERM and SIGHUP in the middle of the write end the run as they
// would, but the old output stays as it was and nothing is left beside it.
// The run is stopped while it writes, so that the signal comes then.
TEST(Fault, SignalDuringTheWriteKeepsTheOldOutput) {
  ScopedTempDir dir;
  WriteFile(dir.File("a.txt"), LongText());
  const std::string complete = CompleteOutput(dir, "a.txt");
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal_number));
    bool caught = false;
    for (int attempt = 0; attempt < kTries && !caught; ++attempt) {
      WriteFile(dir.File("b.brl"), kOldOutput);
      RunOptions options;
      options.input = Confirm();
      options.timeout_seconds = 60;
      BrlformChild child({"a.txt", "b.brl"}, dir.path(), options);
      caught = StopWhileWriting(child.pid(), dir, "b.brl",
                                sizeof kOldOutput - 1, complete);
      if (!caught) {
        continue;
      }
      kill(child.pid(), signal_number);
      kill(child.pid(), SIGCONT);
      RunResult run = child.Wait();
      EXPECT_EQ(run.term_signal, signal_number) << run.output;
      ExpectOldOutput(dir);
      EXPECT_EQ(DirectoryEntries(dir.path()), (Names{"a.txt", "b.brl"}));
    }
    EXPECT_TRUE(caught) << "no run was caught in its write stage";
  }
}

// Ctrl+C on the terminal after the question: the console's own handling of
// the signal still ends the run, with the old output kept.
TEST(Fault, CtrlCDuringTheWriteOnATerminal) {
  ScopedTempDir dir;
  WriteFile(dir.File("a.txt"), LongText());
  const std::string complete = CompleteOutput(dir, "a.txt");
  bool caught = false;
  for (int attempt = 0; attempt < kTries && !caught; ++attempt) {
    WriteFile(dir.File("b.brl"), kOldOutput);
    PtySession session({BRLFORM_EXECUTABLE, "a.txt", "b.brl"}, dir.path(), 24,
                       80);
    termios before{};
    ASSERT_TRUE(session.GetMode(before));
    ASSERT_TRUE(session.WaitFor("(J/N)? ")) << session.output();
    session.Send("j\r");
    caught = StopWhileWriting(session.pid(), dir, "b.brl",
                              sizeof kOldOutput - 1, complete);
    if (!caught) {
      continue;
    }
    session.Send("\x03");
    // The terminal delivers the signal on its own time.
    for (int wait = 0; wait < 2000 && !SignalPending(session.pid(), SIGINT);
         ++wait) {
      usleep(1000);
    }
    EXPECT_TRUE(SignalPending(session.pid(), SIGINT));
    kill(session.pid(), SIGCONT);
    int status = session.WaitExit(20000);
    ASSERT_TRUE(WIFSIGNALED(status)) << status << WithoutCr(session.output());
    EXPECT_EQ(WTERMSIG(status), SIGINT);
    termios after{};
    ASSERT_TRUE(session.GetMode(after));
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    ExpectOldOutput(dir);
    EXPECT_EQ(DirectoryEntries(dir.path()), (Names{"a.txt", "b.brl"}));
  }
  EXPECT_TRUE(caught) << "no run was caught in its write stage";
}

// Two runs on one output at once: the first is held in the middle of its
// write while the second runs to its end. Each result is whole when it
// lands, and the later one stays.
TEST(Fault, TwoRunsOnOneOutputLeaveOneWholeResult) {
  ScopedTempDir dir;
  WriteFile(dir.File("a.txt"), LongText());
  std::string other;
  for (int i = 0; i < 100000; ++i) {
    other += "Kurz und anders.\r\n";
  }
  WriteFile(dir.File("c.txt"), other);
  const std::string first_result = CompleteOutput(dir, "a.txt");
  const std::string second_result = CompleteOutput(dir, "c.txt");
  RunOptions options;
  options.input = Confirm();
  options.timeout_seconds = 60;
  bool caught = false;
  for (int attempt = 0; attempt < kTries && !caught; ++attempt) {
    WriteFile(dir.File("b.brl"), kOldOutput);
    BrlformChild first({"a.txt", "b.brl"}, dir.path(), options);
    caught = StopWhileWriting(first.pid(), dir, "b.brl", sizeof kOldOutput - 1,
                              first_result);
    if (!caught) {
      continue;
    }
    RunResult second = RunBrlformWith({"c.txt", "b.brl"}, dir.path(), options);
    ExpectCleanExit(second);
    EXPECT_EQ(LastLines(second.output, 4), Created("b.brl")) << second.output;
    EXPECT_TRUE(ReadFile(dir.File("b.brl")) == second_result)
        << "the second run's output is not whole";
    kill(first.pid(), SIGCONT);
    RunResult run = first.Wait();
    ExpectCleanExit(run);
    EXPECT_EQ(LastLines(run.output, 4), Created("b.brl")) << run.output;
    EXPECT_TRUE(ReadFile(dir.File("b.brl")) == first_result)
        << "the output is not the later run's whole result";
    EXPECT_EQ(DirectoryEntries(dir.path()), (Names{"a.txt", "b.brl", "c.txt"}));
  }
  EXPECT_TRUE(caught) << "no run was caught in its write stage";
}

// The check before the question cannot see what changes while it waits:
// the output name turned into a link to the input then must not cost the
// input. The write stage fails instead.
TEST(Fault, OutputLinkedToTheInputWhileTheQuestionWaits) {
  struct Case {
    const char* name;
    std::function<int(const ScopedTempDir&)> make;
  };
  const Case cases[] = {
      {"symbolic link",
       [](const ScopedTempDir& dir) {
         return symlink("a.txt", dir.File("b.brl").c_str());
       }},
      {"hard link",
       [](const ScopedTempDir& dir) {
         return link(dir.File("a.txt").c_str(), dir.File("b.brl").c_str());
       }},
  };
  std::string text;
  for (int i = 0; i < 50000; ++i) {
    text += "Der Text, der nicht verloren gehen darf.\r\n";
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedTempDir dir;
    WriteFile(dir.File("a.txt"), text);
    WriteFile(dir.File("b.brl"), kOldOutput);
    PtySession session({BRLFORM_EXECUTABLE, "a.txt", "b.brl"}, dir.path(), 24,
                       80);
    ASSERT_TRUE(session.WaitFor("(J/N)? ")) << session.output();
    ASSERT_EQ(unlink(dir.File("b.brl").c_str()), 0);
    ASSERT_EQ(c.make(dir), 0);
    session.Send("j\r");
    int status = session.WaitExit(20000);
    const std::string output = WithoutCr(session.output());
    ASSERT_TRUE(WIFEXITED(status)) << status << output;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The bell rings on the terminal before "Fehler!".
    const std::string failed =
        "Erstelle \"b.brl\"...\aFehler!\n\nEs ist ein Fehler beim Erstellen "
        "der "
        "Outdatei \"b.brl\" aufgetreten!\n";
    EXPECT_NE(output.find(failed), std::string::npos) << output;
    EXPECT_TRUE(ReadFile(dir.File("a.txt")) == text) << "input changed";
    EXPECT_EQ(DirectoryEntries(dir.path()), (Names{"a.txt", "b.brl"}));
  }
}

// Another process changes the input while the run reads it for the pages:
// the run fails, never by a signal, and the old output stays. Each change
// is made while the run is stopped in the middle of its write. A plain
// text is read once, its pages written as it loads: the load fails. An RTF
// document is loaded as far as its first text, and read again by the write
// stage: the write fails.
TEST(Fault, InputChangedWhileReadForThePagesFailsTheRun) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path, const std::string& text)>
        change;
  };
  const Case cases[] = {
      {"shortened",
       [](const std::string& path, const std::string& text) {
         ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(text.size() / 3)),
                   0);
       }},
      {"emptied",
       [](const std::string& path, const std::string&) {
         ASSERT_EQ(truncate(path.c_str(), 0), 0);
       }},
      {"grown",
       [](const std::string& path, const std::string&) {
         std::ofstream(path, std::ios::app) << "Nachtrag\r\n";
       }},
      // Same size, other bytes; the time is set apart from the load's, as a
      // coarse file system clock might not move between the two.
      {"rewritten",
       [](const std::string& path, const std::string& text) {
         std::string other = text;
         std::replace(other.begin(), other.end(), 'S', 'T');
         WriteFile(path, other);
         struct timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
         ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
       }},
  };
  // The same lines as RTF paragraphs, which the reader hands on as they end.
  std::string rtf = "{\\rtf1\\ansi ";
  for (const std::string& line : SplitCrLf(LongText())) {
    rtf += line + "\\par\r\n";
  }
  rtf += "}";
  struct Input {
    const char* name;
    std::string text;
    std::vector<std::string> failure;
  } inputs[] = {
      {"a.txt", LongText(), LoadFailed("a.txt")},
      {"a.rtf", rtf, CreateFailed("b.brl")},
  };
  for (const Input& input : inputs) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(input.name) + " " + c.name);
      ScopedTempDir dir;
      const std::string& text = input.text;
      WriteFile(dir.File(input.name), text);
      const std::string complete = CompleteOutput(dir, input.name);
      bool caught = false;
      for (int attempt = 0; attempt < kTries && !caught; ++attempt) {
        WriteFile(dir.File(input.name), text);
        WriteFile(dir.File("b.brl"), kOldOutput);
        RunOptions options;
        options.input = Confirm();
        options.timeout_seconds = 60;
        BrlformChild child({input.name, "b.brl"}, dir.path(), options);
        // Stopped in its write, and before it has read as many bytes as
        // the input holds: it has not read the input through yet. A run
        // stopped later goes on to its end, which leaves nothing of it
        // behind, and another is tried.
        caught = StopWhileWriting(child.pid(), dir, "b.brl",
                                  sizeof kOldOutput - 1, complete) &&
                 BytesRead(child.pid()) < text.size();
        if (!caught) {
          kill(child.pid(), SIGCONT);
          child.Wait();
          continue;
        }
        c.change(dir.File(input.name), text);
        kill(child.pid(), SIGCONT);
        RunResult run = child.Wait();
        ExpectCleanExit(run);
        EXPECT_EQ(LastLines(run.output, 4), input.failure) << run.output;
        ExpectOldOutput(dir);
        EXPECT_EQ(DirectoryEntries(dir.path()),
                  (Names{input.name, "b.brl"}));
      }
      EXPECT_TRUE(caught) << "no run was caught in its write";
    }
  }
}

// A file that reports the size 0 but holds text, as files under /proc do,
// is read to its end like any other: it is not empty.
TEST(Fault, InputOfSizeZeroThatHoldsText) {
  const std::string source = "/proc/version";
  struct stat info {};
  if (stat(source.c_str(), &info) != 0 || info.st_size != 0) {
    GTEST_SKIP() << source << " is missing or reports its size";
  }
  ScopedTempDir dir;
  ASSERT_EQ(symlink(source.c_str(), dir.File("proc.txt").c_str()), 0);
  RunResult run =
      RunBrlformWith({"proc.txt", "b.brl"}, dir.path(), RunOptions{});
  ExpectCleanExit(run);
  EXPECT_EQ(LastLines(run.output, 4), Created("b.brl")) << run.output;
  // The same text from an ordinary file gives the same pages.
  WriteFile(dir.File("kopie.txt"), ReadFile(source));
  ASSERT_FALSE(ReadFile(dir.File("kopie.txt")).empty());
  EXPECT_EQ(ReadFile(dir.File("b.brl")), CompleteOutput(dir, "kopie.txt"));
}

// An RTF document nested `depth` groups deep around its text, the groups
// closed or not.
std::string Nested(size_t depth, bool closed) {
  std::string rtf = "{\\rtf1\\ansi " + std::string(depth, '{') + "Text";
  if (closed) {
    rtf += std::string(depth, '}') + "}";
  }
  return rtf;
}

TEST(Fault, MemoryExhaustedWhileLoading) {
  if (BRLFORM_TEST_ASAN) {
    GTEST_SKIP() << "AddressSanitizer reserves far more address space than "
                    "any RLIMIT_AS this test could set";
  }
  ScopedTempDir dir;
  WriteFile(dir.File("klein.rtf"), Nested(1000, true));
  // The program's start-up needs: the least limit, in steps of 4 MiB, under
  // which it lays out a small input.
  constexpr unsigned long long kMiB = 1024 * 1024;
  unsigned long long start_up = 0;
  for (unsigned long long limit = 4 * kMiB; limit <= 512 * kMiB;
       limit += 4 * kMiB) {
    RunOptions options;
    options.address_space_limit = limit;
    RunResult run =
        RunBrlformWith({"klein.rtf", "klein.brl"}, dir.path(), options);
    // Below that need the loader, or the C++ runtime with no memory left
    // even to throw, may end the process before any of its code runs; the
    // runs below stand or fall by what the program does itself.
    unlink(dir.File("klein.brl").c_str());
    if (LastLines(run.output, 2)[0] ==
        "Die Outdatei \"klein.brl\" wurde erfolgreich erstellt!") {
      start_up = limit;
      break;
    }
  }
  ASSERT_GT(start_up, 0u) << "the program never ran under any limit";

  // Room for the file's pieces, none for the state of its groups.
  // Every open group holds a few dozen bytes of state.
  const std::string input = Nested(3 * kMiB / 2, true);
  WriteFile(dir.File("gross.rtf"), input);
  WriteFile(dir.File("b.brl"), kOldOutput);
  RunOptions options;
  options.input = Confirm();
  options.address_space_limit = start_up + input.size() + 8 * kMiB;
  RunResult run = RunBrlformWith({"gross.rtf", "b.brl"}, dir.path(), options);
  ExpectCleanExit(run);
  EXPECT_EQ(LastLines(run.output, 4), LoadFailed("gross.rtf")) << run.output;
  EXPECT_EQ(ReadFile(dir.File("b.brl")), kOldOutput);

  // With room for them, the same input is laid out: the limit was the only
  // cause.
  options.address_space_limit = start_up + 60 * input.size();
  run = RunBrlformWith({"gross.rtf", "b.brl"}, dir.path(), options);
  ExpectCleanExit(run);
  EXPECT_EQ(LastLines(run.output, 4), Created("b.brl")) << run.output;
  EXPECT_TRUE(ReadFile(dir.File("gross.rtf")) == input) << "input changed";
}

// No one reads the console: the program ends quietly, and what it wrote, if
// anything, is whole.
TEST(Fault, StandardOutputGone) {
  struct Case {
    const char* name;
    RunOptions::Output output;
  };
  const Case cases[] = {
      {"closed", RunOptions::Output::kClosed},
      {"pipe without reader", RunOptions::Output::kReaderGone},
      {"device full", RunOptions::Output::kFull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedTempDir dir;
    WriteFile(dir.File("a.txt"), "Wort");
    RunOptions options;
    options.output = c.output;
    options.timeout_seconds = 20;
    RunResult run = RunBrlformWith({"a.txt", "b.brl"}, dir.path(), options);
    ExpectCleanExit(run);
    EXPECT_EQ(ReadFile(dir.File("a.txt")), "Wort");
    if (FileExists(dir.File("b.brl"))) {
      EXPECT_EQ(ReadFile(dir.File("b.brl")), OnePage("Wort"));
    }
  }
}

// Without a standard input the question is declined at once: no
// descriptor the program opens (the drive probe's socket, say) may take the
// place of the closed one and be read for the answer.
TEST(Fault, ClosedStandardInputDeclinesTheQuestion) {
  ScopedTempDir dir;
  WriteFile(dir.File("a.txt"), "Wort");
  WriteFile(dir.File("b.brl"), kOldOutput);
  RunOptions options;
  options.input_closed = true;
  options.timeout_seconds = 20;
  RunResult run = RunBrlformWith({"a.txt", "b.brl"}, dir.path(), options);
  ExpectCleanExit(run);
  EXPECT_EQ(LastLines(run.output, 3),
            (Names{"Soll die Outdatei \"b.brl\" überschrieben werden, "
                   "(J/N)?  ",
                   "Es wurde durch den Benutzer abgebrochen!", ""}))
      << run.output;
  EXPECT_EQ(ReadFile(dir.File("b.brl")), kOldOutput);

  // Without a question to answer, the run goes through.
  run = RunBrlformWith({"a.txt", "c.brl"}, dir.path(), options);
  ExpectCleanExit(run);
  EXPECT_EQ(LastLines(run.output, 4), Created("c.brl")) << run.output;
  EXPECT_EQ(ReadFile(dir.File("c.brl")), OnePage("Wort"));
}

// With only a few descriptors to spare the run either succeeds or fails at
// the step that really lacked one, with that step's message; the drives
// are not blamed, and the old output is either kept or wholly replaced.
TEST(Fault, FewDescriptorsLeft) {
  if (BRLFORM_TEST_ASAN) {
    GTEST_SKIP() << "the sanitizers need descriptors of their own (a pipe for "
                    "every check of a virtual call) and report false errors "
                    "where the program has none left";
  }
  for (unsigned limit = 4; limit <= 6; ++limit) {
    SCOPED_TRACE("RLIMIT_NOFILE " + std::to_string(limit));
    ScopedTempDir dir;
    WriteFile(dir.File("a.txt"), "Wort");
    WriteFile(dir.File("b.brl"), kOldOutput);
    RunOptions options;
    options.input = Confirm();
    options.open_files_limit = limit;
    options.timeout_seconds = 20;
    RunResult run = RunBrlformWith({"a.txt", "b.brl"}, dir.path(), options);
    ExpectCleanExit(run);
    EXPECT_EQ(run.output.find("betriebsbereit"), std::string::npos)
        << run.output;
    const std::vector<std::string> tail = LastLines(run.output, 4);
    if (tail == Created("b.brl")) {
      EXPECT_EQ(ReadFile(dir.File("b.brl")), OnePage("Wort"));
    } else {
      EXPECT_TRUE(tail == LoadFailed("a.txt") || tail == CreateFailed("b.brl"))
          << run.output;
      ExpectOldOutput(dir);
    }
    EXPECT_EQ(DirectoryEntries(dir.path()), (Names{"a.txt", "b.brl"}));
  }
}

// Writes `size` bytes of words and single blanks, without a line break.
void WriteOneLine(const std::string& path, size_t size) {
  std::string block;
  for (int i = 0; block.size() < (1 << 20); ++i) {
    block += std::string(1 + i % 13, static_cast<char>('a' + i % 26)) + ' ';
  }
  block.resize(1 << 20);
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  for (size_t left = size; left > 0;) {
    size_t piece = std::min(left, block.size());
    ASSERT_EQ(write(fd, block.data(), piece), static_cast<ssize_t>(piece));
    left -= piece;
  }
  ASSERT_EQ(close(fd), 0);
}

struct LayoutTime {
  bool ended = false;  // the run ended by itself, with its success message
  double user_seconds = 0;
  double wall_seconds = 0;
};

// Lays out the line of `size` bytes in the file `name`, stopping the program
// after `timeout_seconds`. The CPU time in user mode is what is compared:
// the system time is mostly the kernel's page cache work, which varies with
// what the cache holds, not with the program.
LayoutTime LayOutOneLine(const ScopedTempDir& dir, const std::string& name,
                         size_t size, unsigned timeout_seconds) {
  SCOPED_TRACE(std::to_string(size) + " bytes");
  RunOptions options;
  options.timeout_seconds = timeout_seconds;
  const auto start = std::chrono::steady_clock::now();
  RunResult run = RunBrlformWith({name, "zeile.brl"}, dir.path(), options);
  LayoutTime time;
  time.wall_seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
          .count();
  time.user_seconds = run.user_seconds;
  ExpectCleanExit(run);
  EXPECT_EQ(LastLines(run.output, 4), Created("zeile.brl")) << run.output;
  struct stat info {};
  EXPECT_EQ(stat(dir.File("zeile.brl").c_str(), &info), 0);
  // Every byte comes out again, plus line ends, indents and labels.
  EXPECT_GT(static_cast<size_t>(info.st_size), size);
  unlink(dir.File("zeile.brl").c_str());
  time.ended = run.exit_status == 0 && run.term_signal == 0;
  return time;
}

// A gigabyte in one line is laid out, in time proportional to its size.
TEST(Fault, GigabyteLineInLinearTime) {
  ScopedTempDir dir;
  constexpr size_t kSmall = size_t{100} << 20;
  constexpr size_t kLarge = size_t{1} << 30;
  constexpr double kLinear = 10.24;  // the size ratio
  // Linear is about 10; a cost that grows with the square of the line
  // (rescanning what is left of it for every output line) would be about
  // 100 and more. The margin up to 6 times linear leaves room for a noisy
  // machine (5.7 times was seen once with a fuzzer and a build running).
  constexpr double kMargin = 6;
  WriteOneLine(dir.File("klein.txt"), kSmall);
  WriteOneLine(dir.File("gross.txt"), kLarge);
  // A small run takes seconds, also under the sanitizers; one that takes
  // minutes is already far from linear.
  LayoutTime small = LayOutOneLine(dir, "klein.txt", kSmall, 300);
  ASSERT_TRUE(small.ended);
  // The gigabyte gets the margin on the small run's wall time, three times
  // over for what the disk and other work add to wall time, and a minute;
  // a run far slower than that is stopped and fails here, long before any
  // time limit of the whole suite.
  const unsigned large_limit =
      60 + static_cast<unsigned>(
               std::ceil(small.wall_seconds * kLinear * kMargin * 3));
  RecordProperty("large_run_limit_seconds", std::to_string(large_limit));
  LayoutTime large = LayOutOneLine(dir, "gross.txt", kLarge, large_limit);
  ASSERT_TRUE(large.ended) << "the gigabyte took more than " << large_limit
                           << " s; 100 MiB took " << small.wall_seconds << " s";
  // Each size three times, in turn, the least time counted: other work on a
  // busy machine inflates single runs, on a shared virtual machine up to
  // five times.
  for (int i = 0; i < 2; ++i) {
    small.user_seconds =
        std::min(small.user_seconds,
                 LayOutOneLine(dir, "klein.txt", kSmall, 300).user_seconds);
    large.user_seconds = std::min(
        large.user_seconds,
        LayOutOneLine(dir, "gross.txt", kLarge, large_limit).user_seconds);
  }
  const double ratio = large.user_seconds / small.user_seconds;
  RecordProperty("user_seconds_100MiB", std::to_string(small.user_seconds));
  RecordProperty("user_seconds_1GiB", std::to_string(large.user_seconds));
  EXPECT_LT(ratio, kMargin * kLinear)
      << small.user_seconds << " s vs " << large.user_seconds << " s";
}

TEST(Fault, DeepAndBrokenRtf) {
  struct Case {
    const char* name;
    std::string rtf;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"100,000 levels", Nested(100000, true), OnePage("Text")},
      {"1,000,000 levels", Nested(1000000, true), OnePage("Text")},
      {"1,000,000 levels never closed", Nested(1000000, false),
       OnePage("Text")},
      {"closed more often than opened",
       "{\\rtf1 " + std::string(100000, '}') + "Text}", OnePage("Text")},
      // Parameters far beyond 32 bits, a code page that does not exist, a
      // Unicode character beyond U+10FFFF (its replacement becomes "?"),
      // and \bin whose data would run a long way past the end.
      {"absurd parameters, \\bin unterminated",
       "{\\rtf1\\ansi\\ansicpg99999999999999 Anfang "
       "\\fs-99999999999999999999 \\uc99999999999\\uc1 "
       "\\u99999999999?Ende\\par \\bin99999999999999999999 "
       "{{{\\par\\u66 \x01\xff",
       OnePage("Anfang ?Ende")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedTempDir dir;
    WriteFile(dir.File("a.rtf"), c.rtf);
    RunOptions options;
    options.timeout_seconds = 60;
    RunResult run = RunBrlformWith({"a.rtf", "b.brl"}, dir.path(), options);
    ExpectCleanExit(run);
    EXPECT_EQ(LastLines(run.output, 4), Created("b.brl")) << run.output;
    EXPECT_EQ(ReadFile(dir.File("b.brl")), c.expected);
    EXPECT_EQ(ReadFile(dir.File("a.rtf")), c.rtf);
  }
}

}  // namespace
}  // namespace brlform

namespace brlform {
namespace {

// A file system that never answers (a network mount whose server is gone)
// is reported as a drive that is not ready, for the input and the output
// alike, after a short wait and before any file on it is looked for.
TEST(Fault, HungFileSystemIsADriveNotReady) {
  if (BRLFORM_TEST_ASAN) {
    GTEST_SKIP() << "a preloaded library cannot come before the sanitizer's";
  }
  testing::ScopedTempDir dir;
  const std::string hung = dir.File("netz");
  ASSERT_EQ(mkdir(hung.c_str(), 0755), 0);
  testing::WriteFile(dir.File("in.txt"), "Text");
  struct Case {
    const char* name;
    std::vector<std::string> args;
  } cases[] = {
      {"input", {"netz/in.txt", "out.brl"}},
      {"output", {"in.txt", "netz/out.brl"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::RunOptions options;
    options.timeout_seconds = 60;
    options.environment = {"LD_PRELOAD=" BRLFORM_HANGING_STATVFS,
                           "BRLFORM_TEST_HANGING_DIR=" + hung};
    testing::RunResult run =
        testing::RunBrlformWith(c.args, dir.path(), options);
    EXPECT_EQ(run.exit_status, 0);
    std::vector<std::string> lines = testing::SplitCrLf(run.output);
    ASSERT_GE(lines.size(), 2u);
    const std::string& message = lines[lines.size() - 2];
    const std::string prefix = "Das Laufwerk ";
    const std::string suffix = " ist nicht betriebsbereit!";
    ASSERT_TRUE(message.starts_with(prefix) && message.ends_with(suffix))
        << run.output;
    // The drive named is the mount point that holds the directory.
    std::string mount_point = message.substr(
        prefix.size(), message.size() - prefix.size() - suffix.size());
    EXPECT_EQ(hung.rfind(mount_point, 0), 0u) << mount_point;
    EXPECT_EQ(run.output.find("Indatei:"), std::string::npos);
    EXPECT_FALSE(testing::FileExists(dir.File("out.brl")));
  }
}

// A DOCX and an ODT of more XML than the memory a run may take are read in
// pieces: laid out under an address-space limit of 64 MiB above what the
// program needs to start, as their text given as plain text is.
TEST(Fault, LargeDocumentsAreLaidOutInBoundedMemory) {
  if (BRLFORM_TEST_ASAN) {
    GTEST_SKIP() << "AddressSanitizer reserves far more address space than "
                    "any RLIMIT_AS this test could set";
  }
  constexpr unsigned long long kMiB = 1024 * 1024;
  ScopedTempDir dir;
  WriteFile(dir.File("klein.txt"), "Ein kleiner Text.\n");
  // The program's start-up needs: the least limit, in steps of 4 MiB, under
  // which it lays out a small input.
  unsigned long long start_up = 0;
  for (unsigned long long limit = 4 * kMiB; limit <= 512 * kMiB;
       limit += 4 * kMiB) {
    RunOptions options;
    options.address_space_limit = limit;
    const RunResult run =
        RunBrlformWith({"klein.txt", "klein.brl"}, dir.path(), options);
    if (LastLines(run.output, 4) == Created("klein.brl")) {
      start_up = limit;
      break;
    }
  }
  ASSERT_GT(start_up, 0u) << "the program never ran under any limit";

  // 80 MiB of XML in each document, which give about 60 MiB of text.
  std::string docx, odt, text;
  for (unsigned long long i = 0; docx.size() < 80 * kMiB; ++i) {
    const std::string words =
        "Absatz " + std::to_string(i) + " mit Worten ueber Strassen, Bruecken " +
        std::to_string(i * 7919 % 100003) + " und Wege, lang genug zum " +
        "Umbrechen auf mehr als einer Zeile einer Braille-Seite.";
    docx += "<w:p><w:r><w:t>" + words + "</w:t></w:r></w:p>\n";
    odt += "<text:p>" + words + "</text:p>\n";
    text += words + "\n";
  }
  WriteFile(dir.File("gross.docx"), testing::MakeDocx(docx));
  docx.clear();
  WriteFile(dir.File("gross.odt"), testing::MakeOdt(odt));
  odt.clear();
  WriteFile(dir.File("gross.txt"), text);
  text.clear();
  for (const char* name : {"gross.txt", "gross.docx", "gross.odt"}) {
    SCOPED_TRACE(name);
    RunOptions options;
    options.address_space_limit = start_up + 64 * kMiB;
    const std::string out = std::string(name) + ".brl";
    const RunResult run = RunBrlformWith({name, out}, dir.path(), options);
    ExpectCleanExit(run);
    EXPECT_EQ(LastLines(run.output, 4), Created(out)) << run.output;
  }
  const std::string expected = ReadFile(dir.File("gross.txt.brl"));
  EXPECT_GT(expected.size(), 64 * kMiB);  // the pages, more than the text
  EXPECT_TRUE(ReadFile(dir.File("gross.docx.brl")) == expected);
  EXPECT_TRUE(ReadFile(dir.File("gross.odt.brl")) == expected);
}

}  // namespace
}  // namespace brlform
