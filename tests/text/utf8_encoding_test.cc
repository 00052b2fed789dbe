// Tests of the UTF-16 to UTF-8 encoder.
#include "text/utf8_encoding.h"

#include <gtest/gtest.h>

namespace brlform {
namespace {

// Each unpaired surrogate, high or low, inside the text or at its end, becomes the same three
// bytes. In "two high surrogates" the first is alone, while the second still pairs with the low
// unit after it into one four-byte character.
TEST(Utf8Encoding, EncodesEveryLengthAndReplacesLoneSurrogates) {
  struct Case {
    const char* name;
    std::u16string text;
    std::string expected;
  };
  const Case cases[] = {
      {"ASCII", u"a\tb\n", "a\tb\n"},
      {"two bytes", u"\u00E4\u07FF", "\xC3\xA4\xDF\xBF"},
      {"three bytes", u"\u0800\u20AC\uFFFF",
       "\xE0\xA0\x80\xE2\x82\xAC\xEF\xBF\xBF"},
      {"surrogate pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
      {"high surrogate alone",
       std::u16string(u"a\xD83D"
                      u"b"),
       "a\xEF\xBF\xBD"
       "b"},
      {"low surrogate alone", std::u16string(u"\xDE00"), "\xEF\xBF\xBD"},
      {"high surrogate at the end", std::u16string(u"\xD83D"), "\xEF\xBF\xBD"},
      {"two high surrogates", std::u16string(u"\xD83D\xD83D\xDE00"),
       "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EncodeUtf8(c.text), c.expected);
  }
}

}  // namespace
}  // namespace brlform
