// Strict UTF-8 decoding.
#include "text/utf8_decoding.h"

#include <gtest/gtest.h>

#include <string>

namespace brlform {
namespace {

TEST(Utf8Decoding, Utf8IsDecodedStrictly) {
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

// The check looks at blocks of sixteen bytes: a sequence, good or broken,
// at every position of a longer text, across every block boundary, must be
// judged as the decoder judges it.
TEST(Utf8Decoding, Utf8CheckAgreesWithDecoderAtEveryPosition) {
  const std::string sequences[] = {"\xC3\xBC",
                                   "\xE2\x82\xAC",
                                   "\xF0\x9F\x98\x80",
                                   "\xC3",
                                   "\x80",
                                   "\xC0\xAF",
                                   "\xC3\xC3",
                                   "\xDF\xBF",
                                   "\xE2\x82",
                                   "\xE0\xA0\x80",
                                   "\xE0\x9F\xBF",
                                   "\xED\x9F\xBF",
                                   "\xED\xA0\x80",
                                   "\xEF\xBF\xBF",
                                   "\xE2\x41\x82",
                                   "\xE2\x82\xC3",
                                   "\xE2\x82\xAC\xC3",
                                   "\xC3\xE2\x82\xAC"};
  // Before and around the sequence: ASCII, or characters of two and of
  // three bytes, so that sequences of each length meet it in a block.
  const std::string fillers[] = {"a", "\xC3\xA4", "\xE2\x80\x9E"};
  for (const std::string& sequence : sequences) {
    for (const std::string& filler : fillers) {
      for (size_t at = 0; at <= 48; ++at) {
        std::string before;
        while (before.size() < at) {
          before += filler;
        }
        std::u16string decoded;
        for (const std::string& after :
             {std::string(), std::string("\xC3\xA4")}) {
          std::string text =
              before + sequence + std::string(48 - at, 'b') + after;
          EXPECT_EQ(IsWellFormedUtf8(text), DecodeUtf8(text, decoded))
              << "sequence " << &sequence - sequences << " after "
              << before.size() << " bytes of filler " << &filler - fillers
              << (after.empty() ? "" : ", a character after the text");
        }
        // And the text cut right after the sequence.
        std::string cut = before + sequence;
        EXPECT_EQ(IsWellFormedUtf8(cut), DecodeUtf8(cut, decoded))
            << "cut after " << before.size() << " bytes of filler "
            << &filler - fillers;
      }
    }
  }
}

}  // namespace
}  // namespace brlform
