// The PEF and BRF writers held to the .brl output of the same run: random
// texts in the characters of each code, every PEF checked against the
// format's schema; the identifier, the head, and characters without a cell.
#include "layout/braille_file_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "input/input_loader.h"
#include "layout/braille_codes.h"
#include "layout/format_stage.h"
#include "layout/output_writer.h"
#include "layout/pef_schema.h"
#include "layout/random_inputs.h"
#include "test_util.h"

namespace brlform {
namespace {

using testing::U16;
using testing::U8;

// Characters beyond the letters that each code has cells for.
const std::u16string kGermanOthers =
    u"0123456789,.;:!?()-+=*/\"'#$%&<>{}|~`_ABCXYZ";
const std::u16string kNorthAmericanOthers =
    u"0123456789,.;:!?()-+=*/\"'#$%&<>[]\\@^_ABCXYZ";

// The pages of a .brl file: split at form feeds (nothing counts after the
// last), each page into its lines at CR LF.
std::vector<std::vector<std::string>> BrlPages(const std::string& brl) {
  // Because the loop ends once `start` reaches the end, a final form feed opens no empty page
  // after it: "a\r\nb\fc" gives {a, b} and {c}, "a\f" gives only {a}, and "\f\f" gives two pages
  // of one empty line each.
  std::vector<std::vector<std::string>> pages;
  size_t start = 0;
  while (start < brl.size()) {
    size_t end = brl.find('\f', start);
    const bool last = end == std::string::npos;
    if (last) {
      end = brl.size();
    }
    std::vector<std::string> lines;
    const std::string page = brl.substr(start, end - start);
    // The text after the last CR LF is always pushed, even when it is empty, so "x\r\n" gives the
    // lines "x" and "".
    for (size_t at = 0;;) {
      const size_t crlf = page.find("\r\n", at);
      lines.push_back(page.substr(
          at, crlf == std::string::npos ? std::string::npos : crlf - at));
      if (crlf == std::string::npos) {
        break;
      }
      at = crlf + 2;
    }
    pages.push_back(lines);
    start = end + 1;
  }
  return pages;
}

// The pages of a PEF as brlform writes it: one element a line.
std::vector<std::vector<std::u16string>> PefPages(const std::string& pef) {
  // Lines that are not a page or a row, such as the head and the section tags, are passed by.
  // "<page/>" stands for a page with no rows, "<row/>" for an empty row, and a row's cells lie
  // between the 5 characters of "<row>" and the 6 of "</row>", hence size minus 11.
  std::vector<std::vector<std::u16string>> pages;
  size_t at = 0;
  for (size_t next; (next = pef.find('\n', at)) != std::string::npos;
       at = next + 1) {
    const std::string line = pef.substr(at, next - at);
    if (line == "<page>" || line == "<page/>") {
      pages.emplace_back();
    } else if (line == "<row/>") {
      pages.back().emplace_back();
    } else if (line.starts_with("<row>") && line.ends_with("</row>")) {
      pages.back().push_back(U16(line.substr(5, line.size() - 11)));
    }
  }
  return pages;
}

// All three strings stay empty when the input cannot be loaded, and the random test takes that to
// mean no text.
struct Outputs {
  std::string brl;
  std::string pef;
  std::string brf;
};

// Loads `text` as a UTF-8 file and writes the .brl, .pef and .brf of it.
Outputs WriteAll(const testing::ScopedTempDir& dir, const std::u16string& text,
                 const LayoutSettings& layout, BrailleCode code) {
  Outputs outputs;
  // The text is prefixed with the UTF-8 byte order mark, so the loader reads the file as UTF-8.
  testing::WriteFile(dir.File("in.txt"), "\xEF\xBB\xBF" + U8(text));
  const std::u16string in = U16(dir.File("in.txt"));
  TFormatJob job;
  // On a failed load, nothing is formatted or written and the empty outputs are returned.
  if (!LoadInput(job, in)) {
    return outputs;
  }
  EXPECT_TRUE(FormatText(job, layout));
  EXPECT_TRUE(SaveOutput(job, layout, in, U16(dir.File("out.brl"))));
  BrailleFileSettings settings;
  settings.Code = code;
  // The title holds &, < and >, so the PEF head has to escape it; the head test checks the escaped
  // form.
  settings.Title = u"Zufall & <Text>";
  settings.Date = TodayText();
  // One fault record serves both formats, and it is checked after each save, so a fault from the
  // PEF pass cannot go unnoticed in the BRF pass.
  CellFault fault;
  for (OutputFormat format : {OutputFormat::kPef, OutputFormat::kBrf}) {
    settings.Format = format;
    const std::string name =
        format == OutputFormat::kPef ? "out.pef" : "out.brf";
    EXPECT_TRUE(
        SaveBrailleFile(job, layout, settings, in, U16(dir.File(name)), fault));
    EXPECT_FALSE(fault.Found);
  }
  outputs.brl = testing::ReadFile(dir.File("out.brl"));
  outputs.pef = testing::ReadFile(dir.File("out.pef"));
  outputs.brf = testing::ReadFile(dir.File("out.brf"));
  return outputs;
}

// For example, under kNorthAmerican a lowercase 'a' in the .brl becomes 'A' in the BRF, since
// CellOf gives cell 1 for either case and cell 1 reads back as 'A'.
void ExpectLikeBrl(const Outputs& outputs, BrailleCode code) {
  // BRF: the .brl character by character, through the code to the cell and
  // from the cell to Braille ASCII.
  ASSERT_EQ(outputs.brf.size(), outputs.brl.size());
  for (size_t i = 0; i < outputs.brl.size(); ++i) {
    const char c = outputs.brl[i];
    // Line ends and form feeds pass into the BRF unchanged, which is what keeps both files the
    // same length.
    if (c == '\r' || c == '\n' || c == '\f') {
      ASSERT_EQ(outputs.brf[i], c) << "byte " << i;
      continue;
    }
    // The cast through unsigned char keeps a byte above 0x7F at its value from 0x80 to 0xFF
    // instead of turning it negative before the lookup.
    const int cell = CellOf(code, static_cast<unsigned char>(c));
    ASSERT_NE(cell, kNoCell) << "byte " << i;
    ASSERT_EQ(outputs.brf[i], CharOfCell(BrailleCode::kNorthAmerican,
                                         static_cast<BrailleCell>(cell)))
        << "byte " << i;
  }
  // PEF: a page for each page, a row for each line, a cell for each
  // character.
  const auto brl_pages = BrlPages(outputs.brl);
  const auto pef_pages = PefPages(outputs.pef);
  // The page counts can match only because BrlPages opens no page after the final form feed, just
  // as the PEF has no page there.
  ASSERT_EQ(pef_pages.size(), brl_pages.size());
  for (size_t p = 0; p < brl_pages.size(); ++p) {
    ASSERT_EQ(pef_pages[p].size(), brl_pages[p].size()) << "page " << p + 1;
    for (size_t l = 0; l < brl_pages[p].size(); ++l) {
      // Each cell's dot bits are added to U+2800, the start of the Unicode braille patterns;
      // German '1', cell 0b100001, becomes U+2821.
      std::u16string cells;
      for (char c : brl_pages[p][l]) {
        cells += static_cast<char16_t>(
            0x2800 + CellOf(code, static_cast<unsigned char>(c)));
      }
      ASSERT_TRUE(pef_pages[p][l] == cells)
          << "page " << p + 1 << ", line " << l + 1;
    }
  }
}

// Over 120 rounds, the two codes alternate and the settings are random; only round 7 asks for long
// lines. Each PEF must also pass the schema check.
TEST(BrailleFileWriter, RandomTextsLikeTheBrlOutput) {
  REQUIRE_PEF_VALIDATOR();
  std::mt19937 random(20261218);
  testing::ScopedTempDir dir;
  for (int round = 0; round < 120; ++round) {
    const BrailleCode code =
        round % 2 == 0 ? BrailleCode::kGerman : BrailleCode::kNorthAmerican;
    const LayoutSettings layout = testing::RandomSettings(random);
    const std::u16string text = testing::RandomText(
        random,
        code == BrailleCode::kGerman ? kGermanOthers : kNorthAmericanOthers,
        /*long_lines=*/round == 7);
    SCOPED_TRACE("round " + std::to_string(round));
    const Outputs outputs = WriteAll(dir, text, layout, code);
    // An empty .brl means the text held nothing, so there is no PEF or BRF to compare.
    if (outputs.brl.empty()) {
      continue;  // no text: nothing is written
    }
    ExpectLikeBrl(outputs, code);
    const std::string errors =
        testing::PefValidationErrors(dir.File("out.pef"));
    ASSERT_EQ(errors, "");
    // A fatal failure ends the test, so one broken round does not bury the trace under the
    // failures of later rounds.
    if (HasFatalFailure()) {
      return;
    }
  }
}

// Returns the text after the first `open` up to the next `close`, or "<missing>" when `open` is
// absent. When `close` is absent, the unsigned length wraps to a very large count and substr takes
// the rest of the text.
std::string Between(const std::string& text, const std::string& open,
                    const std::string& close) {
  const size_t start = text.find(open);
  if (start == std::string::npos) {
    return "<missing>";
  }
  const size_t end = text.find(close, start + open.size());
  return text.substr(start + open.size(), end - start - open.size());
}

TEST(BrailleFileWriter, HeadNamesTheDocumentAndTheShapeOfThePages) {
  REQUIRE_PEF_VALIDATOR();
  testing::ScopedTempDir dir;
  LayoutSettings layout;
  layout.CharsPerLine = 20;
  layout.LinesPerPage = 7;
  // Each PEF is checked right after it is written.
  auto write_checked = [&](const std::u16string& text) {
    Outputs outputs = WriteAll(dir, text, layout, BrailleCode::kGerman);
    EXPECT_EQ(testing::PefValidationErrors(dir.File("out.pef")), "");
    return outputs;
  };
  // The same text written twice and a changed text show that the identifier follows the content:
  // it is equal for equal text and differs when one word changes.
  const Outputs first = write_checked(u"Ein Text.\nZwei.");
  const Outputs again = write_checked(u"Ein Text.\nZwei.");
  const Outputs other = write_checked(u"Ein Text.\nDrei.");
  const std::string id = Between(first.pef, "<dc:identifier>", "</");
  // 24 characters: "brlform-" followed by 16 lowercase hexadecimal digits.
  EXPECT_TRUE(id.size() == 24 && id.starts_with("brlform-") &&
              id.find_first_not_of("0123456789abcdef", 8) == std::string::npos)
      << id;
  EXPECT_NE(id, "brlform-0000000000000000");
  EXPECT_EQ(Between(again.pef, "<dc:identifier>", "</"), id);
  EXPECT_NE(Between(other.pef, "<dc:identifier>", "</"), id);
  EXPECT_EQ(Between(first.pef, "<dc:format>", "</"), "application/x-pef+xml");
  // &, < and > in the title appear as &amp;, &lt; and &gt;.
  EXPECT_EQ(Between(first.pef, "<dc:title>", "</"),
            "Zufall &amp; &lt;Text&gt;");
  EXPECT_EQ(Between(first.pef, "<dc:date>", "</"), U8(TodayText()));
  const std::string today = U8(TodayText());
  // TodayText gives the form YYYY-MM-DD, with digits and hyphens only.
  EXPECT_TRUE(today.size() == 10 && today.starts_with("20") &&
              today[4] == '-' && today[7] == '-' &&
              today.find_first_not_of("0123456789-") == std::string::npos)
      << today;
  // The volume's cols and rows come from CharsPerLine and LinesPerPage of the layout, here 20 and
  // 7.
  EXPECT_NE(first.pef.find("<volume cols=\"20\" rows=\"7\" rowgap=\"0\" "
                           "duplex=\"false\">"),
            std::string::npos);
  // No language element is written into the head.
  EXPECT_EQ(first.pef.find("<dc:language>"), std::string::npos);
  // The page number's cells: #a is dots 3456 and dot 1.
  EXPECT_NE(first.pef.find("\u283C\u2801</row>\n</page>"), std::string::npos);
}

// A pipe is written in place: the identifier comes from a pass of its own
// and is the one a file gets.
TEST(BrailleFileWriter, PefIntoAPipeHasTheIdentifierOfTheFile) {
  // WriteAll first writes the regular file and leaves in.txt in the directory, and the pipe's save
  // below loads that same input again.
  REQUIRE_PEF_VALIDATOR();
  testing::ScopedTempDir dir;
  LayoutSettings layout;
  const Outputs file =
      WriteAll(dir, u"Pipe und Datei.", layout, BrailleCode::kGerman);
  ASSERT_FALSE(file.pef.empty());
  // The pipe's PEF is to be the same bytes: this checks both.
  EXPECT_EQ(testing::PefValidationErrors(dir.File("out.pef")), "");
  const std::string fifo = dir.File("fifo.pef");
  // Mode 0600 lets only the owner read and write the pipe.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The reader is there before the writer comes; a page's PEF fits into
  // the pipe's buffer, so the write never waits for it.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  // Opening the read end without blocking succeeds even though no writer is there yet; the save
  // can then open the write end without waiting.
  ASSERT_GE(reader, 0);
  TFormatJob job;
  ASSERT_TRUE(LoadInput(job, U16(dir.File("in.txt"))));
  BrailleFileSettings settings;
  settings.Title = u"Zufall & <Text>";
  settings.Date = TodayText();
  CellFault fault;
  const bool saved = SaveBrailleFile(job, layout, settings,
                                     U16(dir.File("in.txt")), U16(fifo), fault);
  std::string piped;
  char buffer[4096];
  ssize_t count;
  // The read starts only after the save has returned and closed its end, so read gives 0 once the
  // buffered bytes are drained, and the loop ends.
  while ((count = read(reader, buffer, sizeof buffer)) > 0) {
    piped.append(buffer, static_cast<size_t>(count));
  }
  close(reader);
  EXPECT_TRUE(saved);
  EXPECT_EQ(piped, file.pef);
}

// Each case places an old output "alt" under the target name, then saves. The failed save must
// leave those bytes as they were and leave only in.txt and the output in the directory. The fault
// must name the character, its page and its line, counted from 1; a character beyond U+FFFF is
// reported as its whole code point, such as 0x1F600.
TEST(BrailleFileWriter, CharacterWithoutACellFailsAndKeepsTheOldFile) {
  struct Case {
    const char* name;
    std::u16string text;
    OutputFormat format;
    BrailleCode code;
    char32_t character;
    int page;
    int line;
  };
  // 15 columns, 5 lines a page: "Eins" to "Vier" fill page 1 with
  // "Fuenf", then page 2 starts.
  const std::u16string five = u"Eins\nZwei\nDrei\nVier\nFuenf\n";
  const Case cases[] = {
      {"umlaut in Eurobraille", u"Eins\nZwei \u00e4", OutputFormat::kPef,
       BrailleCode::kGerman, 0xE4, 1, 2},
      {"umlaut in a BRF", u"Eins\nZwei \u00e4", OutputFormat::kBrf,
       BrailleCode::kGerman, 0xE4, 1, 2},
      {"on the second page", five + u"Sechs\nsieben [x]", OutputFormat::kPef,
       BrailleCode::kGerman, u'[', 2, 2},
      {"brace in Braille ASCII", u"a {b}", OutputFormat::kBrf,
       BrailleCode::kNorthAmerican, u'{', 1, 1},
      {"beyond U+FFFF", u"Lachen \U0001F600", OutputFormat::kPef,
       BrailleCode::kGerman, 0x1F600, 1, 1},
  };
  LayoutSettings layout;
  layout.CharsPerLine = 15;
  layout.LinesPerPage = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ScopedTempDir dir;
    testing::WriteFile(dir.File("in.txt"), "\xEF\xBB\xBF" + U8(c.text));
    testing::WriteFile(dir.File("old.out"), "alt");
    const std::string out =
        dir.File(c.format == OutputFormat::kPef ? "out.pef" : "out.brf");
    rename(dir.File("old.out").c_str(), out.c_str());
    TFormatJob job;
    ASSERT_TRUE(LoadInput(job, U16(dir.File("in.txt"))));
    BrailleFileSettings settings;
    settings.Format = c.format;
    settings.Code = c.code;
    CellFault fault;
    EXPECT_FALSE(SaveBrailleFile(job, layout, settings, U16(dir.File("in.txt")),
                                 U16(out), fault));
    EXPECT_TRUE(fault.Found);
    EXPECT_EQ(fault.Character, c.character);
    EXPECT_EQ(fault.Page, c.page);
    EXPECT_EQ(fault.Line, c.line);
    EXPECT_EQ(testing::ReadFile(out), "alt");
    // Two entries, in.txt and the old output, so the failed save has left no other file behind.
    EXPECT_EQ(testing::DirectoryEntries(dir.path()).size(), 2u);
  }
}

// The code point is written with at least four uppercase hexadecimal digits (U+00E4) and five when
// it needs them (U+1F600). The code is named by its option, /C:de or /C:us.
TEST(BrailleFileWriter, MessageNamesCharacterPageLineAndCode) {
  CellFault fault;
  fault.Found = true;
  fault.Character = 0xE4;
  fault.Page = 3;
  fault.Line = 12;
  EXPECT_EQ(CellFaultMessage(fault, BrailleCode::kGerman),
            u"Das Zeichen \"\u00e4\" (U+00E4) auf Seite 3, Zeile 12 hat keine "
            u"Braillezelle im Braillecode /C:de!");
  fault.Character = 0x1F600;
  EXPECT_EQ(CellFaultMessage(fault, BrailleCode::kNorthAmerican),
            u"Das Zeichen \"\U0001F600\" (U+1F600) auf Seite 3, Zeile 12 hat "
            u"keine Braillezelle im Braillecode /C:us!");
}

// The schema check that the tests rely on finds faults of both parts:
// the Relax NG schema and the two Schematron rules.
TEST(BrailleFileWriter, SchemaCheckFindsBrokenFiles) {
  REQUIRE_PEF_VALIDATOR();
  // Builds a minimal PEF with a 2 by 2 volume; each case changes only the identifier or the page,
  // so each invalid case breaks one rule.
  auto pef = [](const std::string& identifier, const std::string& page) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<pef "
           "version=\"2008-1\" "
           "xmlns=\"http://www.daisy.org/ns/2008/pef\"><head><meta "
           "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:format>"
           "application/x-pef+xml</dc:format>" +
           identifier +
           "</meta></head><body><volume cols=\"2\" rows=\"2\" rowgap=\"0\" "
           "duplex=\"false\"><section>" +
           page + "</section></volume></body></pef>\n";
  };
  const std::string id = "<dc:identifier>x</dc:identifier>";
  struct Case {
    const char* name;
    std::string file;
    bool valid;
  };
  const Case cases[] = {
      {"sound", pef(id, "<page><row>⠁⠃</row><row/></page>"), true},
      {"row too long", pef(id, "<page><row>⠁⠃⠉</row></page>"), false},
      {"too many rows", pef(id, "<page><row/><row/><row/></page>"), false},
      {"no identifier", pef("", "<page><row>⠁</row></page>"), false},
      {"letter in a row", pef(id, "<page><row>a</row></page>"), false},
  };
  testing::ScopedTempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::WriteFile(dir.File("t.pef"), c.file);
    EXPECT_EQ(testing::PefValidationErrors(dir.File("t.pef")).empty(), c.valid);
  }
}

// Only the last extension counts, letter case is ignored, and a bare "pef" with no dot does not
// count as an extension. ".brf" alone does count, and every other name gives kBrl.
TEST(BrailleFileWriter, FormatFollowsTheName) {
  struct Case {
    std::u16string name;
    OutputFormat format;
  };
  const Case cases[] = {
      {u"a.pef", OutputFormat::kPef},     {u"A.PEF", OutputFormat::kPef},
      {u"dir/x.Brf", OutputFormat::kBrf}, {u"a.brl", OutputFormat::kBrl},
      {u"a.pef.txt", OutputFormat::kBrl}, {u"pef", OutputFormat::kBrl},
      {u"a.pefx", OutputFormat::kBrl},    {u".brf", OutputFormat::kBrf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.name));
    EXPECT_EQ(OutputFormatOf(c.name), c.format);
  }
}

}  // namespace
}  // namespace brlform
