// Control characters in console text.
#include "console/printable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace brlform {
namespace {

TEST(PrintableText, ReplacesControlsButLineEndsAndTabs) {
  struct Case {
    const char* name;
    std::u16string text;
    std::u16string expected;
  };
  const Case cases[] = {
      {"escape sequence", u"a\x1b[2Jb.txt", u"a?[2Jb.txt"},
      {"other C0 controls", std::u16string(u"\0\a\b\v\f\x1f", 6), u"??????"},
      {"DEL and C1 controls", u"\x7f\x80\x9b\x9f", u"????"},
      {"kept", u"Grüße\t„x“\r\n\xa0\xdc80", u"Grüße\t„x“\r\n\xa0\xdc80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PrintableText(c.text), c.expected);
  }
}

}  // namespace
}  // namespace brlform
