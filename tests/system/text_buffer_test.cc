#include "system/text_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace brlform {
namespace {

// Growing moves the memory (mremap) and may cross into large pages: the
// bytes written so far must survive every step.
TEST(TextBuffer, KeepsItsBytesWhileGrowing) {
  TextBuffer buffer;
  buffer.append("");  // no memory yet: nothing to copy to
  EXPECT_TRUE(buffer.empty());
  std::string expected;
  for (int i = 0; expected.size() < (5u << 20); ++i) {
    std::string piece = "Zeile " + std::to_string(i) + (i % 7 ? " " : "\n");
    buffer.append(piece);
    expected += piece;
    if (i % 1000 == 0) {
      buffer.push_back('#');
      expected += '#';
    }
  }
  buffer.append("Ende");
  expected += "Ende";
  ASSERT_EQ(buffer.size(), expected.size());
  EXPECT_TRUE(buffer.view() == expected);
  EXPECT_EQ(buffer.back(), 'e');

  TextBuffer moved(std::move(buffer));
  EXPECT_TRUE(buffer.empty());
  EXPECT_TRUE(moved.view() == expected);
  moved.clear();
  EXPECT_TRUE(moved.empty());
  moved.append("neu");
  EXPECT_EQ(moved.view(), "neu");
}

TEST(TextBuffer, ReservedRoomIsUsedWithoutMoving) {
  TextBuffer buffer;
  buffer.Reserve(3u << 20);
  buffer.append("a");
  const char* start = buffer.data();
  for (int i = 0; i < (3 << 20) - 1; ++i) {
    buffer.push_back('b');
  }
  EXPECT_EQ(buffer.data(), start);
  EXPECT_EQ(buffer.size(), 3u << 20);
}

}  // namespace
}  // namespace brlform
