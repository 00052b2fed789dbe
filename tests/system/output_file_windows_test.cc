// The output file on Windows: a complete new file takes the place of the
// old one, read-only and hidden ones included; nothing is left beside it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "system/file_services.h"
#include "test_util.h"

namespace brlform {
namespace {

using testing::U16;

// Each UTF-16 unit is copied into one wchar_t, which matches the wide Win32 calls where wchar_t
// has 16 bits, as on Windows.
std::wstring WideOf(const std::string& utf8) {
  const std::u16string text = U16(utf8);
  return std::wstring(text.begin(), text.end());
}

// The file is opened as "OUT.BRL", so the name must match regardless of case; the old text is
// longer than the new one, so a leftover tail would show; after Close the read-only, hidden and
// system attributes are gone and nothing else is in the folder.
TEST(WindowsOutputFile,
     ReplacesReadOnlyHiddenFilesWholeAndLeavesNothingBeside) {
  testing::ScopedTempDir dir;
  dir.WriteFile("out.brl", "old text that is longer than the new one");
  const std::wstring target = WideOf(dir.File("out.brl"));
  ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY |
                                                     FILE_ATTRIBUTE_HIDDEN |
                                                     FILE_ATTRIBUTE_SYSTEM));
  OutputFile out(U16(dir.File("OUT.BRL")));
  out.Write("new");
  // Until Close the old file stays as it was.
  EXPECT_EQ(dir.ReadFile("out.brl"),
            "old text that is longer than the new one");
  out.Write(" text");
  out.Close();
  EXPECT_EQ(dir.ReadFile("out.brl"), "new text");
  const DWORD attributes = GetFileAttributesW(target.c_str());
  EXPECT_EQ(attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                          FILE_ATTRIBUTE_SYSTEM),
            0u);
  EXPECT_EQ(testing::DirectoryEntries(dir.path()),
            std::vector<std::string>{"out.brl"});
}

// Leaving the scope without Close removes the unfinished file: under an existing name the old
// content stays, and a new name is never created.
TEST(WindowsOutputFile, AnUnfinishedFileIsRemovedAndTheOldOneStays) {
  testing::ScopedTempDir dir;
  dir.WriteFile("out.brl", "old");
  {
    OutputFile out(U16(dir.File("out.brl")));
    out.Write("half of it");
  }
  EXPECT_EQ(dir.ReadFile("out.brl"), "old");
  EXPECT_EQ(testing::DirectoryEntries(dir.path()),
            std::vector<std::string>{"out.brl"});
  {
    OutputFile out(U16(dir.File("new.brl")));
    out.Write("x");
  }
  EXPECT_EQ(testing::DirectoryEntries(dir.path()),
            std::vector<std::string>{"out.brl"});
}

// link.brl is a hard link to in.txt, and the input named as "IN.TXT" must still match, so the
// constructor throws; afterwards out.brl becomes a link to the input while open, Close throws, the
// input keeps its bytes and out.brl remains as the link.
TEST(WindowsOutputFile, TheInputUnderAnotherNameIsNeverReplaced) {
  testing::ScopedTempDir dir;
  dir.WriteFile("in.txt", "input");
  ASSERT_TRUE(CreateHardLinkW(WideOf(dir.File("link.brl")).c_str(),
                              WideOf(dir.File("in.txt")).c_str(), nullptr));
  EXPECT_THROW(OutputFile(U16(dir.File("link.brl")), U16(dir.File("IN.TXT"))),
               EFileError);
  // Linked while the question waited: Close refuses and removes its file.
  OutputFile out(U16(dir.File("out.brl")), U16(dir.File("in.txt")));
  out.Write("pages");
  ASSERT_TRUE(CreateHardLinkW(WideOf(dir.File("out.brl")).c_str(),
                              WideOf(dir.File("in.txt")).c_str(), nullptr));
  EXPECT_THROW(out.Close(), EFileError);
  EXPECT_EQ(dir.ReadFile("in.txt"), "input");
  EXPECT_EQ(testing::DirectoryEntries(dir.path()),
            (std::vector<std::string>{"in.txt", "link.brl", "out.brl"}));
}

// A folder or a path below missing folders fails in the constructor; the NUL device is written
// where it is, and Close succeeds.
TEST(WindowsOutputFile,
     FoldersAndMissingFoldersFailAndDevicesAreWrittenInPlace) {
  testing::ScopedTempDir dir;
  EXPECT_THROW(OutputFile(U16(dir.path())), EFileError);
  EXPECT_THROW(OutputFile(U16(dir.File("no\\such\\folder.brl"))), EFileError);
  OutputFile null_device(u"NUL");
  null_device.Write("gone");
  EXPECT_NO_THROW(null_device.Close());
}

// Reads `file` to its end in pieces of `piece` bytes.
std::string ReadAll(InputFile& file, size_t piece) {
  std::string bytes;
  std::string buffer(piece, '\0');
  // Read gives the count it got, which may be less than piece, and 0 at the end, which stops the
  // loop.
  for (size_t got; (got = file.Read(buffer.data(), piece)) > 0;) {
    bytes.append(buffer.data(), got);
  }
  return bytes;
}

// The non-ASCII name exercises wide names; the content has a NUL byte, and i * 7 cast to char runs
// through all 256 byte values since 7 and 256 share no factor, so any text-mode translation would
// show.
TEST(WindowsFileServices, InputFilesInPiecesAndTheirStartThroughWideNames) {
  testing::ScopedTempDir dir;
  const std::string name = dir.File("\u00c4rger \u03a9 \u4e2d.txt");
  std::string content("abc\0def", 7);
  for (int i = 0; i < 3000; ++i) {
    content += static_cast<char>(i * 7);
  }
  testing::WriteFile(name, content);
  InputFile file(U16(name));
  EXPECT_EQ(ReadAll(file, 1000), content);
  file.Rewind();  // a second pass reads the same
  EXPECT_EQ(ReadAll(file, 7), content);
  // Nobody writes the file while it is read: the sharing mode refuses it.
  HANDLE writer = CreateFileW(
      reinterpret_cast<const wchar_t*>(U16(name).c_str()), GENERIC_WRITE,
      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
  if (writer != INVALID_HANDLE_VALUE) {
    CloseHandle(writer);
  }
  char start[4] = {};
  // ReadFileStart copies the first four bytes, the NUL included, and reports a missing file with
  // false; InputFile instead throws for folders, missing files and devices.
  EXPECT_TRUE(ReadFileStart(U16(name), start, 4));
  EXPECT_EQ(std::string(start, 4), std::string("abc\0", 4));
  EXPECT_THROW(InputFile(U16(dir.path())), EFileError);
  EXPECT_THROW(InputFile(U16(dir.File("missing"))), EFileError);
  EXPECT_THROW(InputFile(u"NUL"), EFileError);  // a device
  EXPECT_FALSE(ReadFileStart(U16(dir.File("missing")), start, 4));
}

}  // namespace
}  // namespace brlform
