// Text in messages on Windows: UTF-8 that keeps every file name whole, lone
// surrogates included (Windows allows them in names).
#include <gtest/gtest.h>

#include <string>

#include "system/native_string.h"

namespace brlform {
namespace {

TEST(WindowsNativeString, EveryNameComesBackWhole) {
  const std::u16string names[] = {
      u"Gr\u00fc\u00dfe \u4e2d.txt",        u"\U0001F600",
      std::u16string(1, u'\xD800') + u"x",   // a lone high surrogate
      u"x" + std::u16string(1, u'\xDC80'),   // a lone low one
      std::u16string{u'\xDFFF', u'\xD800'},  // low before high: two lone ones
  };
  for (const std::u16string& name : names) {
    EXPECT_EQ(FromNativeString(NativeString(name)), name);
  }
  EXPECT_EQ(NativeString(u"\u00e4\U0001F600"), "\xC3\xA4\xF0\x9F\x98\x80");
  EXPECT_EQ(NativeString(std::u16string(1, u'\xD800')), "\xED\xA0\x80");
}

TEST(WindowsNativeString, BytesThatAreNoUtf8StayReachable) {
  EXPECT_EQ(FromNativeString("a\xFF"), u"a\xDCFF");
  EXPECT_EQ(FromNativeString("\xED\xA0"), u"\xDCED\xDCA0");  // cut short
}

}  // namespace
}  // namespace brlform
