// The code tables held to liblouis's display tables (package liblouis-data),
// which name the same 64 cells of each code.
#include "layout/braille_codes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "test_util.h"

namespace brlform {
namespace {

constexpr const char* kTables = "/usr/share/liblouis/tables/";

// The cell of each character that a .dis file names: lines "display C
// DOTS", the first line for a cell counting; \s is the blank, \\ the
// backslash; lines whose dots are no 6-dot cell are passed by.
std::map<char, int> ReadDisplayTable(const std::string& path) {
  std::map<char, int> cells;
  std::map<int, char> taken;
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream fields(line);
    std::string opcode, character, dots;
    if (!(fields >> opcode >> character >> dots) || opcode != "display") {
      continue;
    }
    const char c = character == "\\s"      ? ' '
                   : character == "\\\\"   ? '\\'
                   : character.size() == 1 ? character[0]
                                           : '\0';
    int cell = 0;
    bool valid = c != '\0';
    for (char d : dots) {
      if (d == '0' && dots.size() == 1) {
        break;
      }
      valid = valid && d >= '1' && d <= '6';
      cell |= valid ? 1 << (d - '1') : 0;
    }
    if (valid && taken.emplace(cell, c).second) {
      cells.emplace(c, cell);
    }
  }
  return cells;
}

TEST(BrailleCodes, CellsAreThoseOfLiblouisDisplayTables) {
  struct Case {
    const char* table;
    BrailleCode code;
  };
  const Case cases[] = {
      {"de-eurobrl6.dis", BrailleCode::kGerman},
      {"en-us-brf.dis", BrailleCode::kNorthAmerican},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    const std::string path = std::string(kTables) + c.table;
    if (!testing::FileExists(path)) {
      if (testing::CiRun()) {
        FAIL() << path << " is missing (package liblouis-data)";
      }
      GTEST_SKIP() << path << " is missing (package liblouis-data)";
    }
    const std::map<char, int> cells = ReadDisplayTable(path);
    ASSERT_EQ(cells.size(), 64u);
    for (const auto& [character, cell] : cells) {
      SCOPED_TRACE(std::string("character ") + character);
      EXPECT_EQ(CellOf(c.code, static_cast<char16_t>(character)), cell);
      EXPECT_EQ(CharOfCell(c.code, static_cast<BrailleCell>(cell)), character);
    }
  }
}

TEST(BrailleCodes, LettersOfEitherCaseShareACell) {
  for (BrailleCode code : {BrailleCode::kGerman, BrailleCode::kNorthAmerican}) {
    for (char16_t c = u'a'; c <= u'z'; ++c) {
      SCOPED_TRACE(static_cast<char>(c));
      EXPECT_NE(CellOf(code, c), kNoCell);
      EXPECT_EQ(CellOf(code, c), CellOf(code, c - u'a' + u'A'));
    }
  }
  // The letters' own form in each code.
  EXPECT_EQ(CharOfCell(BrailleCode::kGerman, 1), 'a');
  EXPECT_EQ(CharOfCell(BrailleCode::kNorthAmerican, 1), 'A');
}

TEST(BrailleCodes, CharactersOutsideTheCodeHaveNoCell) {
  struct Case {
    BrailleCode code;
    char16_t c;
  };
  const Case cases[] = {
      {BrailleCode::kGerman, u'\u00e4'},
      {BrailleCode::kGerman, u'@'},
      {BrailleCode::kGerman, u'['},
      {BrailleCode::kGerman, u'\f'},
      {BrailleCode::kGerman, u'\t'},
      {BrailleCode::kNorthAmerican, u'{'},
      {BrailleCode::kNorthAmerican, u'~'},
      {BrailleCode::kNorthAmerican, u'`'},
      {BrailleCode::kNorthAmerican, u'\u00df'},
      {BrailleCode::kNorthAmerican, u'\u2800'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.c));
    EXPECT_EQ(CellOf(c.code, c.c), kNoCell);
  }
  // Digits differ: 1 is dots 1 6 in Eurobraille, dot 2 in Braille ASCII.
  EXPECT_EQ(CellOf(BrailleCode::kGerman, u'1'), 0b100001);
  EXPECT_EQ(CellOf(BrailleCode::kNorthAmerican, u'1'), 0b000010);
}

}  // namespace
}  // namespace brlform
