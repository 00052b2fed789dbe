// File names, drives and "same file" on Windows: drive letters, "\" and
// UNC shares, names without regard to case.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "system/drive.h"
#include "system/file_names.h"
#include "test_util.h"

namespace brlform {
namespace {

using testing::U16;

// ".." never climbs above the drive root or share, "\\" alone means the base drive's root, and
// "D:rel" resolves against the root of D.
TEST(WindowsFileNames, ExpandResolvesDrivesSharesAndDotsAsText) {
  struct Case {
    std::u16string base, name, full;
  };
  const Case cases[] = {
      {u"C:\\a\\b", u"c.txt", u"C:\\a\\b\\c.txt"},
      {u"C:\\a\\b", u"..\\c.txt", u"C:\\a\\c.txt"},
      {u"C:\\a\\b", u".\\x\\.\\y\\\\z", u"C:\\a\\b\\x\\y\\z"},
      {u"C:\\a\\b", u"..\\..\\..\\..\\c", u"C:\\c"},  // the root stays
      {u"C:\\a\\b", u"\\c", u"C:\\c"},                // root of the base drive
      {u"C:\\a\\b", u"D:\\x\\..\\y", u"D:\\y"},
      {u"C:\\a\\b", u"c:rel", u"C:\\a\\b\\rel"},  // same drive: base folder
      {u"C:\\a\\b", u"D:rel", u"D:\\rel"},        // other drive: its root
      {u"C:\\a\\b", u"x/y", u"C:\\a\\b\\x\\y"},   // "/" as the system takes it
      {u"C:\\", u"..", u"C:\\"},
      {u"\\\\srv\\share\\d", u"..\\..\\f", u"\\\\srv\\share\\f"},
      {u"C:\\a", u"\\\\srv\\share\\x\\..", u"\\\\srv\\share\\"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExpandFileNameFrom(c.base, c.name), c.full)
        << testing::U8(c.base) << " + " << testing::U8(c.name);
  }
}

// A colon ends the search like a backslash, so "x.y:z" has no extension while "c:.profil" does.
TEST(WindowsFileNames, ExtensionIsADotAfterTheLastBackslashAndColon) {
  EXPECT_TRUE(HasExtension(u"a.txt"));
  EXPECT_TRUE(HasExtension(u"a."));
  EXPECT_TRUE(HasExtension(u"C:\\x.d\\a.b.c"));
  EXPECT_TRUE(HasExtension(u"c:.profil"));
  EXPECT_FALSE(HasExtension(u"text"));
  EXPECT_FALSE(HasExtension(u"C:\\x.d\\a"));
  EXPECT_FALSE(HasExtension(u"x.y:z"));  // a stream or drive colon after it
  EXPECT_FALSE(HasExtension(u""));
}

// The "\\.\\" step and the upper-cased name must still match; the umlaut pair does not exist on
// disk, so it is compared by name alone, case-folded beyond ASCII.
TEST(WindowsFileNames, NamesAreComparedWithoutRegardToCase) {
  testing::ScopedTempDir dir;
  dir.WriteFile("Text.txt", "x");
  const std::u16string text = U16(dir.File("Text.txt"));
  const std::u16string upper = U16(dir.path() + "\\.\\TEXT.TXT");
  EXPECT_TRUE(SameFileName(text, upper));
  EXPECT_TRUE(
      SameFileName(U16(dir.File("\u00e4.txt")), U16(dir.File("\u00c4.TXT"))));
  EXPECT_FALSE(SameFileName(text, U16(dir.File("Text.brl"))));
  EXPECT_TRUE(FileExists(upper));
  EXPECT_TRUE(IsSameFile(text, upper));
}

// A hard link is another name for the same file, so IsSameFile must look at the file, not its
// name; a missing file is never the same.
TEST(WindowsFileNames, ExistsAndSameFileLookAtTheFilesThemselves) {
  testing::ScopedTempDir dir;
  dir.WriteFile("a.txt", "x");
  dir.WriteFile("b.txt", "x");
  const std::u16string a = U16(dir.File("a.txt"));
  const std::u16string link = U16(dir.File("link.txt"));
  ASSERT_TRUE(CreateHardLinkW(std::wstring(link.begin(), link.end()).c_str(),
                              std::wstring(a.begin(), a.end()).c_str(),
                              nullptr));
  EXPECT_TRUE(FileExists(a));
  EXPECT_FALSE(FileExists(U16(dir.path())));  // a folder is no file
  EXPECT_FALSE(FileExists(U16(dir.File("missing.txt"))));
  EXPECT_TRUE(IsSameFile(a, link));
  EXPECT_FALSE(IsSameFile(a, U16(dir.File("b.txt"))));
  EXPECT_FALSE(IsSameFile(a, U16(dir.File("missing.txt"))));
  // A file held open without sharing still exists.
  const std::u16string b = U16(dir.File("b.txt"));
  // Share mode 0 denies all other opens, so FileExists must work without opening the file for
  // reading.
  HANDLE held =
      CreateFileW(std::wstring(b.begin(), b.end()).c_str(), GENERIC_READ, 0,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(FileExists(b));
  CloseHandle(held);
}

TEST(WindowsDrive, TheDriveIsTheLetterOrTheShareUpperCased) {
  EXPECT_EQ(DriveName(u"c:\\texte\\a.txt"), u"C:");
  EXPECT_EQ(DriveName(u"Z:\\x"), u"Z:");
  EXPECT_EQ(DriveName(u"\\\\server\\share\\dir\\f.brl"), u"\\\\SERVER\\SHARE");
  // A name without a drive lies on the current one.
  wchar_t current[MAX_PATH];
  ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, current), 1u);
  // Clearing bit 0x20 upper-cases an ASCII letter: 'c' (0x63) becomes 'C' (0x43).
  const char16_t letter = static_cast<char16_t>(current[0] & ~0x20);
  EXPECT_EQ(DriveName(u"a.txt"), std::u16string(1, letter) + u":");
}

TEST(WindowsDrive, ReadyForMissingFilesOnAReadyDriveOnly) {
  testing::ScopedTempDir dir;
  EXPECT_TRUE(DriveReady(U16(dir.File("missing\\folder\\out.brl"))));
  EXPECT_GT(DriveSize(U16(dir.path())), 0);
  EXPECT_TRUE(DriveReady(u"a.txt"));
  // A letter without a drive behind it.
  const DWORD drives = GetLogicalDrives();
  // Looks from Y down to E for a letter whose bit in the drive mask is clear; if all are in use,
  // this check is skipped.
  for (int letter = 'Y'; letter > 'D'; --letter) {
    if ((drives & (1u << (letter - 'A'))) == 0) {
      const std::u16string path =
          std::u16string(1, static_cast<char16_t>(letter)) + u":\\x.txt";
      EXPECT_FALSE(DriveReady(path)) << letter;
      EXPECT_EQ(DriveSize(path), -1);
      break;
    }
  }
  // DriveReady must leave the process error mode as it found it.
  const UINT before = GetErrorMode();
  DriveReady(u"a.txt");
  EXPECT_EQ(GetErrorMode(), before);
}

}  // namespace
}  // namespace brlform
