// Tests of escaped UTF-8, the form of system strings: strict UTF-8 with
// escapes for bytes that are no UTF-8 and for lone surrogates.
#include "text/escaped_utf8.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace brlform {
namespace {

// Short names for the two forms of lone surrogates; every test here passes both the decoder and
// the encoder one of them.
constexpr LoneSurrogates kBytes = LoneSurrogates::kByteEscapes;
constexpr LoneSurrogates kThree = LoneSurrogates::kThreeBytes;

// Bytes that are no UTF-8 (a stray byte, an overlong, cut-short or out-of-range sequence) become
// one escape unit each: the byte added to 0xDC00, so 0xFF gives 0xDCFF. The two forms differ only
// where three bytes spell a surrogate. The three-byte form decodes those bytes as that unit, an
// escape unit among them.
TEST(EscapedUtf8, DecodesAndEscapesInBothForms) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u16string byte_escapes;
    std::u16string three_bytes;
  };
  const Case cases[] = {
      {"UTF-8 of every length", "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80",
       u"a\u00E4\u20AC\U0001F600", u"a\u00E4\u20AC\U0001F600"},
      {"a byte that is no UTF-8", "a\xFF", u"a\xDCFF", u"a\xDCFF"},
      {"overlong", "\xC0\xAF", u"\xDCC0\xDCAF", u"\xDCC0\xDCAF"},
      {"cut short at the end", "\xE2\x82", u"\xDCE2\xDC82", u"\xDCE2\xDC82"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80",
       u"\xDCF4\xDC90\xDC80\xDC80"},
      {"a high surrogate's three bytes", "\xED\xA0\x80", u"\xDCED\xDCA0\xDC80",
       std::u16string(1, u'\xD800')},
      {"an escape's three bytes", "\xED\xB3\xBF", u"\xDCED\xDCB3\xDCBF",
       std::u16string(1, u'\xDCFF')},
      {"surrogate form cut short", "\xED\xA0", u"\xDCED\xDCA0",
       u"\xDCED\xDCA0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeEscapedUtf8(c.bytes, kBytes), c.byte_escapes);
    EXPECT_EQ(DecodeEscapedUtf8(c.bytes, kThree), c.three_bytes);
  }
}

TEST(EscapedUtf8, EncodesLoneSurrogatesAsTheFormSays) {
  struct Case {
    const char* name;
    std::u16string text;
    std::string byte_escapes;
    std::string three_bytes;
  };
  const Case cases[] = {
      {"pair", u"\U0001F600", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"escaped byte", std::u16string(u"a\xDCFF"), "a\xFF", "a\xED\xB3\xBF"},
      {"lone high surrogate", std::u16string(1, u'\xD800'), "?",
       "\xED\xA0\x80"},
      {"lone low surrogate below the escapes", std::u16string(1, u'\xDC7F'),
       "?", "\xED\xB1\xBF"},
      {"low before high", std::u16string{u'\xDFFF', u'\xD800'}, "??",
       "\xED\xBF\xBF\xED\xA0\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EncodeEscapedUtf8(c.text, kBytes), c.byte_escapes);
    EXPECT_EQ(EncodeEscapedUtf8(c.text, kThree), c.three_bytes);
  }
}

// Every string of up to two bytes, and random longer ones, comes back as it
// was: a file name from the system stays reachable.
TEST(EscapedUtf8, EveryByteStringComesBack) {
  // Decodes and encodes again in the byte-escape form; the bytes must come back unchanged.
  auto check = [](const std::string& bytes) {
    EXPECT_EQ(EncodeEscapedUtf8(DecodeEscapedUtf8(bytes, kBytes), kBytes),
              bytes);
  };
  check("");
  // All 1 + 256 + 65536 strings of up to two bytes, so every lead byte meets every byte that may
  // follow it.
  for (int first = 0; first < 256; ++first) {
    check(std::string(1, static_cast<char>(first)));
    for (int second = 0; second < 256; ++second) {
      check(std::string{static_cast<char>(first), static_cast<char>(second)});
    }
  }
  // A fixed seed makes each run draw the same strings, so a failing round can be repeated.
  std::mt19937 random(17);
  const unsigned char leads[] = {'a',  0x80, 0xBF, 0xC2, 0xDF, 0xE0,
                                 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
  for (int round = 0; round < 20000; ++round) {
    // Lengths of 0 to 7 bytes. Each byte is, with even odds, one of the listed leads or a
    // continuation byte from 0x80 to 0xBF.
    std::string bytes(random() % 8, '\0');
    for (char& byte : bytes) {
      byte = static_cast<char>(random() % 2 ? leads[random() % 12]
                                            : 0x80 + random() % 64);
    }
    SCOPED_TRACE(round);
    check(bytes);
  }
}

// With the three-byte form every sequence of code units comes back, lone
// surrogates of every kind included.
TEST(EscapedUtf8, EveryUnitSequenceComesBackInTheThreeByteForm) {
  // Twelve units, surrogates of both halves among them, give 12 * 12 * 12 = 1728 texts of three
  // units each.
  const char16_t units[] = {u'a',      u'\u07FF', u'\u0800', u'\uD7FF',
                            u'\xD800', u'\xDBFF', u'\xDC00', u'\xDC80',
                            u'\xDCFF', u'\xDFFF', u'\uE000', u'\uFFFF'};
  for (char16_t first : units) {
    for (char16_t second : units) {
      for (char16_t third : units) {
        const std::u16string text{first, second, third};
        // Encoding first and decoding after, the reverse order of the byte-string round trip
        // above.
        EXPECT_EQ(DecodeEscapedUtf8(EncodeEscapedUtf8(text, kThree), kThree),
                  text);
      }
    }
  }
}

}  // namespace
}  // namespace brlform
