// The output file: replaced only once complete, with the old file's owner
// and mode, through symbolic links, never over the file it must spare.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "system/file_services.h"
#include "test_util.h"

namespace brlform {
namespace {

using testing::DirectoryEntries;
using testing::ReadFile;
using testing::ScopedTempDir;
using testing::U16;
using testing::WriteFile;

using Names = std::vector<std::string>;

void WriteWhole(const std::string& path, std::string_view bytes,
                const std::string& never_replace = "") {
  OutputFile file(U16(path), U16(never_replace));
  file.Write(bytes);
  file.Close();
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// Sets the process's umask for the life of the object.
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : previous_(umask(mask)) {}
  ~ScopedUmask() { umask(previous_); }

 private:
  mode_t previous_;
};

TEST(OutputFile, ReplacedFileKeepsItsModeWithOwnerWrite) {
  struct Case {
    mode_t before;
    mode_t after;
  } cases[] = {
      {0644, 0644}, {0640, 0640}, {0604, 0604},
      {0755, 0755}, {0444, 0644},  // read-only: replaced, and writable
                                   // afterwards
      {0400, 0600}, {0000, 0200}, {01644, 01644},
  };
  // The mode must not come from a fresh create.
  ScopedUmask mask(077);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::oct << c.before);
    ScopedTempDir dir;
    const std::string out = dir.File("out.brl");
    WriteFile(out, "alter, längerer Inhalt");
    ASSERT_EQ(chmod(out.c_str(), c.before), 0);
    WriteWhole(out, "neu");
    EXPECT_EQ(ReadFile(out), "neu");
    EXPECT_EQ(ModeOf(out), c.after);
    EXPECT_EQ(DirectoryEntries(dir.path()), Names{"out.brl"});
  }
}

TEST(OutputFile, NewFileGetsTheModeOfAPlainCreate) {
  for (mode_t mask : {mode_t{022}, mode_t{077}, mode_t{0}, mode_t{027}}) {
    SCOPED_TRACE(::testing::Message() << std::oct << mask);
    ScopedUmask scoped(mask);
    ScopedTempDir dir;
    WriteWhole(dir.File("out.brl"), "neu");
    EXPECT_EQ(ReadFile(dir.File("out.brl")), "neu");
    EXPECT_EQ(ModeOf(dir.File("out.brl")), 0666 & ~mask);
    EXPECT_EQ(DirectoryEntries(dir.path()), Names{"out.brl"});
  }
}

TEST(OutputFile, OwnerAndGroupStay) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "only root may give a file to another owner";
  }
  ScopedTempDir dir;
  const std::string out = dir.File("out.brl");
  WriteFile(out, "alt");
  // nobody and nogroup on Debian; set-group-ID stays with its group.
  ASSERT_EQ(chown(out.c_str(), 65534, 65534), 0);
  ASSERT_EQ(chmod(out.c_str(), 02640), 0);
  WriteWhole(out, "neu");
  struct stat info {};
  ASSERT_EQ(stat(out.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
  EXPECT_EQ(info.st_mode & 07777, 02640u);
  EXPECT_EQ(ReadFile(out), "neu");
}

// Through links the links stay and the file they lead to is replaced,
// with the new file written beside it, not beside the link.
TEST(OutputFile, SymbolicLinksStayAndTheirTargetIsReplaced) {
  ScopedTempDir dir;
  ASSERT_EQ(mkdir(dir.File("ziel").c_str(), 0755), 0);
  WriteFile(dir.File("ziel/echt.brl"), "alter Inhalt");
  ASSERT_EQ(chmod(dir.File("ziel/echt.brl").c_str(), 0640), 0);
  ASSERT_EQ(symlink("ziel/echt.brl", dir.File("link.brl").c_str()), 0);
  ASSERT_EQ(symlink(dir.File("link.brl").c_str(), dir.File("kette").c_str()),
            0);
  // A link to a file not there yet creates that file.
  ASSERT_EQ(symlink("ziel/neu.brl", dir.File("offen.brl").c_str()), 0);

  WriteWhole(dir.File("kette"), "neuer Inhalt");
  WriteWhole(dir.File("offen.brl"), "ganz neu");

  EXPECT_EQ(ReadFile(dir.File("ziel/echt.brl")), "neuer Inhalt");
  EXPECT_EQ(ModeOf(dir.File("ziel/echt.brl")), 0640u);
  EXPECT_EQ(ReadFile(dir.File("ziel/neu.brl")), "ganz neu");
  struct Link {
    const char* name;
    const char* target;
  };
  for (Link link : {Link{"link.brl", "ziel/echt.brl"}, Link{"kette", nullptr},
                    Link{"offen.brl", "ziel/neu.brl"}}) {
    SCOPED_TRACE(link.name);
    struct stat info {};
    ASSERT_EQ(lstat(dir.File(link.name).c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    char target[256] = {};
    ASSERT_GT(readlink(dir.File(link.name).c_str(), target, sizeof target - 1),
              0);
    EXPECT_EQ(std::string(target),
              link.target ? link.target : dir.File("link.brl"));
  }
  EXPECT_EQ(DirectoryEntries(dir.path()),
            (Names{"kette", "link.brl", "offen.brl", "ziel"}));
  EXPECT_EQ(DirectoryEntries(dir.File("ziel")), (Names{"echt.brl", "neu.brl"}));
}

// Until Close the old file is untouched; without Close it stays so.
TEST(OutputFile, UnfinishedFileLeavesTheOldOneAlone) {
  ScopedTempDir dir;
  const std::string out = dir.File("out.brl");
  WriteFile(out, "alt");
  {
    OutputFile file(U16(out));
    file.Write(std::string(3 << 20, 'x'));
    EXPECT_EQ(ReadFile(out), "alt");
    EXPECT_EQ(DirectoryEntries(dir.path()).size(), 2u);
  }
  EXPECT_EQ(ReadFile(out), "alt");
  EXPECT_EQ(DirectoryEntries(dir.path()), Names{"out.brl"});
}

// The file size limit stands in for a full disk.
TEST(OutputFile, FailedWriteRemovesTheNewFile) {
  ScopedTempDir dir;
  const std::string out = dir.File("out.brl");
  WriteFile(out, "alt");
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto saved_signal = signal(SIGXFSZ, SIG_IGN);
  bool threw = false;
  {
    rlimit small = saved;
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    OutputFile file(U16(out));
    try {
      file.Write(std::string(100 * 1024, 'x'));
    } catch (const EFileError& error) {
      threw = true;
      EXPECT_NE(std::string(error.what()).find("File too large"),
                std::string::npos)
          << error.what();
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    // Nothing is left to put in place.
    EXPECT_ANY_THROW(file.Close());
  }
  signal(SIGXFSZ, saved_signal);
  EXPECT_TRUE(threw);
  EXPECT_EQ(ReadFile(out), "alt");
  EXPECT_EQ(DirectoryEntries(dir.path()), Names{"out.brl"});
}

TEST(OutputFile, UnusablePlacesThrow) {
  ScopedTempDir dir;
  ASSERT_EQ(mkdir(dir.File("ordner").c_str(), 0755), 0);
  for (const char* name : {"fehlt/out.brl", "ordner", "ordner/"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(OutputFile file(U16(dir.File(name))), EFileError);
  }
  EXPECT_EQ(DirectoryEntries(dir.path()), Names{"ordner"});
  EXPECT_TRUE(DirectoryEntries(dir.File("ordner")).empty());
}

// Two files on one name at a time: each stays whole, the later Close wins.
TEST(OutputFile, TheLaterOfTwoWinsWhole) {
  ScopedTempDir dir;
  const std::string out = dir.File("out.brl");
  WriteFile(out, "alt");
  const std::string first(2 << 20, '1');
  const std::string second(1 << 20, '2');
  OutputFile one(U16(out));
  OutputFile two(U16(out));
  for (size_t at = 0; at < first.size(); at += 4096) {
    one.Write(std::string_view(first).substr(at, 4096));
    if (at < second.size()) {
      two.Write(std::string_view(second).substr(at, 4096));
    }
  }
  two.Close();
  EXPECT_TRUE(ReadFile(out) == second);
  one.Close();
  EXPECT_TRUE(ReadFile(out) == first);
  EXPECT_EQ(DirectoryEntries(dir.path()), Names{"out.brl"});
}

// A FIFO or a device is written where it is: the node stays.
TEST(OutputFile, FifoIsWrittenInPlace) {
  ScopedTempDir dir;
  const std::string fifo = dir.File("rohr");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  WriteWhole(fifo, "durch");
  char buffer[16] = {};
  EXPECT_EQ(read(reader, buffer, sizeof buffer), 5);
  EXPECT_EQ(std::string(buffer), "durch");
  close(reader);
  struct stat info {};
  ASSERT_EQ(lstat(fifo.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_EQ(DirectoryEntries(dir.path()), Names{"rohr"});
}

// The file to spare (the input) is never replaced, whether the output name
// leads to it from the start or only turns into it while the file is
// written.
TEST(OutputFile, NeverReplacesTheFileToSpare) {
  struct Case {
    const char* name;
    bool before_open;
    std::function<int(const ScopedTempDir&)> link;
  };
  const Case cases[] = {
      {"symbolic link from the start", true,
       [](const ScopedTempDir& dir) {
         return symlink("in.txt", dir.File("out.brl").c_str());
       }},
      {"hard link from the start", true,
       [](const ScopedTempDir& dir) {
         return link(dir.File("in.txt").c_str(), dir.File("out.brl").c_str());
       }},
      {"turned into a symbolic link", false,
       [](const ScopedTempDir& dir) {
         return symlink("in.txt", dir.File("out.brl").c_str());
       }},
      {"turned into a hard link", false,
       [](const ScopedTempDir& dir) {
         return link(dir.File("in.txt").c_str(), dir.File("out.brl").c_str());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedTempDir dir;
    const std::string in = dir.File("in.txt");
    const std::string out = dir.File("out.brl");
    WriteFile(in, "Eingabe");
    if (c.before_open) {
      ASSERT_EQ(c.link(dir), 0);
      EXPECT_THROW(OutputFile file(U16(out), U16(in)), EFileError);
    } else {
      WriteFile(out, "alt");
      OutputFile file(U16(out), U16(in));
      file.Write("Ausgabe");
      ASSERT_EQ(unlink(out.c_str()), 0);
      ASSERT_EQ(c.link(dir), 0);
      EXPECT_THROW(file.Close(), EFileError);
      // Nothing is left to close either.
      EXPECT_THROW(file.Close(), EFileError);
    }
    EXPECT_EQ(ReadFile(in), "Eingabe");
    EXPECT_EQ(DirectoryEntries(dir.path()), (Names{"in.txt", "out.brl"}));
  }
}

}  // namespace
}  // namespace brlform
