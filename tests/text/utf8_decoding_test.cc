// Strict UTF-8 decoding.
#include "text/utf8_decoding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "text/utf16.h"
#include "text/utf8.h"

namespace brlform {
namespace {

// The text of strict UTF-8 a character at a time, as the decoder must give
// it; false where it is not strict UTF-8.
bool DecodeOneByOne(std::string_view bytes, std::u16string& text) {
  text.clear();
  for (size_t i = 0; i < bytes.size();) {
    char32_t cp;
    const size_t length = Utf8Sequence(bytes, i, cp);
    if (length == 0) {
      return false;
    }
    AppendCodePoint(cp, text);
    i += length;
  }
  return true;
}

// Expects both of the decoder's ways (sixteen bytes at a time where the
// processor has SSSE3, and a character at a time) to judge and decode
// `bytes` as one by one does; answers whether they are strict UTF-8.
bool ExpectDecodedAsOneByOne(const std::string& bytes) {
  std::u16string expected;
  const bool well_formed = DecodeOneByOne(bytes, expected);
  std::u16string decoded;
  EXPECT_EQ(DecodeUtf8(bytes, decoded), well_formed);
  std::u16string by_characters(bytes.size(), u'\0');
  size_t written = 0;
  EXPECT_EQ(utf8_internal::DecodeUtf8ByCharacters(
                bytes, by_characters.data(), written),
            well_formed);
  if (well_formed) {
    EXPECT_EQ(decoded, expected);
    by_characters.resize(written);
    EXPECT_EQ(by_characters, expected) << "a character at a time";
  }
  return well_formed;
}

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

// The check and the decoder look at blocks of sixteen bytes: a sequence,
// good or broken, at every position of a longer text, across every block
// boundary, must be judged and decoded as a character at a time would.
TEST(Utf8Decoding, CheckAndDecoderAgreeWithOneByOneAtEveryPosition) {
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
        for (const std::string& after :
             {std::string(), std::string("\xC3\xA4")}) {
          SCOPED_TRACE(testing::Message()
                       << "sequence " << &sequence - sequences << " after "
                       << before.size() << " bytes of filler "
                       << &filler - fillers
                       << (after.empty() ? ""
                                         : ", a character after the text"));
          std::string text =
              before + sequence + std::string(48 - at, 'b') + after;
          const bool well_formed = ExpectDecodedAsOneByOne(text);
          EXPECT_EQ(IsWellFormedUtf8(text), well_formed);
        }
        // And the text cut right after the sequence.
        SCOPED_TRACE(testing::Message() << "cut after " << before.size()
                                        << " bytes of filler "
                                        << &filler - fillers);
        const std::string cut = before + sequence;
        EXPECT_EQ(IsWellFormedUtf8(cut), ExpectDecodedAsOneByOne(cut));
      }
    }
  }
}

// Texts where characters of every length come close together and far
// apart, with now and then a broken one, decoded at once and one by one.
TEST(Utf8Decoding, MixedTextsDecodeAsOneByOne) {
  const std::string pieces[] = {"a",
                                "Wort ",
                                std::string(40, 'x'),
                                "\xC3\xA4",
                                "\xC3\x9F",
                                "\xE2\x80\x9E",
                                "\xE2\x82\xAC",
                                "\xEF\xBB\xBF",
                                "\xF0\x9F\x98\x80",
                                "\xE0\xA0\x80",
                                "\xED\x9F\xBF"};
  const std::string broken[] = {"\xC3", "\x80", "\xE0\x9F\xBF",
                                "\xED\xA0\x80", "\xC0\xAF", "\xF8"};
  std::uint32_t state = 1;
  auto next = [&state](std::uint32_t n) {
    state = state * 1103515245u + 12345u;
    return (state >> 16) % n;
  };
  for (int round = 0; round < 400; ++round) {
    std::string text;
    const std::uint32_t plain = 1 + next(6);  // how often ASCII comes
    while (text.size() < 600) {
      text += next(plain + 8) < plain ? pieces[next(3)]
                                      : pieces[3 + next(8)];
    }
    if (round % 4 == 3) {
      text.insert(next(static_cast<std::uint32_t>(text.size())),
                  broken[next(6)]);
    }
    SCOPED_TRACE(testing::Message() << "round " << round);
    ExpectDecodedAsOneByOne(text);
    if (HasFailure()) {
      return;  // one text is enough to look at
    }
  }
}

// Nearly every x86-64 processor has SSSE3 and decodes sixteen bytes at a
// time; the build for processors without SSE2 (the scalar tests) never does.
TEST(Utf8Decoding, X86_64ProcessorsWithSsse3DecodeInBlocks) {
#if defined(BRLFORM_SCALAR_SCANS)
  EXPECT_FALSE(utf8_internal::DecodesInBlocks());
#elif (defined(__x86_64__) || defined(_M_X64)) && defined(__GNUC__)
  if (!__builtin_cpu_supports("ssse3")) {
    GTEST_SKIP() << "this processor has no SSSE3";
  }
  EXPECT_TRUE(utf8_internal::DecodesInBlocks())
      << "the decoder takes a character at a time, at two thirds of the speed";
#else
  GTEST_SKIP() << "no x86-64 processor";
#endif
}

}  // namespace
}  // namespace brlform
