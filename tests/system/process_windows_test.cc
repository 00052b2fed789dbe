// The Windows command line cut into arguments, and the program's own name.
#include "system/process_windows.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "system/process.h"

namespace brlform {
namespace {

TEST(WindowsProcess, CommandLineIsCutAtBlanksAndGroupedByQuotes) {
  struct Case {
    std::u16string line;
    std::vector<std::u16string> arguments;
  };
  const Case cases[] = {
      {u"brlform.exe a.txt b.brl /B:30",
       {u"brlform.exe", u"a.txt", u"b.brl", u"/B:30"}},
      {u"  prog \t a \r\n b  ", {u"prog", u"a", u"b"}},
      // Quotes group and go, wherever they stand.
      {u"\"C:\\Program Files\\brlform.exe\" \"Mein Text.txt\" x",
       {u"C:\\Program Files\\brlform.exe", u"Mein Text.txt", u"x"}},
      {u"p a\"b c\"d", {u"p", u"ab cd"}},
      // A backslash before a quote is no escape: the folder keeps its
      // backslash and the quote still closes.
      {u"p \"C:\\Texte\\\" out.brl", {u"p", u"C:\\Texte\\", u"out.brl"}},
      {u"p a\\\"b c\"", {u"p", u"a\\b c"}},
      // An empty pair of quotes is an empty argument; an open quote runs to
      // the end.
      {u"p \"\" x", {u"p", u"", u"x"}},
      {u"p \"a b", {u"p", u"a b"}},
      {u"p \u00e4\u00f6\u00fc.txt /\u00e4",
       {u"p", u"\u00e4\u00f6\u00fc.txt", u"/\u00e4"}},
      {u"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitCommandLine(c.line), c.arguments)
        << std::string(c.line.begin(), c.line.end());
  }
}

TEST(WindowsProcess, OwnNameIsTheModuleFileWithoutItsFolder) {
  EXPECT_EQ(ProgramFileName(), u"brlform_tests.exe");
}

TEST(WindowsProcess, CriticalErrorDialogsAreOffAfterInitAndForTheRun) {
  InitProcess(0, nullptr);
  EXPECT_NE(GetErrorMode() & SEM_FAILCRITICALERRORS, 0u);
}

}  // namespace
}  // namespace brlform
