// Full paths, extensions and existence of files.
#include "system/file_names.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "system/drive.h"
#include "system/native_string.h"
#include "test_util.h"

namespace brlform {
namespace {

// ".." at the root stays at the root, a trailing slash is dropped, doubled slashes collapse and an
// empty name gives the base itself.
TEST(FileNames, ExpandResolvesDotsAsText) {
  struct Case {
    std::u16string base;
    std::u16string name;
    std::u16string full;
  };
  const Case cases[] = {
      {u"/home/anna", u"a.txt", u"/home/anna/a.txt"},
      {u"/home/anna", u"./A.TXT", u"/home/anna/A.TXT"},
      {u"/home/anna", u"../bert//b.brl", u"/home/bert/b.brl"},
      {u"/home/anna", u"/tmp/./x/../y", u"/tmp/y"},
      {u"/", u"../../a", u"/a"},
      {u"/home/anna", u"texte/", u"/home/anna/texte"},
      {u"/home/anna", u"", u"/home/anna"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(NativeString(c.name));
    EXPECT_EQ(ExpandFileNameFrom(c.base, c.name), c.full);
  }
}

// "a.b/text" has none because its only dot lies before the last slash; a leading dot counts, and a
// backslash is no separator here, so "x.y" in "c:\\x.y\\z" counts.
TEST(FileNames, ExtensionIsADotAfterTheLastSlash) {
  struct Case {
    std::u16string name;
    bool has;
  };
  const Case cases[] = {
      {u"text.txt", true},  {u"text", false},      {u"text.", true},
      {u"a.b/text", false}, {u"./text", false},    {u"../b.brl", true},
      {u".hidden", true},   {u"c:\\x.y\\z", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(NativeString(c.name));
    EXPECT_EQ(HasExtension(c.name), c.has);
  }
}

// A link counts only if its target is a regular file, so the dangling link and the directory both
// answer false.
TEST(FileNames, ExistsFollowsLinksAndRefusesDirectories) {
  testing::ScopedTempDir dir;
  dir.WriteFile("a.txt", "x");
  std::filesystem::create_directory(dir.File("sub"));
  std::filesystem::create_symlink(dir.File("a.txt"), dir.File("link"));
  std::filesystem::create_symlink(dir.File("gone"), dir.File("dangling"));
  const auto name = [&](const char* leaf) {
    return testing::U16(dir.File(leaf));
  };
  EXPECT_TRUE(FileExists(name("a.txt")));
  EXPECT_TRUE(FileExists(name("link")));
  EXPECT_FALSE(FileExists(name("sub")));
  EXPECT_FALSE(FileExists(name("dangling")));
  EXPECT_FALSE(FileExists(name("missing.txt")));
}

// A path under missing folders still reports the drive of the nearest existing mount, so its size
// is positive.
TEST(Drive, ReadyForMissingFilesOnAnExistingFileSystem) {
  testing::ScopedTempDir dir;
  std::u16string missing = testing::U16(dir.File("no/such/dir/out.brl"));
  EXPECT_GT(DriveSize(missing), 0);
  EXPECT_TRUE(DriveReady(missing));
  EXPECT_TRUE(DriveReady(u"relative/name.txt"));
  // The drive is the mount point that holds the path.
  EXPECT_EQ(DriveName(u"/"), u"/");
  EXPECT_EQ(DriveName(u"/proc/self/status"), u"/proc");
}

}  // namespace
}  // namespace brlform
