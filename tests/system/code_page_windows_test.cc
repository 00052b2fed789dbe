// The ANSI code page on Windows: the system's own, here a German system
// (Windows-1252), converted with the system's best fit.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "oracle/ansi_text.h"
#include "system/code_page.h"

namespace brlform {
namespace {

TEST(WindowsCodePage, TheSystemsAnsiCodePageIsUsed) {
  // Wine with a German locale, as the tests run, is a Windows-1252 system;
  // the expectations below are those of that code page.
  ASSERT_EQ(GetACP(), 1252u);
  const auto& table = AnsiDecodeTable();
  EXPECT_EQ(table[0x41], u'A');
  EXPECT_EQ(table[0x80], u'\u20ac');
  EXPECT_EQ(table[0x9F], u'\u0178');
  EXPECT_EQ(table[0xE4], u'\u00e4');
  // The five bytes 1252 leaves undefined stand for themselves, both ways.
  for (int byte : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
    EXPECT_EQ(table[byte], static_cast<char16_t>(byte)) << byte;
    EXPECT_EQ(static_cast<unsigned char>(AnsiByte(static_cast<char16_t>(byte))),
              byte);
  }
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(static_cast<unsigned char>(AnsiByte(table[byte])), byte) << byte;
  }
}

TEST(WindowsCodePage, MissingCharactersGetTheSystemsBestFitOneForOne) {
  struct Case {
    char16_t unit;
    char byte;
  };
  const Case cases[] = {
      {u'\u0151', 'o'},  // o with double acute
      {u'\u0100', 'A'},  // A with macron
      {u'\u0107', 'c'},  // c with acute
      {u'\u4e2d', '?'},  // no similar character
      {u'\u2033', '?'},  // best fit would give two bytes: none
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnsiByte(c.unit), c.byte) << static_cast<int>(c.unit);
  }
  std::string out;
  AppendAnsi(u"\u00c4\u0151\U0001F600\xD800x\u20ac", out);
  EXPECT_EQ(out, "\xC4o??x\x80");
}

// Long texts go through the copy of whole runs, sixteen units at a time;
// a block with a surrogate is taken unit by unit. Every unit must come out
// as AnsiByte says, and a pair as one "?", wherever it falls in a block.
TEST(WindowsCodePage, LongTextsAgreeWithTheByteOfEachCharacter) {
  const std::u16string pieces[] = {
      u"Gr\u00fc\u00dfe ", u"\u20ac\u0151\u4e2d", u"\U0001F600",
      u"\xDC00",           u"abcdefgh",           u"\u00a0\u00ff\u0080\u009f",
      u"\u03b1 \u2003"};
  for (size_t shift = 0; shift < 17; ++shift) {
    std::u16string text(shift, u'x');
    std::string expected(shift, 'x');
    for (int round = 0; round < 5; ++round) {
      for (const std::u16string& piece : pieces) {
        text += piece;
        if (piece == u"\U0001F600" || piece == u"\xDC00") {
          expected += '?';
        } else {
          for (char16_t unit : piece) {
            expected += AnsiByte(unit);
          }
        }
      }
    }
    std::string out;
    AppendAnsi(text, out);
    EXPECT_EQ(out, expected) << shift;
  }
  std::string out;
  AppendAnsi(u"\u00fc\u20ac\u0151", out);
  EXPECT_EQ(out, "\xFC\x80o");
}

}  // namespace
}  // namespace brlform
