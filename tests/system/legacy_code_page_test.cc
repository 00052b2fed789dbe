// Tests of the code-page decoder against characters known from the Windows
// code-page tables.
#include "system/legacy_code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace brlform {
namespace {

// Each byte must decode on its own in its code page, and the loop also asserts that it is no lead
// byte, so the two 932 rows check that 0xB1 and 0x41 stay single bytes in a double-byte page.
TEST(LegacyCodePage, DecodesSingleBytes) {
  struct Case {
    int code_page;
    unsigned char byte;
    char16_t expected;
  };
  const Case cases[] = {
      {1252, 0x41, u'A'},
      {1252, 0x80, u'\u20AC'},
      {1252, 0xE4, u'\u00E4'},
      {1252, 0x81, u'\u0081'},  // undefined in 1252: kept as Windows does
      {1250, 0x9A, u'\u0161'},
      {1251, 0xE8, u'\u0438'},
      {1253, 0xE1, u'\u03B1'},
      {1254, 0xF0, u'\u011F'},
      {1255, 0xE0, u'\u05D0'},
      {1256, 0xC7, u'\u0627'},
      {1257, 0xE8, u'\u010D'},
      {1258, 0xF5, u'\u01A1'},
      {874, 0xA1, u'\u0E01'},
      {437, 0x9B, u'\u00A2'},
      {850, 0x9B, u'\u00F8'},
      {10000, 0x8A, u'\u00E4'},
      {932, 0xB1, u'\uFF71'},
      {932, 0x41, u'A'},
  };
  for (const Case& c : cases) {
    // Every failure in the loop is tagged with the code page and the byte in decimal; without the
    // trace it would name only the shared EXPECT line.
    SCOPED_TRACE(std::to_string(c.code_page) + " byte " +
                 std::to_string(c.byte));
    const LegacyCodePage* page = LegacyCodePage::Get(c.code_page);
    // ASSERT_NE leaves the whole test, not just this case, so one unknown code page hides the
    // cases after it.
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->IsLeadByte(c.byte));
    EXPECT_EQ(page->DecodeByte(c.byte), c.expected);
  }
}

// The loop checks every one of the 256 bytes; lead_count is the sum of the range lengths, e.g.
// 932: (0x9F-0x81+1)=31 plus (0xFC-0xE0+1)=29 gives 60, and 936, 949, 950 have one range
// 0x81..0xFE, 126 = 0x7E bytes.
TEST(LegacyCodePage, KnowsTheLeadBytesOfDoubleByteCodePages) {
  struct Case {
    int code_page;
    unsigned char first_lead;
    unsigned char last_lead;
    unsigned char lead_count;  // of all 256 bytes
  };
  const Case cases[] = {
      {932, 0x81, 0xFC, 0x9F - 0x81 + 1 + 0xFC - 0xE0 + 1},
      {1361, 0x84, 0xF9, 0xD3 - 0x84 + 1 + 0xDE - 0xD8 + 1 + 0xF9 - 0xE0 + 1},
      {936, 0x81, 0xFE, 0x7E},
      {949, 0x81, 0xFE, 0x7E},
      {950, 0x81, 0xFE, 0x7E},
      {1252, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code_page);
    const LegacyCodePage* page = LegacyCodePage::Get(c.code_page);
    ASSERT_NE(page, nullptr);
    int count = 0;
    int first = -1;
    int last = -1;
    for (int byte = 0; byte < 256; ++byte) {
      if (page->IsLeadByte(static_cast<unsigned char>(byte))) {
        ++count;
        last = byte;
        // Starting from -1, first takes only the first hit; last is overwritten on each hit and
        // ends at the highest lead byte.
        first = first < 0 ? byte : first;
      }
    }
    EXPECT_EQ(count, c.lead_count);
    // A page without lead bytes, such as 1252, leaves first and last at -1, so only the count is
    // compared and the table's 0, 0 goes unchecked.
    if (count > 0) {
      EXPECT_EQ(first, c.first_lead);
      EXPECT_EQ(last, c.last_lead);
    }
  }
}

// The lead is asserted first, so a wrong table row fails there instead of in DecodePair; the last
// row pairs a valid lead with a trail that forms no character and expects kReplacement.
TEST(LegacyCodePage, DecodesBytePairs) {
  struct Case {
    int code_page;
    unsigned char lead;
    unsigned char trail;
    char16_t expected;
  };
  const Case cases[] = {
      {932, 0x82, 0xA0, u'\u3042'},
      {932, 0x95, 0x5C, u'\u8868'},
      {932, 0x81, 0x40, u'\u3000'},
      {936, 0xB0, 0xA1, u'\u554A'},
      {949, 0xB0, 0xA1, u'\uAC00'},
      {950, 0xA4, 0x40, u'\u4E00'},
      {932, 0x82, 0x20, LegacyCodePage::kReplacement},  // no such pair
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code_page) + " " + std::to_string(c.lead) +
                 " " + std::to_string(c.trail));
    const LegacyCodePage* page = LegacyCodePage::Get(c.code_page);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsLeadByte(c.lead));
    EXPECT_EQ(page->DecodePair(c.lead, c.trail), c.expected);
  }
}

// Two calls for one number give the same pointer, and number() reports the page asked for; an
// unknown or negative number gives null instead of throwing.
TEST(LegacyCodePage, BuildsEachCodePageOnceAndRefusesUnknownOnes) {
  EXPECT_EQ(LegacyCodePage::Get(1250), LegacyCodePage::Get(1250));
  EXPECT_EQ(LegacyCodePage::Get(1250)->number(), 1250);
  EXPECT_EQ(LegacyCodePage::Get(4711), nullptr);
  EXPECT_EQ(LegacyCodePage::Get(-1), nullptr);
}

}  // namespace
}  // namespace brlform
