// File kinds from the first bytes of a file.
#include "input/file_kind.h"

#include <gtest/gtest.h>

#include <string>

#include "test_util.h"

namespace brlform {
namespace {

// Each case writes its bytes to a temporary file and detects that file's kind. A pattern matches
// only when the file holds all of its bytes, so a shorter prefix falls back to text. A UTF-8
// byte-order mark outranks the RTF or XML start that follows it.
TEST(FileKind, PatternsInOrder) {
  struct Case {
    std::string bytes;
    TFileKind kind;
  } cases[] = {
      {"", fkText},
      {"Hallo", fkText},
      {"{\\rtf1\\ansi", fkRtf},
      {"{\\r", fkRtf},
      {"{\\R", fkText},
      {"\xEF\xBB\xBF{\\rtf1", fkUtf8},
      {"\xEF\xBB\xBF", fkUtf8},
      {"\xEF", fkText},
      {std::string("\xFF\xFE\0\0", 4), fkUnicode},
      {std::string("\0\0\xFE\xFF", 4), fkUnicode},
      {"\xFF\xFE", fkUnicode},
      {"\xFE\xFF", fkUnicode},
      {std::string("\0\0\xFE", 3), fkText},
      // The containers of word processors, told apart later by content.
      {std::string("PK\3\4\x14\0", 6), fkZip},
      {std::string("PK\5\6", 4), fkZip},
      {"PK", fkText},
      {std::string("PK\7\x08", 4), fkText},
      {"\xD0\xCF\x11\xE0\xA1\xB1", fkCompound},
      {"\xD0\xCF\x11", fkText},
      {"<?xml version", fkXml},
      {"<", fkXml},
      {"\xEF\xBB\xBF<?xml", fkUtf8},
  };
  testing::ScopedTempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::U8(testing::U16(c.bytes)));
    testing::WriteFile(dir.File("f"), c.bytes);
    EXPECT_EQ(DetectFileKind(testing::U16(dir.File("f"))), c.kind);
  }
}

// A missing file and a directory both give fkUnreadable, unlike an empty readable file, which
// gives fkText.
TEST(FileKind, UnreadableFiles) {
  testing::ScopedTempDir dir;
  EXPECT_EQ(DetectFileKind(testing::U16(dir.File("missing"))), fkUnreadable);
  EXPECT_EQ(DetectFileKind(testing::U16(dir.path())), fkUnreadable);
}

}  // namespace
}  // namespace brlform
