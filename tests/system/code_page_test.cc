// The ANSI code page and strict UTF-8.
#include "system/code_page.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "oracle/ansi_text.h"
#include "test_util.h"
#include "text/utf8_decoding.h"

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

}  // namespace
}  // namespace brlform

namespace brlform {
namespace {

// The hand-written UTF-8 decoder and check against glibc's: random byte
// strings, most of them well-formed, must be accepted or refused alike and
// give the same code units.
TEST(CodePage, Utf8DecodingAgreesWithIconv) {
  iconv_t iconv_utf8 = iconv_open("UTF-16LE", "UTF-8");
  ASSERT_NE(iconv_utf8, reinterpret_cast<iconv_t>(-1));
  const std::string pieces[] = {"a",
                                " ",
                                "Z",
                                "\xC3\xBC",
                                "\xE2\x82\xAC",
                                "\xF0\x9F\x98\x80",
                                "\xC3",
                                "\x80",
                                "\xED\xA0\x80",
                                "\xC0\xAF",
                                "\xF4\x90\x80\x80",
                                "\xE2\x82",
                                "\xFF",
                                "\xEF\xBF\xBF",
                                "\xF4\x8F\xBF\xBF",
                                "\xDF\xBF"};
  std::mt19937 random(7);
  for (int round = 0; round < 20000; ++round) {
    std::string bytes;
    // Up to 80 pieces: the check runs over several blocks of 16 bytes.
    int count = static_cast<int>(random() % (round % 2 == 0 ? 24 : 80));
    for (int i = 0; i < count; ++i) {
      bytes += pieces[random() % (round % 3 == 0 ? std::size(pieces) : 6)];
    }
    std::u16string mine;
    bool ok = DecodeUtf8(bytes, mine);
    std::string theirs(bytes.size() * 4 + 8, '\0');
    char* in = bytes.data();
    size_t in_left = bytes.size();
    char* out = theirs.data();
    size_t out_left = theirs.size();
    iconv(iconv_utf8, nullptr, nullptr, nullptr, nullptr);
    bool their_ok = iconv(iconv_utf8, &in, &in_left, &out, &out_left) !=
                        static_cast<size_t>(-1) &&
                    in_left == 0;
    SCOPED_TRACE(testing::U8(testing::U16(bytes)));
    ASSERT_EQ(ok, their_ok);
    ASSERT_EQ(IsWellFormedUtf8(bytes), their_ok);
    if (ok) {
      theirs.resize(theirs.size() - out_left);
      std::u16string expected(theirs.size() / 2, u'\0');
      for (size_t k = 0; k < expected.size(); ++k) {
        expected[k] = static_cast<char16_t>(
            static_cast<unsigned char>(theirs[2 * k]) |
            (static_cast<unsigned char>(theirs[2 * k + 1]) << 8));
      }
      ASSERT_EQ(mine, expected);
    }
  }
  iconv_close(iconv_utf8);
}

}  // namespace
}  // namespace brlform

namespace brlform {
namespace {

// The decoders read many bytes at a time; none may look past the end of a
// text that ends a block exactly, nor write past the room it was given.
TEST(CodePage, Utf8DecodersStayInsideTheirBytes) {
  for (size_t size = 0; size <= 33; ++size) {
    for (char last : {'a', '\xB0'}) {
      SCOPED_TRACE(std::to_string(size) + (last == 'a' ? " ASCII" : " umlaut"));
      // Heap blocks of exactly the text's size, so that a read past the
      // end is caught by the address sanitizer.
      std::unique_ptr<char[]> exact(new char[size]);
      std::fill_n(exact.get(), size, 'a');
      if (last != 'a' && size >= 2) {
        exact[size - 2] = '\xC2';  // U+00B0, the degree sign
        exact[size - 1] = last;
      }
      const size_t length = size;
      std::string_view text(exact.get(), length);
      EXPECT_TRUE(IsWellFormedUtf8(text));
      std::unique_ptr<char16_t[]> wide(new char16_t[length]);
      size_t written = 0;
      EXPECT_TRUE(DecodeUtf8(text, wide.get(), written));
      EXPECT_EQ(written, length - (last != 'a' && size >= 2 ? 1 : 0));
    }
  }
}

}  // namespace
}  // namespace brlform
