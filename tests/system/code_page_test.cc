// The ANSI code page and strict UTF-8.
#include "system/code_page.h"

#include <gtest/gtest.h>

#include <string>

#include "test_util.h"

namespace brlform {
namespace {

TEST(CodePage, EveryAnsiByteRoundTrips) {
  const auto& table = AnsiDecodeTable();
  EXPECT_EQ(table[0x41], u'A');
  EXPECT_EQ(table[0x80], u'\u20AC');
  EXPECT_EQ(table[0x84], u'\u201E');
  EXPECT_EQ(table[0xFC], u'\u00FC');
  for (int undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
    EXPECT_EQ(table[undefined], static_cast<char16_t>(undefined));
  }
  std::u16string all(table.begin(), table.end());
  std::string bytes;
  AppendAnsi(all, bytes);
  ASSERT_EQ(bytes.size(), 256u);
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(static_cast<unsigned char>(bytes[b]), b);
  }
}

TEST(CodePage, MissingCharactersAreReplacedOneForOne) {
  struct Case {
    std::u16string text;
    std::string ansi;
  } cases[] = {
      {u"\u0151", "o"},      // o with double acute
      {u"\u0100", "A"},      // A with macron
      {u"\u010D", "c"},      // c with caron
      {u"\u2153", "?"},      // 1/3 would need several bytes
      {u"\u4E2D", "?"},      // no similar character
      {u"\U0001F600", "?"},  // a surrogate pair is one character
      {u"a\xD800z", "a?z"},  // a lone high surrogate
      {u"a\xDC00z", "a?z"},  // a lone low surrogate
      {u"\xFFFF\xFFFF", "??"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::U8(c.text));
    std::string out = "x";
    AppendAnsi(c.text, out);
    EXPECT_EQ(out, "x" + c.ansi);
  }
}

TEST(CodePage, Utf8IsDecodedStrictly) {
  std::u16string text;
  EXPECT_TRUE(
      DecodeUtf8("Gr\xC3\xBC\xC3\x9F"
                 "e \xF0\x9F\x98\x80",
                 text));
  EXPECT_EQ(text, u"Grüße \U0001F600");
  EXPECT_TRUE(DecodeUtf8("", text));
  EXPECT_EQ(text, u"");
  for (const char* bad : {"\x80", "\xC3", "\xC0\x80", "\xED\xA0\x80",
                          "\xF4\x90\x80\x80", "a\xFF"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(DecodeUtf8(bad, text));
  }
}

}  // namespace
}  // namespace brlform
