// The write stage: the file format, and replacing existing files.
#include "format/output_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "test_util.h"

namespace brlform {
namespace {

// Fills a job with the lines in order and saves it to `path`, answering what SaveOutput answers.
bool Save(const std::vector<std::u16string>& lines, const std::string& path) {
  TFormatJob job;
  for (const std::u16string& line : lines) {
    job.OutLines.Add(line);
  }
  TRunSettings settings;
  settings.OutFile = testing::U16(path);
  return SaveOutput(job, settings);
}

TEST(OutputWriter, LinesJoinedByCrLfWithoutFinalLineEnd) {
  // An empty last line leaves a final CR LF, a single empty line gives no bytes, and characters
  // without an ANSI byte are written as "o" or "?".
  struct Case {
    std::vector<std::u16string> lines;
    std::string bytes;
  } cases[] = {
      {{u"A", u"B", u"C"}, "A\r\nB\r\nC"},
      {{u"X"}, "X"},
      {{u"a\fb", u"c\f"}, "a\fb\r\nc\f"},
      {{u"A", u""}, "A\r\n"},
      {{u""}, ""},
      {{}, ""},
      {{u"Grüße \u0151 \u4E2D"},
       "Gr\xFC\xDF"
       "e o ?"},
  };
  testing::ScopedTempDir dir;
  // Replacing a longer file leaves none of its old bytes behind.
  testing::WriteFile(dir.File("out.brl"), std::string(1000, 'x'));
  // The cases write the same file in turn, each over the one before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    ASSERT_TRUE(Save(c.lines, dir.File("out.brl")));
    EXPECT_EQ(testing::ReadFile(dir.File("out.brl")), c.bytes);
  }
}

TEST(OutputWriter, ReadOnlyFileIsReplaced) {
  testing::ScopedTempDir dir;
  std::string path = dir.File("out.brl");
  testing::WriteFile(path, "old content");
  // The file is made read-only; the save must still replace it, and the new file has mode 0644.
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  ASSERT_TRUE(Save({u"neu"}, path));
  EXPECT_EQ(testing::ReadFile(path), "neu");
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST(OutputWriter, FailuresAnswerFalse) {
  testing::ScopedTempDir dir;
  // A missing folder and a folder as target both fail.
  EXPECT_FALSE(Save({u"x"}, dir.File("missing/out.brl")));
  EXPECT_FALSE(Save({u"x"}, dir.path()));
}

}  // namespace
}  // namespace brlform
