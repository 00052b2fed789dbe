/*
 * These tests cover TextCollector, which gathers characters as single ANSI bytes while each one
 * has a byte, and switches to UTF-16 at the first one that has none. Collected reads either form
 * back as UTF-16, widening bytes as Latin-1, so both forms compare against one expected string.
 * The second test covers that switch, a collector built to keep characters, and joining
 * collectors.
 */
#include "format/text_collector.h"

#include <gtest/gtest.h>

#include <string>

namespace brlform {
namespace {

std::u16string Collected(TextCollector& text) {
  if (!text.IsAnsi()) {
    return std::u16string(text.Utf16());
  }
  std::u16string decoded;
  // The cast goes through unsigned char so that bytes above 0x7F widen to U+0080 to U+00FF instead
  // of sign-extending.
  for (char byte : text.Ansi()) {
    decoded += static_cast<char16_t>(static_cast<unsigned char>(byte));
  }
  return decoded;
}

TEST(TextCollector, KeepsAnsiBytesUntilACharacterHasNone) {
  struct Case {
    const char* name;
    std::u16string units;
    bool ansi;
    std::u16string collected;  // ANSI bytes shown as Latin-1
  } cases[] = {
      {"ASCII, tab and line end", u"a\tb\n", true, u"a\tb\n"},
      {"Latin-1 letters", u"Grüße", true, u"Grüße"},
      {"own byte elsewhere", u"\u20AC\u201E", true, u"\u0080\u0084"},
      {"a similar letter", u"\u0151", true, u"o"},
      {"NUL dropped", std::u16string(u"a\0b", 3), true, u"ab"},
      {"em space", u"a\u2003b", false, u"a\u2003b"},
      {"pair", u"x\U0001F600", false, u"x\U0001F600"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextCollector text;
    for (char16_t unit : c.units) {
      text.Append(unit);
    }
    EXPECT_EQ(text.IsAnsi(), c.ansi);
    EXPECT_EQ(Collected(text), c.collected);
  }
}

// The bytes collected before the first character without one become what
// they will be written as; a collector that keeps characters never turns.
TEST(TextCollector, TurnsToUtf16AndJoinsCollectors) {
  TextCollector text;
  text.AppendAscii("Stra");
  text.Append(u'\u0151');  // written as o
  text.Append(u'\u2003');
  text.AppendAscii("e");
  EXPECT_FALSE(text.IsAnsi());
  EXPECT_EQ(text.Utf16(), u"Strao\u2003e");
  EXPECT_EQ(text.Last(), u'e');

  TextCollector kept(/*keep_characters=*/true);
  kept.Append(u'\u0151');
  EXPECT_FALSE(kept.IsAnsi());
  EXPECT_EQ(kept.Utf16(), u"\u0151");

  TextCollector ansi, notes;
  ansi.AppendAscii("Text ");
  notes.AppendAscii("Fu\xDF");  // ANSI bytes joined as they are
  // Appending empties the source. ANSI joined to ANSI stays as bytes, while a UTF-16 source turns
  // the target to UTF-16, converting its bytes, so DF becomes ß.
  ansi.Append(notes);
  EXPECT_TRUE(notes.empty());
  EXPECT_TRUE(ansi.IsAnsi());
  EXPECT_EQ(ansi.Ansi(), "Text Fu\xDF");

  TextCollector wide_notes;
  wide_notes.Append(u'\u2003');
  ansi.Append(wide_notes);
  EXPECT_FALSE(ansi.IsAnsi());
  EXPECT_EQ(ansi.Utf16(), u"Text Fu\u00DF\u2003");
  ansi.Clear();
  EXPECT_TRUE(ansi.empty());
  EXPECT_EQ(ansi.Last(), u'\0');
}

}  // namespace
}  // namespace brlform
