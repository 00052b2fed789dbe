// Control characters in console text.
#include "console/printable_text.h"

#include <gtest/gtest.h>

#include <string>

#include "console/message_text.h"

namespace brlform {
namespace {

// Names lose every control character; the program's own text keeps its
// line ends.
TEST(PrintableText, ReplacesControlCharacters) {
  struct Case {
    const char* name;
    std::u16string text;
    std::u16string as_name;
    std::u16string as_text;
  };
  // PrintableName turns every C0 control, DEL and C1 control into "?", tab and line ends too.
  // PrintableText keeps CR and LF only. A lone surrogate such as U+DC80 passes unchanged.
  const Case cases[] = {
      {"escape sequence", u"a\x1b[2Jb.txt", u"a?[2Jb.txt", u"a?[2Jb.txt"},
      {"other C0 controls", std::u16string(u"\0\a\b\v\f\x1f", 6), u"??????",
       u"??????"},
      {"DEL and C1 controls", u"\x7f\x80\x9b\x9f", u"????", u"????"},
      {"tab", u"a\tb", u"a?b", u"a?b"},
      {"line ends", u"x\r\ny\nz\r", u"x??y?z?", u"x\r\ny\nz\r"},
      {"printable characters stay", u"Grüße „x“ \xa0\xdc80~",
       u"Grüße „x“ \xa0\xdc80~", u"Grüße „x“ \xa0\xdc80~"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PrintableName(c.text), c.as_name);
    EXPECT_EQ(PrintableText(c.text), c.as_text);
  }
  // Quoted puts double quotes around the text and applies the name rule, so the newline becomes
  // "?".
  EXPECT_EQ(Quoted(u"a\nb.txt"), u"\"a?b.txt\"");
}

}  // namespace
}  // namespace brlform
