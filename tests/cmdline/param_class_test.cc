// The tokenizer: arguments cut into file arguments and parameters.
#include "cmdline/param_class.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "system/process.h"
#include "test_util.h"

namespace brlform {
namespace {

using Strings = std::vector<std::u16string>;
using Rule = TParamClass::SwitchRule;

// The file list is read from index 1 up to and including DateienCount, the range this class uses.
Strings Files(const TParamClass& params) {
  Strings files;
  for (int i = 1; i <= params.DateienCount(); ++i) {
    files.push_back(params.Dateien[i]);
  }
  return files;
}

// Parameters use the same range, 1 to ParameterCount.
Strings Params(const TParamClass& params) {
  Strings found;
  for (int i = 1; i <= params.ParameterCount(); ++i) {
    found.push_back(params.Parameter[i]);
  }
  return found;
}

// One tokenizer case: the raw arguments and the file arguments and parameters expected from them,
// in order.
struct Case {
  const char* name;
  Strings arguments;
  Strings files;
  Strings parameters;
};

// Every case is built with "/" as the only switch character, and both lists are compared whole, so
// an extra or missing entry fails.
void CheckCases(const std::vector<Case>& cases, Rule rule,
                bool upper_case = true) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TParamClass params(c.arguments, TCharSet(u"/"), upper_case, rule);
    EXPECT_EQ(Files(params), c.files);
    EXPECT_EQ(Params(params), c.parameters);
  }
}

// Every "/" opens a parameter, as on systems whose paths use "\".
TEST(ParamClass, EverySwitchCharacterOpensAParameter) {
  // With upper-casing only the character after "/" becomes a capital: "/help" gives "/Help" and
  // "c:/texte" gives "c:" and "/Texte". A parameter runs to the next "/", a blank or its
  // argument's end, so text glued after a switch stays part of it.
  CheckCases(
      {
          {"separate switch",
           {u"a.txt", u"b.brl", u"/b:30"},
           {u"a.txt", u"b.brl"},
           {u"/B:30"}},
          {"glued to a file", {u"a.txt/B:30"}, {u"a.txt"}, {u"/B:30"}},
          {"two glued switches", {u"/B:30/S:20"}, {}, {u"/B:30", u"/S:20"}},
          {"text after a switch stays in it",
           {u"/B:30a.txt"},
           {},
           {u"/B:30a.txt"}},
          {"drive path", {u"c:/texte/a.txt"}, {u"c:"}, {u"/Texte", u"/A.txt"}},
          {"slash alone", {u"/"}, {}, {u"/"}},
          {"double slash", {u"//x"}, {}, {u"/", u"/X"}},
          {"letter beyond ASCII", {u"/\u00e4"}, {}, {u"/\u00c4"}},
          {"only the second character", {u"/help"}, {}, {u"/Help"}},
          {"blank arguments add nothing",
           {u"  ", u"a", u"\t", u"b", u" "},
           {u"a", u"b"},
           {}},
          {"blank inside an argument",
           {u"a.txt /b:30"},
           {u"a.txt"},
           {u"/B:30"}},
          {"bar inside a list element stays", {u"a|b"}, {u"a|b"}, {}},
      },
      Rule::kEveryCharacter);
}

// With upper_case false the switch letter keeps its case.
TEST(ParamClass, WithoutUpperCasingSwitchesKeepTheirCase) {
  CheckCases({{"lower case", {u"/b:30", u"x"}, {u"x"}, {u"/b:30"}}},
             Rule::kEveryCharacter, false);
}

// "/" separates directories: it opens a parameter only where a switch stands.
TEST(ParamClass, PathAwareRuleKeepsPathsWhole) {
  // Under this rule a "/" at the start of an argument opens a parameter unless "//" follows.
  // Inside an argument it opens one only before a switch with a colon or before "?": "texte/b30"
  // and "texte/c/a.txt" stay whole.
  CheckCases(
      {
          {"absolute path",
           {u"/home/anna/text.txt"},
           {u"/home/anna/text.txt"},
           {}},
          {"relative path",
           {u"texte/a.txt", u"../b.brl"},
           {u"texte/a.txt", u"../b.brl"},
           {}},
          {"path with glued switch",
           {u"/tmp/x/out.brl/B:30"},
           {u"/tmp/x/out.brl"},
           {u"/B:30"}},
          {"glued to a file", {u"a.txt/B:30"}, {u"a.txt"}, {u"/B:30"}},
          {"glued lower-case", {u"b.brl/s:20"}, {u"b.brl"}, {u"/S:20"}},
          {"glued help", {u"a.txt/?"}, {u"a.txt"}, {u"/?"}},
          {"glued code", {u"out.pef/c:us"}, {u"out.pef"}, {u"/C:us"}},
          {"folder named like the code switch only without colon",
           {u"texte/c/a.txt"},
           {u"texte/c/a.txt"},
           {}},
          {"two switches", {u"/B:30/S:20"}, {}, {u"/B:30", u"/S:20"}},
          {"switches at the start",
           {u"/b:30", u"/?", u"/h", u"/x", u"/help", u"/B30", u"/"},
           {},
           {u"/B:30", u"/?", u"/H", u"/X", u"/Help", u"/B30", u"/"}},
          {"drive-like path", {u"c:/texte/a.txt"}, {u"c:/texte/a.txt"}, {}},
          {"double slash is a path", {u"//x"}, {u"//x"}, {}},
          {"slash then letter without colon",
           {u"texte/b30"},
           {u"texte/b30"},
           {}},
          {"blank before the switch", {u" /b:30"}, {}, {u"/B:30"}},
          {"blank inside an argument",
           {u"a.txt /b:30"},
           {u"a.txt"},
           {u"/B:30"}},
          {"letter beyond ASCII", {u"/\u00e4"}, {}, {u"/\u00c4"}},
      },
      Rule::kPathAware);
}

// The value of /T: is a table list, perhaps a path with "/" in it: it runs
// to the end of its argument or to the next switch, under both rules.
TEST(ParamClass, TableValueRunsToTheNextSwitch) {
  // Each table case is run under both rules, so a "/" inside a table path never opens a parameter.
  // The value ends only at a glued switch, a "/?" or the argument's end.
  const std::vector<Case> cases = {
      {"grade", {u"/t:2"}, {}, {u"/T:2"}},
      {"table list",
       {u"/T:de-g1.ctb,extra.cti"},
       {},
       {u"/T:de-g1.ctb,extra.cti"}},
      {"absolute path",
       {u"/T:/usr/share/liblouis/tables/de-g2.ctb"},
       {},
       {u"/T:/usr/share/liblouis/tables/de-g2.ctb"}},
      {"path, then a glued switch",
       {u"/T:/tab/de-g2.ctb/b:30"},
       {},
       {u"/T:/tab/de-g2.ctb", u"/B:30"}},
      {"glued after a switch",
       {u"/B:30/T:/tab/x.ctb/S:20"},
       {},
       {u"/B:30", u"/T:/tab/x.ctb", u"/S:20"}},
      {"path with a help switch in it ends there",
       {u"/T:/tab/?"},
       {},
       {u"/T:/tab", u"/?"}},
      {"value ends with its argument",
       {u"/T:/tab/a", u"b.txt"},
       {u"b.txt"},
       {u"/T:/tab/a"}},
      {"empty value", {u"/T:"}, {}, {u"/T:"}},
  };
  {
    // The trace names the rule, since the same cases run twice.
    SCOPED_TRACE("every character");
    CheckCases(cases, Rule::kEveryCharacter);
  }
  {
    SCOPED_TRACE("path aware");
    CheckCases(cases, Rule::kPathAware);
  }
  // Without its colon /T is no table switch: a path's /texte is no value.
  CheckCases(
      {{"glued to a file", {u"a.txt/t:2"}, {u"a.txt"}, {u"/T:2"}},
       {"path with /texte", {u"c:/texte/a.txt"}, {u"c:/texte/a.txt"}, {}},
       {"/Texte at the start", {u"/Texte"}, {}, {u"/Texte"}}},
      Rule::kPathAware);
  // The every-character rule still splits at each "/", because "/texte" has no colon.
  CheckCases(
      {{"drive path", {u"c:/texte/a.txt"}, {u"c:"}, {u"/Texte", u"/A.txt"}}},
      Rule::kEveryCharacter);
}

// Index 0 and any index past the count give empty text rather than failing, through both the
// indexer and GetDateien.
TEST(ParamClass, IndexesOutsideTheListsGiveEmptyText) {
  TParamClass params({u"a.txt", u"b.brl"}, TCharSet(u"/"), true);
  EXPECT_EQ(params.DateienCount(), 2);
  EXPECT_EQ(params.ParameterCount(), 0);
  EXPECT_EQ(params.Dateien[0], u"");
  EXPECT_EQ(params.Dateien[2], u"b.brl");
  EXPECT_EQ(params.GetDateien(3), u"");
  EXPECT_EQ(params.Parameter[1], u"");
}

TEST(ParamClass, CharSetHoldsOnlyCodesBelow256) {
  // The last character, 0x100, is at or above 256, so it is not added to the set.
  TCharSet set(u"/\u00ff\u0100");
  EXPECT_TRUE(set.Contains(u'/'));
  EXPECT_TRUE(set.Contains(u'\u00ff'));
  EXPECT_FALSE(set.Contains(u'\u0100'));
  EXPECT_FALSE(set.Contains(u'\u012f'));  // 0x12F would alias 0x2F
}

// SplitParams cuts at "|", drops empty fields and keeps blanks inside a field. A non-empty
// argument to CommandLineText comes back unchanged.
TEST(ParamClass, SplitParamsDropsEmptyFields) {
  EXPECT_EQ(SplitParams(u"|a||b|"), (Strings{u"a", u"b"}));
  EXPECT_EQ(SplitParams(u" a | b"), (Strings{u" a ", u" b"}));
  EXPECT_EQ(CommandLineText(u"x|y"), u"x|y");
}

// The process arguments: trimmed, blank ones left out, "|" cuts.
TEST(ParamClass, ProcessArgumentsAreJoinedAndSplit) {
  if (testing::OnWindows()) {
    GTEST_SKIP() << "Windows takes the arguments from the process's command "
                    "line, not from argv: WindowsProcess and RunSequence "
                    "test them there";
  }
  // " a.txt " is trimmed, "" and "  " are left out, and "b|c" splits into two files. The switch is
  // joined as typed and upper-cased only by the tokenizer.
  const char* argv[] = {"brlform", " a.txt ", "", "  ", "b|c", "/b:30"};
  // The count includes argv[0], the program name, which never appears in the joined text.
  InitProcess(6, argv);
  EXPECT_EQ(CommandLineText(u""), u"a.txt|b|c|/b:30");
  // An empty argument list makes the tokenizer read the arguments recorded by InitProcess.
  TParamClass params({}, TCharSet(u"/"), true);
  EXPECT_EQ(Files(params), (Strings{u"a.txt", u"b", u"c"}));
  EXPECT_EQ(Params(params), (Strings{u"/B:30"}));

  // With only the program name, both lists are empty.
  const char* none[] = {"brlform"};
  InitProcess(1, none);
  TParamClass empty({}, TCharSet(u"/"), true);
  EXPECT_EQ(empty.DateienCount(), 0);
  EXPECT_EQ(empty.ParameterCount(), 0);
}

}  // namespace
}  // namespace brlform
