// Paging the help screen, with scripted keys and captured text.
#include "cmdline/help_screen.h"

#include <gtest/gtest.h>

#include "fake_console_io.h"

namespace brlform {
namespace {

const std::u16string kPause = u"Taste drücken zum Fortsetzen...\r\n";

// The help texts written through a pager; answers the written text.
std::u16string PageHelp(bool no_window, int rows, int keys) {
  FakeConsoleIo io(std::u16string(keys, u' '));
  HelpPager pager(io, no_window, rows);
  for (const std::u16string& text : HelpTexts(u"brlform")) {
    pager.PagedWriteLn(text);
  }
  EXPECT_EQ(io.keys_read, keys);
  return io.written;
}

int Count(std::u16string_view text, std::u16string_view part) {
  int found = 0;
  for (size_t pos = text.find(part); pos != std::u16string_view::npos;
       pos = text.find(part, pos + 1)) {
    ++found;
  }
  return found;
}

TEST(HelpScreen, PausesByWindowHeight) {
  struct Case {
    const char* name;
    bool no_window;
    int rows;
    int pauses;
    std::u16string after_pause;  // what follows the first pause
  };
  const Case cases[] = {
      {"29 rows: none", false, 29, 0, u""},
      {"28 rows: before the last line", false, 28, 1, u"\r\n"},
      {"27 rows: before Beispiel2", false, 27, 1, u"Beispiel2: brlform "},
      {"26 rows: before Beispiel1", false, 26, 1, u"Beispiel1: brlform "},
      {"3 rows: before every text", false, 3, 18, u"Dieses Programm "},
      {"2 rows: threshold 0", false, 2, 18, u"Dieses Programm "},
      {"no window never pauses", true, 3, 0, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::u16string written = PageHelp(c.no_window, c.rows, c.pauses);
    EXPECT_EQ(Count(written, kPause), c.pauses);
    if (c.pauses > 0) {
      size_t first = written.find(kPause) + kPause.size();
      EXPECT_EQ(written.substr(first, c.after_pause.size()), c.after_pause);
    }
    // The pauses aside, the help is the same.
    std::u16string plain = written;
    for (size_t pos; (pos = plain.find(kPause)) != std::u16string::npos;) {
      plain.erase(pos, kPause.size());
    }
    EXPECT_EQ(Count(plain, u"\r\n"), 22);
  }
}

// A pause sets the counter back to the lines of the text that follows:
// two-line texts count twice.
TEST(HelpScreen, CounterRestartsWithTheTextAfterAPause) {
  FakeConsoleIo io(std::u16string(10, u' '));
  HelpPager pager(io, false, 10);      // threshold 8, counter starts at 4
  pager.PagedWriteLn(u"a");            // 5
  pager.PagedWriteLn(u"b\r\nc");       // 7
  pager.PagedWriteLn(u"d\r\ne");       // 9: pause, then 2
  pager.PagedWriteLn(u"f\r\ng\r\nh");  // 5
  pager.PagedWriteLn(u"");             // 6
  pager.PagedWriteLn(u"i\r\n");        // 8: pause, then 2
  EXPECT_EQ(io.written, u"a\r\nb\r\nc\r\n" + kPause +
                            u"d\r\ne\r\nf\r\ng\r\nh\r\n\r\n" + kPause +
                            u"i\r\n\r\n");
}

TEST(HelpScreen, TextsCarryTheProgramName) {
  std::vector<std::u16string> texts = HelpTexts(u"brl2");
  ASSERT_EQ(texts.size(), 18u);
  EXPECT_EQ(texts[3],
            u"Syntax: brl2 <Indatei> <Outdatei> [/B:n] [/S:n] [/F:n] [/N:n] "
            u"[/?|/H]");
  // The code switch comes after the translation switch, before the help.
  EXPECT_EQ(texts[12],
            u"/C:de|us    =  Braillecode für .pef- und .brf-Ausgabe (Standard: "
            u"de,\r\n               de = Euro-Braille, us = nordamerikanisches "
            u"Braille-ASCII).");
  EXPECT_EQ(texts[15],
            u"Beispiel1: brl2 a:\\Text.txt c:\\Datei.brl /B:30 /S:20");
}

// The switch of the translation stands after the value switches, in their
// form, and keeps to one screen line of 80 columns.
TEST(HelpScreen, TranslationSwitchLine) {
  std::vector<std::u16string> texts = HelpTexts(u"brlform");
  ASSERT_EQ(texts.size(), 18u);
  EXPECT_EQ(texts[10].substr(0, 4), u"/N:n");
  EXPECT_EQ(texts[11],
            u"/T:n        =  Übertragung (0=Basis-, 1=Voll-, 2=Kurzschrift, "
            u"sonst Tafel).");
  EXPECT_LT(texts[11].size(), 80u);
  EXPECT_EQ(texts[13], u"/? oder /H  =  Zeigt diese Hilfe.");
}

}  // namespace
}  // namespace brlform
