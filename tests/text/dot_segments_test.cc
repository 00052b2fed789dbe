// Tests of "." and ".." resolved as text.
#include "text/dot_segments.h"

#include <gtest/gtest.h>

#include <string>

namespace brlform {
namespace {

TEST(DotSegments, ResolvesDotsAndDropsEmptySegments) {
  struct Case {
    const char* path;
    const char* resolved;
    size_t segments;
  };
  const Case cases[] = {
      {"", "", 0},
      {"/", "", 0},
      {"a/b/../c", "/a/c", 2},
      {"/a/./b//c/", "/a/b/c", 3},
      {"../../a", "/a", 1},
      {"a/../..", "", 0},
      {"a/b/../../../c/.", "/c", 1},
      {"a/.../.b/..c", "/a/.../.b/..c", 4},  // names, not dot segments
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string out;
    EXPECT_EQ(AppendDotResolved(c.path, '/', out), c.segments);
    EXPECT_EQ(out, c.resolved);
    // The same for UTF-16 names.
    const std::string path(c.path);
    std::u16string wide_out;
    EXPECT_EQ(AppendDotResolved(std::u16string(path.begin(), path.end()), u'/',
                                wide_out),
              c.segments);
    EXPECT_EQ(wide_out, std::u16string(out.begin(), out.end()));
  }
}

TEST(DotSegments, AppendsAfterWhatIsThereWithTheGivenSeparator) {
  std::u16string out = u"C:";
  EXPECT_EQ(AppendDotResolved(u"x\\..\\y/z\\.\\", u'\\', out), 1u);
  EXPECT_EQ(out, u"C:\\y/z");  // "/" is part of a name here
}

}  // namespace
}  // namespace brlform
