// The write stage: the file format, and replacing existing files.
#include "layout/output_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "layout/format_stage.h"
#include "test_util.h"

namespace brlform {
namespace {

// Formats `text` on pages of 5 lines and 15 characters, then writes it to `path` and answers
// SaveOutput's result. If formatting fails, that is recorded as a test failure, but the write is
// still attempted.
bool Save(std::u16string text, const std::string& path, int start_number = 0) {
  TFormatJob job;
  job.Input.SetText(std::move(text));
  LayoutSettings settings;
  settings.LinesPerPage = 5;
  settings.CharsPerLine = 15;
  settings.StartNumber = start_number;
  EXPECT_TRUE(FormatText(job, settings));
  return SaveOutput(job, settings, u"", testing::U16(path));
}

// A page ends with a form feed instead of CR LF. Short pages are filled with empty lines:
// "A\nB\nC" gets two. With page numbers on, "E", twelve blanks and the two-character label fill 15
// characters. Characters outside Windows-1252 become o or ?, and the emoji pair becomes a single
// ?.
TEST(OutputWriter, EntriesJoinedByCrLfInAnsi) {
  struct Case {
    std::u16string text;
    int start_number;
    std::string bytes;
  } cases[] = {
      {u"A\nB\nC", 0, "A\r\nB\r\nC\r\n\r\n\f"},
      {u"A\nB\nC\nD\nE", 0, "A\r\nB\r\nC\r\nD\r\nE\f"},
      {u"A\nB\nC\nD\nE\nF", 1,
       "A\r\nB\r\nC\r\nD\r\nE            #a\fF\r\n\r\n\r\n\r\n             "
       "#b\f"},
      {u"Grüße \u0151 \u4E2D \U0001F600", 0,
       "Gr\xFC\xDF"
       "e o ? ?\r\n\r\n\r\n\r\n\f"},
  };
  testing::ScopedTempDir dir;
  // Replacing a longer file leaves none of its old bytes behind.
  testing::WriteFile(dir.File("out.brl"), std::string(1000, 'x'));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::U8(c.text));
    // Every case writes the same path, so each case also replaces the file left by the case before
    // it.
    ASSERT_TRUE(Save(c.text, dir.File("out.brl"), c.start_number));
    EXPECT_EQ(testing::ReadFile(dir.File("out.brl")), c.bytes);
  }
}

TEST(OutputWriter, LargeOutputCrossesBufferBoundaries) {
  std::u16string text;
  std::string expected;
  // Line i ends its page when i % 5 == 4. 200000 lines make 40000 full pages, so the output ends
  // with a form feed and has no filler lines.
  for (int i = 0; i < 200000; ++i) {
    text += u"Zeile\n";
    expected +=
        (i % 5 == 4) ? "Zeile\f" : (i == 199999 ? "Zeile" : "Zeile\r\n");
  }
  testing::ScopedTempDir dir;
  ASSERT_TRUE(Save(text, dir.File("out.brl")));
  EXPECT_EQ(testing::ReadFile(dir.File("out.brl")), expected);
}

TEST(OutputWriter, ReadOnlyFileIsReplaced) {
  testing::ScopedTempDir dir;
  std::string path = dir.File("out.brl");
  testing::WriteFile(path, "old content");
  // Mode 0444 leaves no write bit, so the save has to clear the read-only state before it can
  // replace the file.
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  ASSERT_TRUE(Save(u"A\nB\nC\nD\nE", path));
  EXPECT_EQ(testing::ReadFile(path), "A\r\nB\r\nC\r\nD\r\nE\f");
  // POSIX keeps the other bits and adds the owner's write permission;
  // Windows knows only the read-only attribute, which is gone.
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, testing::OnWindows() ? 0666u : 0644u);
}

TEST(OutputWriter, FailuresAnswerFalse) {
  testing::ScopedTempDir dir;
  // Both a target in a folder that does not exist and a target that is itself a folder make the
  // save answer false.
  EXPECT_FALSE(Save(u"x", dir.File("missing/out.brl")));
  EXPECT_FALSE(Save(u"x", dir.path()));
}

TEST(OutputWriter, LayoutOutOfRangeLeavesTheFileAlone) {
  testing::ScopedTempDir dir;
  testing::WriteFile(dir.File("out.brl"), "alt");
  TFormatJob job;
  job.Input.SetText(u"Text");
  LayoutSettings settings;
  settings.CharsPerLine = 5;  // a layout that could never end
  // The line width is smaller than the indent the layout needs, so formatting fails.
  EXPECT_FALSE(FormatText(job, settings));
  // A save after a failed layout answers false and does not touch the file, as the next check
  // shows with "alt".
  EXPECT_FALSE(
      SaveOutput(job, settings, u"", testing::U16(dir.File("out.brl"))));
  EXPECT_EQ(testing::ReadFile(dir.File("out.brl")), "alt");
}

}  // namespace
}  // namespace brlform
