// Whole runs with /T:: the settings line, the pages of the Braille, the
// refusals before anything is touched, the closing note, and brltext /T:.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "layout/braille_codes.h"
#include "layout/pef_schema.h"
#include "oracle/line_list.h"
#include "oracle/package_builder.h"
#include "oracle/reference_layout.h"
#include "test_util.h"
#include "translation/louis_cli.h"
#include "translation/translation_table.h"
#include "translation/translator.h"

namespace brlform {
namespace {

using testing::RunBrlform;
using testing::RunResult;
using testing::ScopedTempDir;
using testing::SplitCrLf;
using testing::U16;
using testing::U8;

// Mixes umlauts and ß, dates, a time, typographic quotes, "z. B.", a long compound, tabs with
// leading and trailing blanks, a run of empty lines and an all-caps sentence, all with CR LF ends;
// runs write it after a UTF-8 byte order mark.
const char kText[] =
    "Größe: 12 Äpfel (süß).\r\n"
    "\r\n"
    "Die Straße ist vom 24.12.2025 bis 6.1.2026 gesperrt, sagte Frau Müller "
    "am Telefon; „wir werden das Bundesverfassungsgericht anrufen“, z. B. "
    "morgen um 7:30 Uhr.\r\n"
    "\t  Eingerückt\tmit Tab.  \r\n"
    "\r\n\r\n\r\n"
    "ÜBUNG MACHT DEN MEISTER! Und immer wieder Geschichten erzählen.\r\n";

// The lines after the settings summary's start value.
std::vector<std::string> LinesAfter(const std::string& output,
                                    const std::string& first) {
  // Returns the lines from the first one starting with `first`, that line included, so index 0 is
  // the match itself; with no match it records a failure and returns an empty list, which stops
  // the callers' size assertions.
  std::vector<std::string> lines = SplitCrLf(output);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].starts_with(first)) {
      return std::vector<std::string>(lines.begin() + i, lines.end());
    }
  }
  ADD_FAILURE() << "no line " << first << " in\n" << output;
  return {};
}

// The pages of the translated text are the reference layout of the
// translated paragraphs.
TEST(TranslationRun, PagesAreTheLayoutOfTheTranslatedParagraphs) {
  BRLFORM_REQUIRE_LOUIS();
  // Switches are given in either case and as a grade ("/T:2" becomes de-g2.ctb, shown as
  // "Kurzschrift (de-g2.ctb)") or as a table name, which the summary shows by name alone.
  struct Case {
    std::vector<std::string> switches;
    const char* tables;
    const char* summary;
  } cases[] = {
      {{"/T:2", "/B:30", "/S:8"}, "de-g2.ctb", "Kurzschrift (de-g2.ctb)"},
      {{"/t:0", "/N:7"}, "de-g0.utb", "Basisschrift (de-g0.utb)"},
      {{"/T:1", "/B:15", "/F:0", "/S:5"},
       "de-g1.ctb",
       "Vollschrift (de-g1.ctb)"},
      {{"/T:de-g2-detailed.ctb", "/B:20"},
       "de-g2-detailed.ctb",
       "de-g2-detailed.ctb"},
  };
  TLineList paragraphs;
  // The paragraphs come from the reference splitter on the text without its byte order mark, so
  // the mark in the run's input must not change the paragraphing.
  ASSERT_TRUE(testing::ReferenceParagraphs(U16(kText), paragraphs));
  std::vector<std::string> lines;
  for (size_t i = 0; i < paragraphs.Count(); ++i) {
    lines.push_back(U8(paragraphs.Line(i)));
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tables);
    ScopedTempDir dir;
    dir.WriteFile("in.txt", "\xEF\xBB\xBF" + std::string(kText));
    std::vector<std::string> args = {"in.txt", "out.brl"};
    args.insert(args.end(), c.switches.begin(), c.switches.end());
    const RunResult run = RunBrlform(args, dir.path());
    EXPECT_EQ(run.exit_status, 0);
    const std::vector<std::string> tail =
        LinesAfter(run.output, "Startwert der Braille-Nummerierung: ");
    // tail[0] is the start value line and tail[1] the translation summary; tail[6] and tail[8] are
    // not compared, the last being the empty element after the final CR LF.
    ASSERT_GE(tail.size(), 9u);
    EXPECT_EQ(tail[1], std::string("Übertragung: ") + c.summary);
    EXPECT_EQ(tail[2], "");
    EXPECT_EQ(tail[3], "Lade \"in.txt\"...OK.");
    EXPECT_EQ(tail[4], "Formatiere \"in.txt\"...OK.");
    EXPECT_EQ(tail[5], "Erstelle \"out.brl\"...OK.");
    EXPECT_EQ(tail[7], "Die Outdatei \"out.brl\" wurde erfolgreich erstellt!");
    EXPECT_EQ(tail.size(), 9u);  // no closing note: every character had a rule

    // The same paragraphs are translated with the same tables, one Braille line per paragraph, as
    // the size assertion checks.
    const std::vector<std::string> braille =
        testing::LouTranslate(c.tables, lines);
    ASSERT_EQ(braille.size(), lines.size());
    TLineList translated;
    for (const std::string& line : braille) {
      translated.Add(U16(line));
    }
    LayoutSettings settings;
    // The test takes 32 as the width when no /B: is given; the other settings keep their
    // LayoutSettings values unless a switch below sets them.
    settings.CharsPerLine = 32;
    for (const std::string& s : c.switches) {
      // The value begins after letter and colon, at index 3: "/B:15" gives CharsPerLine 15 and
      // "/S:5" LinesPerPage 5, while "/T:2" and the lower-case "/t:0" match no case and change
      // nothing.
      const int value = s.size() > 3 ? std::atoi(s.c_str() + 3) : 0;
      switch (s[1]) {
        case 'B':
          settings.CharsPerLine = value;
          break;
        case 'S':
          settings.LinesPerPage = value;
          break;
        case 'F':
          settings.Indent = value;
          break;
        case 'N':
          settings.StartNumber = value;
          break;
      }
    }
    const std::u16string expected =
        testing::ReferenceLayout(translated, settings);
    std::string expected_bytes = U8(expected);
    // The output's code page: Eurobraille is ASCII.
    ASSERT_EQ(expected_bytes.size(), expected.size());
    EXPECT_EQ(dir.ReadFile("out.brl"), expected_bytes);
  }
}

// The translation's cells go into a .pef and a .brf as they stand: the BRF
// is the .brl character by character in the other code, and the PEF names
// the language of the German table.
TEST(TranslationRun, BrailleFilesTakeTheTranslatedCells) {
  BRLFORM_REQUIRE_LOUIS();
  REQUIRE_PEF_VALIDATOR();
  ScopedTempDir dir;
  dir.WriteFile("in.txt", "\xEF\xBB\xBF" + std::string(kText));
  // The same input is written three times; the output's extension alone selects the format.
  for (const char* out : {"out.brl", "out.brf", "out.pef"}) {
    SCOPED_TRACE(out);
    const RunResult run = RunBrlform({"in.txt", out, "/T:2"}, dir.path());
    EXPECT_NE(run.output.find("wurde erfolgreich erstellt!"), std::string::npos)
        << run.output;
  }
  const std::string brl = dir.ReadFile("out.brl");
  std::string brf;
  // Each .brl byte is taken as a German cell and written as the North American character of that
  // cell; CR, LF, form feed, blank and bytes without a cell are copied as they are.
  for (char c : brl) {
    const int cell =
        CellOf(BrailleCode::kGerman, static_cast<unsigned char>(c));
    brf += c == '\r' || c == '\n' || c == '\f' || c == ' ' || cell == kNoCell
               ? c
               : CharOfCell(BrailleCode::kNorthAmerican,
                            static_cast<BrailleCell>(cell));
  }
  EXPECT_EQ(dir.ReadFile("out.brf"), brf);
  const std::string pef = dir.ReadFile("out.pef");
  // The document language "de" comes from the German table.
  EXPECT_NE(pef.find("<dc:language>de</dc:language>"), std::string::npos);
  EXPECT_EQ(testing::PefValidationErrors(dir.File("out.pef")), "");
}

// A table that cannot be used is refused before anything is loaded or
// asked: an existing output stays as it was.
TEST(TranslationRun, TablesThatCannotLoadAreRefusedFirst) {
  BRLFORM_REQUIRE_LOUIS();
  struct Case {
    const char* value;
    const char* message;
  } cases[] = {
      {"/T:gibt-es-nicht.ctb",
       "Die Übertragungstafel \"gibt-es-nicht.ctb\" kann nicht geladen "
       "werden!"},
      {"/T:3", "Die Übertragungstafel \"3\" kann nicht geladen werden!"},
      {"/T:de-g2.ctb,fehlt.cti",
       "Die Übertragungstafel \"de-g2.ctb,fehlt.cti\" kann nicht geladen "
       "werden!"},
      {"/T:", "Die Übertragungstafel \"\" kann nicht geladen werden!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    ScopedTempDir dir;
    dir.WriteFile("in.txt", "Text");
    dir.WriteFile("out.brl", "alt");
    // Without the overwrite question in the output and with out.brl still "alt", the refusal
    // happened before the input was loaded or anything was asked.
    const RunResult run =
        RunBrlform({"in.txt", "out.brl", c.value}, dir.path(), "j\r");
    EXPECT_EQ(run.exit_status, 0);
    const std::vector<std::string> lines = SplitCrLf(run.output);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], c.message);
    EXPECT_EQ(lines[lines.size() - 3], "") << run.output;  // after the banner
    EXPECT_EQ(run.output.find("Soll die Outdatei"), std::string::npos);
    EXPECT_EQ(dir.ReadFile("out.brl"), "alt");
  }
}

// A character without rule is kept (as liblouis's escape or a full cell)
// and named in a closing note.
TEST(TranslationRun, CharactersWithoutRuleAreNamedAtTheEnd) {
  BRLFORM_REQUIRE_LOUIS();
  ScopedTempDir dir;
  // de-g0.utb has no rule for ☃ or ★, giving two ☃ and one ★ in both paragraphs together.
  dir.WriteFile("in.txt",
                "\xEF\xBB\xBF"
                "Ein ☃ im Schnee.\nNoch ein ☃ und ★.");
  // A document is read once while its pages are written; one with a
  // paragraph hidden late is written again, and counted once all the same.
  const std::string paragraphs =
      "<text:p>Ein ☃ im Schnee.</text:p><text:p>Noch ein ☃ und ★.</text:p>";
  dir.WriteFile("in.odt", testing::MakeOdt(paragraphs));
  // The hidden paragraph holds one more ★; since the note below must be the same for all three
  // inputs, that ★ is never counted.
  dir.WriteFile("versteckt.odt",
                testing::MakeOdt(paragraphs +
                                 "<text:p>weg ★<text:hidden-paragraph "
                                 "text:is-hidden=\"true\"/></text:p>"));
  for (const std::string in : {"versteckt.odt", "in.odt", "in.txt"}) {
    SCOPED_TRACE(in);
    const RunResult run = RunBrlform({in, "out.brl", "/T:0"}, dir.path(),
                                     "j\r");
    const std::vector<std::string> tail =
        LinesAfter(run.output, "Die Outdatei \"out.brl\" wurde erfolgreich");
    // Three elements: the success line, the note and the empty element after the last CR LF.
    ASSERT_EQ(tail.size(), 3u) << run.output;
    EXPECT_EQ(tail[1],
              "Hinweis: 3 Zeichen ohne Übertragungsregel: ☃ (2), ★ (1)");
  }
  // Each character without a rule is replaced by the full cell U+283F; only the first line of
  // out.brl with its CR LF is compared against this translation.
  const std::vector<std::string> braille = testing::LouTranslate(
      "de-g0.utb", {"Ein \u283F im Schnee.", "Noch ein \u283F und \u283F."});
  ASSERT_EQ(braille.size(), 2u);
  EXPECT_EQ(dir.ReadFile("out.brl").substr(0, braille[0].size() + 2),
            braille[0] + "\r\n");
}

TEST(TranslationRun, EmptyDocumentIsReportedAsEver) {
  BRLFORM_REQUIRE_LOUIS();
  ScopedTempDir dir;
  dir.WriteFile("in.txt", " \r\n\t\r\n");
  // Blanks, a tab and line ends alone make an empty document: loading fails and out.brl is never
  // created.
  const RunResult run = RunBrlform({"in.txt", "out.brl", "/T:2"}, dir.path());
  const std::vector<std::string> tail =
      LinesAfter(run.output, "Lade \"in.txt\"...");
  EXPECT_EQ(tail,
            (std::vector<std::string>{"Lade \"in.txt\"...Fehler!", "",
                                      "Die Indatei \"in.txt\" ist leer!", ""}));
  EXPECT_FALSE(testing::FileExists(dir.File("out.brl")));
}

struct BrltextRun {
  std::string out;
  int status = -1;
};

// The command runs through the shell, so `args` can carry quotes and redirections such as "2>&1";
// standard output is read in 64 KiB chunks until end of file, and the status is the exit code, or
// -1 when the process did not exit normally.
BrltextRun RunBrltext(const std::string& args) {
  const std::string command = std::string(BRLTEXT_PATH) + " " + args;
  BrltextRun run;
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 65536> buffer;
  for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
    run.out.append(buffer.data(), n);
  }
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(TranslationRun, BrltextWritesTheTranslatedParagraphs) {
  BRLFORM_REQUIRE_LOUIS();
  ScopedTempDir dir;
  dir.WriteFile("in.txt", "\xEF\xBB\xBF" + std::string(kText));
  TLineList paragraphs;
  ASSERT_TRUE(testing::ReferenceParagraphs(U16(kText), paragraphs));
  std::vector<std::string> lines;
  for (size_t i = 0; i < paragraphs.Count(); ++i) {
    lines.push_back(U8(paragraphs.Line(i)));
  }
  // brltext writes each translated paragraph followed by a bare LF, with no page layout.
  std::string expected;
  for (const std::string& line : testing::LouTranslate("de-g2.ctb", lines)) {
    expected += line + "\n";
  }
  // Single quotes keep the temporary path whole in the shell; the switch is accepted before or
  // after the file and in either case.
  for (const std::string& args : {"/T:2 '" + dir.File("in.txt") + "'",
                                 "'" + dir.File("in.txt") + "' /t:de-g2.ctb"}) {
    SCOPED_TRACE(args);
    const BrltextRun run = RunBrltext(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, expected);
  }
  const BrltextRun bad =
      RunBrltext("/T:fehlt.ctb '" + dir.File("in.txt") + "' 2>&1");
  // An unusable table ends brltext with status 3 and a message prefixed "brltext: " on standard
  // error, merged into the captured output by 2>&1.
  EXPECT_EQ(bad.status, 3);
  EXPECT_EQ(bad.out,
            "brltext: Die Übertragungstafel \"fehlt.ctb\" kann nicht geladen "
            "werden!\n");
}

// A paragraph of megabytes is translated in pieces, in bounded memory, to
// the same Braille as its sentences one by one.
TEST(TranslationRun, ParagraphOfMegabytes) {
  BRLFORM_REQUIRE_LOUIS();
  const std::string sentence =
      "Der Hund lief schnell über die Wiese und bellte laut am 24.12. ";
  std::string text;
  // size_t{2} << 20 is 2 MiB, so the repeated sentences form one paragraph of at least that size
  // with no line break.
  while (text.size() < (size_t{2} << 20)) {
    text += sentence;
  }
  ScopedTempDir dir;
  dir.WriteFile("in.txt", "\xEF\xBB\xBF" + text);
  // Grade "0" is translated in process, so one sentence's Braille can be repeated for each copy of
  // the sentence.
  std::unique_ptr<Translator> translator = OpenTranslator(u"0");
  ASSERT_NE(translator, nullptr);
  std::u16string one;
  translator->Translate(U16(sentence), one);
  std::string expected;
  // Stepping by the sentence size gives one translated sentence per copy in the text; the trailing
  // blanks of the last copy are then dropped, since the run writes none at the paragraph's end.
  for (size_t at = 0; at < text.size(); at += sentence.size()) {
    expected += U8(one);
  }
  while (expected.back() == ' ') {
    expected.pop_back();
  }
  const BrltextRun run = RunBrltext("/T:0 '" + dir.File("in.txt") + "'");
  EXPECT_EQ(run.status, 0);
  // EXPECT_TRUE instead of EXPECT_EQ prints only the two sizes on a mismatch, not megabytes of
  // Braille.
  EXPECT_TRUE(run.out == expected + "\n")
      << "sizes " << run.out.size() << " and " << expected.size() + 1;
  testing::RunOptions options;
  if (!BRLFORM_TEST_ASAN) {  // its runtime reserves far more than that
    // 512ull << 20 caps the brlform run at 512 MiB of address space, so finishing under it shows
    // the paragraph was handled in bounded memory.
    options.address_space_limit = 512ull << 20;
  }
  const RunResult brlform = testing::RunBrlformWith(
      {"in.txt", "out.brl", "/T:0"}, dir.path(), options);
  EXPECT_NE(brlform.output.find("wurde erfolgreich erstellt!"),
            std::string::npos)
      << brlform.output;
}

}  // namespace
}  // namespace brlform
