// The mount table: decoding its fields and finding the mount of a path.
#include "system/mount_info_posix.h"

#include <gtest/gtest.h>

namespace brlform {
namespace {

// An escape is a backslash and exactly three octal digits: a run cut short at the end ("\\04") or
// holding a non-octal digit ("\\089") is kept as written, and "\\134" gives one backslash.
TEST(MountInfo, DecodesOctalEscapes) {
  struct Case {
    std::string field;
    std::string decoded;
  };
  const Case cases[] = {
      {"/mnt/plain", "/mnt/plain"},
      {"/mnt/mit\\040Leerzeichen", "/mnt/mit Leerzeichen"},
      {"/a\\011b\\012c\\134d", "/a\tb\nc\\d"},
      {"/short\\04", "/short\\04"},
      {"/not\\089octal", "/not\\089octal"},
      {"\\134", "\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(DecodeMountField(c.field), c.decoded);
  }
}

// The fifth blank-separated field of each line is taken and decoded; "broken line" has too few
// fields and yields nothing, and the last line needs no newline.
TEST(MountInfo, ReadsTheFifthFieldOfEveryLine) {
  const std::string text =
      "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
      "23 22 0:5 / /dev rw,nosuid shared:2 - devtmpfs udev rw\n"
      "broken line\n"
      "40 22 0:40 / /media/USB\\040Stick rw - vfat /dev/sdb1 rw\n"
      "41 22 0:41 /sub /mnt/net rw - nfs server:/x rw";
  EXPECT_EQ(
      MountPoints(text),
      (std::vector<std::string>{"/", "/dev", "/media/USB Stick", "/mnt/net"}));
}

// A mount counts only if the path equals it or continues it with "/", so "/home/anna/network"
// falls back to "/home"; the longest such mount wins, and no mounts at all give "".
TEST(MountInfo, LongestMountPointAtAComponentBoundary) {
  const std::vector<std::string> points = {"/", "/home", "/home/anna/net",
                                           "/mnt/a b"};
  struct Case {
    std::string path;
    std::string mount;
  };
  const Case cases[] = {
      {"/etc/passwd", "/"},
      {"/home", "/home"},
      {"/home/bert/a.txt", "/home"},
      {"/home/anna/net/x/y.brl", "/home/anna/net"},
      {"/home/anna/network/a.txt", "/home"},  // not a prefix at a "/"
      {"/homeless/a.txt", "/"},
      {"/mnt/a b/c.txt", "/mnt/a b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(MountPointOf(points, c.path), c.mount);
  }
  EXPECT_EQ(MountPointOf({}, "/x"), "");
}

}  // namespace
}  // namespace brlform
