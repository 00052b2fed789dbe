// The help screen: its texts, and paging them to the window's height.
#include "cmdline/help_screen.h"

#include <string>

#include "console/console.h"
#include "console/message_text.h"
#include "console/printable_text.h"
#include "layout/layout_settings.h"
#include "system/process.h"
#include "system/sound.h"

namespace brlform {
namespace {

// Fills "%s" and "%d" in order from `args`; both take the text as it is.
std::u16string Format(std::u16string_view pattern,
                      std::initializer_list<std::u16string_view> args) {
  // Each "%s" or "%d" takes the next argument; once the arguments run out, the placeholder is
  // copied as written. For example, "%sn =" with {"/B:"} gives "/B:n =".
  std::u16string out;
  auto next = args.begin();
  for (size_t i = 0; i < pattern.size(); ++i) {
    // A "%" that is last in the pattern, or not followed by s or d, is copied as an ordinary
    // character.
    if (pattern[i] == u'%' && i + 1 < pattern.size() &&
        (pattern[i + 1] == u's' || pattern[i + 1] == u'd') &&
        next != args.end()) {
      out += *next++;
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

int LineCount(std::u16string_view text) {
  // Text without CR LF, the empty text included, is one line; each CR LF adds one, so "a\r\nb"
  // counts 2.
  int lines = 1;
  for (size_t pos = text.find(u"\r\n"); pos != std::u16string_view::npos;
       pos = text.find(u"\r\n", pos + 2)) {
    ++lines;
  }
  return lines;
}

const std::u16string_view kIndent = u"               ";  // to column 16

}  // namespace

// The counter grows before the test, so the pause comes before the text that would reach the
// limit, not after it.
void HelpPager::PagedWriteLn(std::u16string_view text) {
  int lines = LineCount(text);
  counter_ += lines;
  // With 25 rows the limit is 23. When a window has 6 rows or fewer, the starting count of 4
  // already reaches the limit, so every text is preceded by a pause.
  if (!no_window_ && counter_ >= window_rows_ - 2) {
    io_.Write(u"Taste drücken zum Fortsetzen...");
    io_.ReadKey();
    io_.Write(u"\r\n");
    // After the pause the new screen holds only this text, so the count restarts at its lines
    // rather than at zero.
    counter_ = lines;
  }
  io_.Write(std::u16string(text) + u"\r\n");
}

std::vector<std::u16string> HelpTexts(std::u16string_view program_name) {
  const std::u16string name(program_name);
  // Continuation lines start under the description, which begins after the 15 characters of
  // "Outdatei    =  ".
  const std::u16string line_break = u"\r\n" + std::u16string(kIndent);
  // Entries joined with line_break hold CR LF, and PagedWriteLn counts each of those as a line of
  // its own.
  return {
      u"Dieses Programm formatiert einen fortlaufenden Text mit "
      u"Braille-Seitennummern,",
      u"Seitenumbrüche und rückt Folgezeilen ein.",
      u"",
      Format(u"Syntax: %s <Indatei> <Outdatei> [%sn] [%sn] [%sn] [%sn] [%s|%s]",
             {name, u"/B:", u"/S:", u"/F:", u"/N:", u"/?", u"/H"}),
      u"",
      u"Indatei     =  Zu formatierende RTF- oder TXT-Datei.",
      u"Outdatei    =  Zu erstellende Ausgabedatei nach Formatierung." +
          line_break + u"Die Datei wird im TXT-Format gespeichert.",
      Format(
          u"%sn        =  Zeichen pro Zeile (Standard: %d, Min: %d, Max: %d).",
          {u"/B:", Decimal(kDefaultCharsPerLine), Decimal(kMinCharsPerLine),
           Decimal(kMaxCharsPerLine)}),
      Format(
          u"%sn        =  Zeilen pro Seite (Standard: %d, Min: %d, Max: %d).",
          {u"/S:", Decimal(kDefaultLinesPerPage), Decimal(kMinLinesPerPage),
           Decimal(kMaxLinesPerPage)}),
      Format(u"%sn        =  Folgezeilen zu langer Zeilen einrücken (Standard: "
             u"%d, Min: %d," +
                 line_break + u"Max: %d).",
             {u"/F:", Decimal(kDefaultIndent), Decimal(kMinIndent),
              Decimal(kMaxIndent)}),
      Format(u"%sn        =  Startwert der Braille-Nummerierung (Standard: %d, "
             u"Min: %d=Aus," +
                 line_break + u"Max: %d).",
             {u"/N:", Decimal(kDefaultStartNumber), Decimal(kMinStartNumber),
              Decimal(kMaxStartNumber)}),
      Format(u"%sn        =  Übertragung (0=Basis-, 1=Voll-, 2=Kurzschrift, "
             u"sonst Tafel).",
             {u"/T:"}),
      u"/C:de|us    =  Braillecode für .pef- und .brf-Ausgabe (Standard: de," +
          line_break +
          u"de = Euro-Braille, us = nordamerikanisches Braille-ASCII).",
      Format(u"%s oder %s  =  Zeigt diese Hilfe.", {u"/?", u"/H"}),
      u"",
      Format(u"Beispiel1: %s %s %s %s %s",
             {name, u"a:\\Text.txt", u"c:\\Datei.brl", u"/B:30", u"/S:20"}),
      Format(u"Beispiel2: %s %s %s %s %s %s",
             {name, u"Textdatei.rtf", u"c:\\Ordner\\Datei.brl", u"/F:5",
              u"/N:0", u"/S:23"}),
      u"",
  };
}

// The pager is built before the beep, so the beep sounds before the first help line is written.
void ShowHelp(bool with_beep) {
  HelpPager pager(SystemConsoleIo(), ConsoleState().NoConsoleWindow,
                  ConsoleState().WindowRows);
  if (with_beep) {
    ErrorBeep();
  }
  for (const std::u16string& text :
       HelpTexts(PrintableName(ProgramFileName()))) {
    pager.PagedWriteLn(text);
  }
}

}  // namespace brlform
