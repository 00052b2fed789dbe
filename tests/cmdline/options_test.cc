// Reading the values of the switches.
#include "cmdline/options.h"

#include <gtest/gtest.h>

namespace brlform {
namespace {

// TextToInt takes decimal digits after optional leading blanks and a sign, or hex after "$", "x",
// "X", "0x" or "0X". It fails on trailing blanks, any other character, a prefix or sign with no
// digits, non-ASCII digits and values outside int.
TEST(Options, TextToInt) {
  struct Case {
    std::u16string text;
    bool ok;
    int value;
  };
  // The lowest int is written as -2147483647 - 1 because the literal 2147483648 does not fit in an
  // int; the same text as a positive number fails.
  const Case cases[] = {
      {u"30", true, 30},          {u"  7", true, 7},
      {u"+5", true, 5},           {u"-9", true, -9},
      {u"$1F", true, 31},         {u"x1f", true, 31},
      {u"X10", true, 16},         {u"0x10", true, 16},
      {u"0X0a", true, 10},        {u"-$10", true, -16},
      {u"007", true, 7},          {u"", false, 0},
      {u"  ", false, 0},          {u"-", false, 0},
      {u"$", false, 0},           {u"0x", false, 0},
      {u"3 ", false, 0},          {u"3a", false, 0},
      {u"xy", false, 0},          {u"1.5", false, 0},
      {u"\u0663", false, 0},      {u"2147483647", true, 2147483647},
      {u"2147483648", false, 0},  {u"-2147483648", true, -2147483647 - 1},
      {u"99999999999", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    // The value starts at 12345 so a success is seen to write it; it is not checked after a
    // failure.
    int value = 12345;
    EXPECT_EQ(TextToInt(c.text, value), c.ok);
    if (c.ok) {
      EXPECT_EQ(value, c.value);
    }
  }
}

// At most N characters are read; a bad number gives the lowest value, not
// the default; the result is clamped.
TEST(Options, SwitchValuesAreCutConvertedAndClamped) {
  struct Case {
    std::u16string parameter;
    size_t max_chars;
    int lowest;
    int highest;
    int value;
  };
  // Worked cuts: "/N:1000" keeps 3 characters, "100"; "/N:x3E7" keeps "x3E", which is 62; "/B:$3F"
  // keeps "$3", 3, raised to 15; "/B:40abc" keeps "40"; "/F:12" keeps "1"; "/B: 3" keeps " 3", 3,
  // raised to 15.
  const Case cases[] = {
      {u"/B:30", 2, 15, 99, 30},    {u"/B:99", 2, 15, 99, 99},
      {u"/B:100", 2, 15, 99, 15},   {u"/B:5", 2, 15, 99, 15},
      {u"/B:-9", 2, 15, 99, 15},    {u"/B:xy", 2, 15, 99, 15},
      {u"/B:", 2, 15, 99, 15},      {u"/B:40abc", 2, 15, 99, 40},
      {u"/B: 3", 2, 15, 99, 15},    {u"/B:$3F", 2, 15, 99, 15},
      {u"/S:3", 2, 5, 99, 5},       {u"/S:40", 2, 5, 99, 40},
      {u"/F:12", 1, 0, 9, 1},       {u"/F:-1", 1, 0, 9, 0},
      {u"/F:9", 1, 0, 9, 9},        {u"/N:0", 3, 0, 999, 0},
      {u"/N:1000", 3, 0, 999, 100}, {u"/N:-5", 3, 0, 999, 0},
      {u"/N:$FF", 3, 0, 999, 255},  {u"/N:x3E7", 3, 0, 999, 62},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.parameter.begin(), c.parameter.end()));
    EXPECT_EQ(ReadSwitchValue(c.parameter, c.max_chars, c.lowest, c.highest),
              c.value);
  }
}

}  // namespace
}  // namespace brlform
