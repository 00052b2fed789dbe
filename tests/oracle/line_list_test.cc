// The line list: cutting text into lines, editing, loading and saving.
#include "oracle/line_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "oracle/text_decoding.h"
#include "system/file_services.h"
#include "test_util.h"

namespace brlform {
namespace {

using testing::U16;
using testing::U8;

// Lines as UTF-8 strings, so that a failing EXPECT_EQ prints them readably.
std::vector<std::string> Lines(const TLineList& list) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < list.Count(); ++i) {
    lines.push_back(U8(list.Line(i)));
  }
  return lines;
}

TEST(LineList, SetTextCutsAtEveryKindOfLineEnd) {
  // The case with a NUL is built with an explicit length of 6, so the units after the NUL stay in
  // the text.
  struct Case {
    std::u16string text;
    std::vector<std::string> lines;
  } cases[] = {
      {u"", {}},
      {u"a", {"a"}},
      {u"a\r\nb", {"a", "b"}},
      {u"a\rb\nc", {"a", "b", "c"}},
      {u"a\n\rb", {"a", "", "b"}},  // LF CR ends two lines
      {u"a\r\n", {"a"}},            // a final line end adds no line
      {u"a\r\n\r\n", {"a", ""}},
      {u"\r\n", {""}},
      {std::u16string(u"a\0b\r\nc", 6), {"a"}},  // the first NUL ends the text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.text));
    TLineList list;
    // A line present before SetText shows that SetText empties the list first.
    list.Add(u"old");
    list.SetText(c.text);
    EXPECT_EQ(Lines(list), c.lines);
  }
}

TEST(LineList, TextEndsEveryLineWithCrLf) {
  TLineList list;
  EXPECT_EQ(list.Text(), u"");
  list.SetText(u"a\nb\n\nc");
  EXPECT_EQ(list.Text(), u"a\r\nb\r\n\r\nc\r\n");
}

TEST(LineList, EditsKeepOtherLinesIntact) {
  TLineList list;
  list.Add(u"  eins  ");
  list.Add(u"zwei");
  // A part of the line itself, as trimming hands it back.
  list.Replace(0, list.Line(0).substr(2, 4));
  list.Replace(1, u"drei");
  list.Add(list.Line(0));  // a view of the list's own text
  // The last line "eins" was just appended, so it already ends the buffer and "!" extends it in
  // place.
  list.AppendToLast(u"!");
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"eins", "drei", "eins!"}));
  list.Replace(0, u"");
  // The last line still ends the buffer, and the appended view lies in that same buffer, so Append
  // must copy it by offset.
  list.AppendToLast(list.Line(1));
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"", "drei", "eins!drei"}));
}

TEST(LineList, LoadDecodesByByteOrderMark) {
  // The ANSI case expects 0x80 as € and 0x81 kept as U+0081; an odd last UTF-16 byte is dropped,
  // and a surrogate pair must come out as one four-byte UTF-8 character.
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"ANSI",
       "Gr\xFC\xDF"
       "e\r\n\x80 \x81",
       {"Grüße", "€ \xC2\x81"}},
      {"UTF-8",
       "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F"
       "e\nx",
       {"Grüße", "x"}},
      {"UTF-16 LE",
       std::string("\xFF\xFE"
                   "a\0\n\0\xFC\0",
                   8),
       {"a", "ü"}},
      {"UTF-16 BE", std::string("\xFE\xFF\0a\0\n\0\xFC", 8), {"a", "ü"}},
      {"UTF-16 odd last byte",
       std::string("\xFF\xFE"
                   "a\0b",
                   5),
       {"a"}},
      {"UTF-16 surrogate pair",
       std::string("\xFF\xFE=\xD8\0\xDE", 6),
       {"\xF0\x9F\x98\x80"}},
      {"mark only", "\xEF\xBB\xBF", {}},
  };
  testing::ScopedTempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::WriteFile(dir.File("in.txt"), c.bytes);
    TLineList list;
    list.LoadFromFile(U16(dir.File("in.txt")));
    EXPECT_EQ(Lines(list), c.lines);
  }
}

TEST(LineList, LoadFailsOnUndecodableText) {
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"UTF-8 stray continuation byte",
       "\xEF\xBB\xBF"
       "a\x80"},
      {"UTF-8 overlong", "\xEF\xBB\xBF\xC0\xAF"},
      {"UTF-8 surrogate", "\xEF\xBB\xBF\xED\xA0\x80"},
      {"UTF-8 truncated",
       "\xEF\xBB\xBF"
       "a\xC3"},
      {"UTF-8 beyond U+10FFFF", "\xEF\xBB\xBF\xF4\x90\x80\x80"},
      {"UTF-16 mark and one byte",
       "\xFF\xFE"
       "a"},
  };
  testing::ScopedTempDir dir;
  // Each case starts with a byte-order mark, so the decoding it chooses, not the ANSI one, must
  // refuse the bytes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::WriteFile(dir.File("in.txt"), c.bytes);
    TLineList list;
    EXPECT_THROW(list.LoadFromFile(U16(dir.File("in.txt"))), ELoadError);
  }
  TLineList list;
  // A missing file and a directory both give EFileError, not ELoadError.
  EXPECT_THROW(list.LoadFromFile(U16(dir.File("missing.txt"))), EFileError);
  EXPECT_THROW(list.LoadFromFile(U16(dir.path())), EFileError);
}

TEST(LineList, SaveWritesAnsiWithCrLf) {
  testing::ScopedTempDir dir;
  TLineList list;
  list.Add(u"Grüße €");
  list.Add(u"\u0151\u0100\u2153\u0081");  // o with double acute, A macron, 1/3
  // The pair and the lone surrogate each become one '?', while the line above shows letters with
  // marks falling back to their base letter and 1/3 to '?'.
  list.Add(u"\U0001F600\xD800");
  std::string path = dir.File("out.txt");
  list.SaveToFile(U16(path));
  EXPECT_EQ(testing::ReadFile(path),
            "Gr\xFC\xDF"
            "e \x80\r\noA?\x81\r\n??\r\n");
  // Saving again replaces the file; only the final CR LF is left out.
  list.SaveToFile(U16(path), /*line_end_after_last=*/false);
  EXPECT_EQ(testing::ReadFile(path),
            "Gr\xFC\xDF"
            "e \x80\r\noA?\x81\r\n??");
}

}  // namespace
}  // namespace brlform
