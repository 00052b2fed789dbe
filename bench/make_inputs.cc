// Writes one deterministic input file for the brlform benchmark: a text of a
// given shape and roughly a given size. Usage: make_inputs <shape> <bytes>
// <file>. The document shapes (docx, odt) write a package to <file> whose
// main XML part has about <bytes> bytes, and that XML to <file>.xml.

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// splitmix64: the same seed gives the same file on every machine.
class Rng {
 public:
  // The seed is the whole state, so two generators built from the same seed give the same sequence
  // of draws.
  explicit Rng(uint64_t seed) : state_(seed) {}
  // Each call first advances the state by a fixed step and then mixes it, so a value depends only
  // on the seed and on how many draws came before it.
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // The result is the remainder of Next() by n, so it lies in [0, n) and n must be positive.
  int Below(int n) {
    return static_cast<int>(Next() % static_cast<uint64_t>(n));
  }
  // Both ends are included: Between(4, 20) calls Below(17) and so yields 4 to 20.
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  // Compares one draw in [0, 100) with percent, so Chance(6) holds for 6 of the 100 values,
  // Chance(0) never holds and Chance(100) always holds.
  bool Chance(int percent) { return Below(100) < percent; }

 private:
  // Every draw through a generator advances this one state, so each writer must keep the order of
  // its draws for a file to come out the same.
  uint64_t state_;
};

// German words in UTF-8; the writers re-encode them for each shape.
const char* const kWords[] = {
    "der",
    "die",
    "das",
    "und",
    "nicht",
    "mit",
    "über",
    "für",
    "auf",
    "ist",
    "war",
    "wird",
    "hatte",
    "sich",
    "eine",
    "einem",
    "Straße",
    "Mädchen",
    "Häuser",
    "Bäume",
    "größer",
    "schön",
    "Grüße",
    "Fußweg",
    "müde",
    "Küche",
    "Österreich",
    "Übung",
    "Ärger",
    "heißt",
    "Wörter",
    "Brücke",
    "fröhlich",
    "während",
    "Gebäude",
    "Abend",
    "Morgen",
    "Stadt",
    "Wiese",
    "Hund",
    "lief",
    "schnell",
    "langsam",
    "bellte",
    "laut",
    "Fenster",
    "Tür",
    "Zimmer",
    "Garten",
    "Nachbarin",
    "erzählte",
    "Geschichte",
    "damals",
    "plötzlich",
    "wieder",
    "Bahnhof",
    "Zug",
    "Fahrkarte",
    "Reise",
    "Braille",
    "Punktschrift",
    "Seite",
    "Zeile",
    "Buchstabe",
    "lesen",
    "schreiben",
    "Donaudampfschifffahrtsgesellschaft",
    "Rechtsschutzversicherung",
    "Geschwindigkeitsbegrenzung",
    "ein",
    "im",
    "zum",
    "als",
    "auch",
    "noch",
    "schon",
    "sehr",
};
// Names and signs that Windows-1252 cannot hold (or holds only in 0x80-0x9F).
const char* const kForeign[] = {"Erdős", "Łódź", "Dvořák", "Škoda", "Čapek",
                                "Győr",  "→",    "≈",      "€",     "—"};

// The element count comes from the array's size, so every entry of kWords is equally likely and
// entries can be added without a count to update.
std::string_view Word(Rng& rng) {
  return kWords[rng.Below(sizeof kWords / sizeof kWords[0])];
}

// One sentence in UTF-8; `foreign` mixes in characters outside Windows-1252.
std::string Sentence(Rng& rng, bool foreign) {
  std::string s;
  // Each sentence has 4 to 20 words.
  int count = rng.Between(4, 20);
  for (int i = 0; i < count; ++i) {
    if (i > 0)
      s += ' ';
    std::string w(Word(rng));
    // Only an ASCII lower-case first byte is raised, by subtracting 32 ('a' becomes 'A'); a word
    // such as "über" starts with a byte of a multi-byte sequence and stays as it is.
    if (i == 0 && w[0] >= 'a' && w[0] <= 'z')
      w[0] = static_cast<char>(w[0] - 32);
    // The swap comes after the capitalizing, so a foreign word at the start stays as listed;
    // Below(10) matches the ten entries of kForeign.
    if (foreign && rng.Chance(4))
      w = kForeign[rng.Below(10)];
    if (rng.Chance(6)) {
      // English quotes appear only in foreign text; otherwise the word gets the German low-high
      // pair.
      bool english = foreign && rng.Chance(50);
      w = (english ? "“" : "„") + w + (english ? "”" : "“");
    }
    s += w;
    // No comma follows the last word, so a comma never stands before the closing mark.
    if (i + 1 < count && rng.Chance(6))
      s += ',';
  }
  // Eight draws in ten take '.', and the other two choose among all three marks, so a full stop
  // ends about 0.8 + 0.2 / 3, roughly 87 %, of sentences.
  s += ".!?"[rng.Below(10) < 8 ? 0 : rng.Below(3)];
  return s;
}

std::string Paragraph(Rng& rng, bool foreign) {
  // A heading is 2 to 5 words: one, then 1 to 4 more, each after a blank.
  if (rng.Chance(8)) {  // a heading: a few words, no full stop
    std::string h(Word(rng));
    for (int i = rng.Between(1, 4); i > 0; --i)
      h += ' ' + std::string(Word(rng));
    return h;
  }
  std::string p = Sentence(rng, foreign);
  // A body paragraph has 1 to 12 sentences, each after one blank.
  for (int i = rng.Between(0, 11); i > 0; --i)
    p += ' ' + Sentence(rng, foreign);
  return p;
}

// Decodes one UTF-8 sequence at s[i] and advances i.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  // A byte below 0x80 is a whole character.
  auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80)
    return b;
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
  // The mask keeps 5, 4 or 3 payload bits of the lead byte; "ü" is C3 BC, so c starts at C3 & 1F =
  // 3 and becomes (3 << 6) | 3C = FC.
  char32_t c = b & (0x3F >> extra);
  // Stops at the end of the text, so a cut-off sequence yields the bits read so far and never
  // reads past s.
  while (extra-- > 0 && i < s.size())
    c = (c << 6) | (s[i++] & 0x3F);
  return c;
}

// The Windows-1252 byte for c, or 0 when it has none.
unsigned char Cp1252(char32_t c) {
  static const char32_t kHigh[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  // Below 0x80 and from 0xA0 to 0xFF the code point and the Windows-1252 byte are the same.
  if (c < 0x80 || (c >= 0xA0 && c < 0x100))
    return static_cast<unsigned char>(c);
  // Entry k of the table holds the code point of byte 0x80 + k; code point 0 has already returned
  // through the first branch.
  for (int k = 0; k < 32; ++k) {
    if (kHigh[k] == c)
      return static_cast<unsigned char>(0x80 + k);
  }
  // A NUL code point also gives 0 and so turns into '?' in ToCp1252.
  return 0;
}

std::string ToCp1252(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char b = Cp1252(NextCodePoint(utf8, i));
    // Each character becomes one byte: "Łódź" gives '?', the byte F3, 'd' and '?'.
    out += static_cast<char>(b ? b : '?');
  }
  return out;
}

// RTF text: Latin-1 letters as \'xx, everything beyond as \uN? (with \uc1).
std::string ToRtf(std::string_view utf8) {
  std::string out;
  char buf[24];
  for (size_t i = 0; i < utf8.size();) {
    char32_t c = NextCodePoint(utf8, i);
    // Backslash and braces are RTF syntax, so they are written after a backslash.
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x100) {
      // Two lower-case hex digits: "ä" (E4) becomes \'e4.
      std::snprintf(buf, sizeof buf, "\\'%02x", static_cast<unsigned>(c));
      out += buf;
    } else {
      int v = c > 0x7FFF ? static_cast<int>(c) - 0x10000 : static_cast<int>(c);
      std::snprintf(buf, sizeof buf, "\\u%d?", v);
      out += buf;
    }
  }
  return out;
}

// Collects the file in memory in blocks and writes it out as it grows.
class Sink {
 public:
  // The sink does not close the file; main closes it after the sink is gone.
  explicit Sink(std::FILE* f) : file_(f) {}
  // Writes what is still buffered; main ends the sink's scope before fclose so this write comes
  // first.
  ~Sink() { Flush(); }
  void Add(std::string_view s) {
    // total_ counts every byte added, flushed or not, so size() is the length the file will have,
    // which each writer compares with its target.
    buf_ += s;
    total_ += s.size();
    // Writes in blocks of about 1 MiB (1 << 20 = 1,048,576 bytes); a single large Add can leave
    // more than that, and it is written at once.
    if (buf_.size() >= (1u << 20))
      Flush();
  }
  uint64_t size() const { return total_; }

 private:
  void Flush() {
    // A short write ends the program with status 1 after the system error is printed.
    if (!buf_.empty() &&
        std::fwrite(buf_.data(), 1, buf_.size(), file_) != buf_.size()) {
      std::perror("make_inputs: write");
      std::exit(1);
    }
    buf_.clear();
  }
  std::FILE* file_;
  std::string buf_;
  uint64_t total_ = 0;
};

// Windows-1252 paragraphs, one per CR LF line, now and then a blank line.
void WriteProse(Sink& out, uint64_t bytes, Rng& rng) {
  // The loop stops after the first paragraph that reaches the target, so the file overshoots by
  // less than one paragraph and its line end; 0 bytes gives an empty file, and with the same draws
  // a smaller target gives a prefix of a larger one.
  while (out.size() < bytes) {
    out.Add(ToCp1252(Paragraph(rng, false)));
    // About 15 paragraphs in 100 are followed by a blank line.
    out.Add(rng.Chance(15) ? "\r\n\r\n" : "\r\n");
  }
}

// The prose in characters that Eurobraille has cells for: umlauts and ß
// spelt out, quotes as ", so that a .pef or .brf output can be written.
std::string ToBrailleAscii(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const char32_t c = NextCodePoint(utf8, i);
    switch (c) {
      // Each umlaut and ß becomes two ASCII letters, so the line grows by one byte for each of
      // them.
      case U'ä': out += "ae"; break;
      case U'ö': out += "oe"; break;
      case U'ü': out += "ue"; break;
      case U'Ä': out += "Ae"; break;
      case U'Ö': out += "Oe"; break;
      case U'Ü': out += "Ue"; break;
      case U'ß': out += "ss"; break;
      // Any other non-ASCII character, such as the quote marks around a word, becomes '"'.
      default: out += c < 0x80 ? static_cast<char>(c) : '"';
    }
  }
  return out;
}

void WriteBraille(Sink& out, uint64_t bytes, Rng& rng) {
  while (out.size() < bytes) {
    out.Add(ToBrailleAscii(Paragraph(rng, false)));
    out.Add(rng.Chance(15) ? "\r\n\r\n" : "\r\n");
  }
}

// Sentences joined by single spaces, no line break at all.
void WriteOneLine(Sink& out, uint64_t bytes, Rng& rng) {
  // The first sentence is written even when bytes is 0; every later one follows a single blank,
  // and no line end is written.
  out.Add(ToCp1252(Sentence(rng, false)));
  while (out.size() < bytes) {
    out.Add(" ");
    out.Add(ToCp1252(Sentence(rng, false)));
  }
}

// Words between runs of 1-40 blanks, about a third of them tabs.
void WriteSpaces(Sink& out, uint64_t bytes, Rng& rng) {
  while (out.size() < bytes) {
    // A line is a word and then 3 to 30 more words, each after 1 to 40 blanks, where each blank is
    // a tab in 30 of 100 draws.
    std::string line = ToCp1252(Word(rng));
    for (int i = rng.Between(3, 30); i > 0; --i) {
      for (int n = rng.Between(1, 40); n > 0; --n)
        line += rng.Chance(30) ? '\t' : ' ';
      line += ToCp1252(Word(rng));
    }
    out.Add(line + "\r\n");
  }
}

// Words of 1,000-9,000 characters (compounds of many words), 1-4 per line.
void WriteLongWords(Sink& out, uint64_t bytes, Rng& rng) {
  while (out.size() < bytes) {
    std::string line;
    for (int i = rng.Between(1, 4); i > 0; --i) {
      if (!line.empty())
        line += ' ';
      // The word's target end lies 1,000 to 9,000 bytes past where it starts; whole words are
      // appended until it is passed.
      size_t end = line.size() + rng.Between(1000, 9000);
      while (line.size() < end)
        line += ToCp1252(Word(rng));
      // Cuts the last appended word; after ToCp1252 each character is one byte, so the cut never
      // splits a character.
      line.resize(end);
    }
    out.Add(line + "\r\n");
  }
}

// Empty CR LF lines between a first and a last word.
void WriteEmpty(Sink& out, uint64_t bytes, Rng&) {
  // The first line takes 8 bytes.
  out.Add("Anfang\r\n");
  std::string block;
  // 4,096 line ends, 8,192 bytes, added at a time to keep the number of calls low.
  for (int i = 0; i < 4096; ++i)
    block += "\r\n";
  // The 6 bytes are kept for "Ende\r\n": for 20,000 bytes two blocks bring the size to 16,392,
  // single line ends then to 19,994, and the last line ends the file at exactly 20,000; an odd
  // target comes out one byte over, and below 14 bytes the file still has both lines.
  while (out.size() + block.size() + 6 < bytes)
    out.Add(block);
  while (out.size() + 6 < bytes)
    out.Add("\r\n");
  out.Add("Ende\r\n");
}

// UTF-8 with byte-order mark and LF line ends, some text beyond Windows-1252.
void WriteUtf8(Sink& out, uint64_t bytes, Rng& rng) {
  // The three mark bytes count toward the target size.
  out.Add("\xEF\xBB\xBF");
  while (out.size() < bytes) {
    // With foreign words the text keeps characters that Windows-1252 lacks, still as UTF-8.
    out.Add(Paragraph(rng, true));
    out.Add(rng.Chance(15) ? "\n\n" : "\n");
  }
}

// German prose in UTF-8 with its byte-order mark and LF line ends: the
// text of the translation row, which lou_translate reads as well (without
// the mark).
void WriteGerman(Sink& out, uint64_t bytes, Rng& rng) {
  out.Add("\xEF\xBB\xBF");
  while (out.size() < bytes) {
    // Without foreign words all letters are in Windows-1252, though the file stays UTF-8.
    out.Add(Paragraph(rng, false));
    out.Add(rng.Chance(15) ? "\n\n" : "\n");
  }
}

// The same text with now and then a character that no Windows-1252 byte
// lays out alike (an emoji, an em space): such text is laid out as UTF-16.
void WriteUtf8Wide(Sink& out, uint64_t bytes, Rng& rng) {
  out.Add("\xEF\xBB\xBF");
  while (out.size() < bytes) {
    std::string p = Paragraph(rng, true);
    // One paragraph in five gets an added end; of those, 2 in 100 get a blank and the emoji, the
    // others the em space and "Ende"; the literal is split because a hex escape would otherwise
    // take the 'E' as a further digit.
    if (rng.Chance(20)) {
      p += rng.Chance(2) ? " \xF0\x9F\x98\x80"
                         : "\xE2\x80\x83"
                           "Ende";
    }
    out.Add(p);
    out.Add(rng.Chance(15) ? "\n\n" : "\n");
  }
}

// UTF-16 little-endian with byte-order mark, CR LF paragraphs.
void WriteUtf16(Sink& out, uint64_t bytes, Rng& rng) {
  // The two mark bytes count toward the size, as do two or four bytes for each character after
  // them.
  out.Add("\xFF\xFE");
  while (out.size() < bytes) {
    // The line ends are joined before converting, so they are written as UTF-16 units too.
    std::string utf8 =
        Paragraph(rng, true) + (rng.Chance(15) ? "\r\n\r\n" : "\r\n");
    std::string utf16;
    for (size_t i = 0; i < utf8.size();) {
      char32_t c = NextCodePoint(utf8, i);
      // Writes the low byte first: little-endian.
      auto unit = [&](char32_t u) {
        utf16 += static_cast<char>(u & 0xFF);
        utf16 += static_cast<char>(u >> 8);
      };
      // Code points above the first 65,536 become a surrogate pair: U+10437 minus 0x10000 is
      // 0x437, giving D801 and DC37.
      if (c >= 0x10000) {
        unit(0xD800 + ((c - 0x10000) >> 10));
        unit(0xDC00 + ((c - 0x10000) & 0x3FF));
      } else {
        unit(c);
      }
    }
    out.Add(utf16);
  }
}

const char kRtfHeader[] =
    "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\\deflang1031\r\n"
    "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}"
    "{\\f1\\fswiss\\fprq2\\fcharset0 Arial;}{\\f2\\fmodern\\fprq1\\fcharset0 "
    "Courier New;}}\r\n"
    "{\\colortbl;\\red0\\green0\\blue0;\\red192\\green0\\blue0;"
    "\\red0\\green0\\blue255;}\r\n"
    "{\\stylesheet{\\s0\\ql\\f0\\fs24\\lang1031 Normal;}"
    "{\\s1\\sb240\\sa120\\keepn\\b\\f1\\fs32 heading 1;}"
    "{\\*\\cs10\\additive Default Paragraph Font;}}\r\n"
    "{\\info{\\title Leistungstest}{\\author brlform}{\\operator brlform}"
    "{\\creatim\\yr2024\\mo3\\dy14\\hr9\\min30}{\\version1}}\r\n"
    "\\paperw11906\\paperh16838\\margl1417\\margr1417\\margt1417\\margb1134"
    "\\widowctrl\\ftnbj\\sectd\\linex0\\endnhere\r\n";

// One word of RTF body text, now and then in a group, a field or after a tab.
std::string RtfWord(Rng& rng, int& links) {
  // Goes through ToRtf, so umlauts appear as \'xx.
  std::string w = ToRtf(Word(rng));
  // 8222 and 8220 are the decimal code points of the German low and high quotes that Sentence
  // uses.
  if (rng.Chance(6))
    w = "\\u8222?" + w + "\\u8220?";
  // One draw in 100 chooses the markup: 0 to 2 bold, 3 to 5 italic, 6 another font and size, 7 a
  // tab, 8 a line break (only 30 % of the time), 9 a link (only 25 % of the time), and all others
  // plain.
  switch (rng.Below(100)) {
    case 0:
    case 1:
    case 2:
      return "{\\b " + w + "}";
    case 3:
    case 4:
    case 5:
      return "{\\i " + w + "}";
    case 6:
      return "{\\f1\\fs20 " + w + "}";
    case 7:
      return "\\tab " + w;
    case 8:
      return rng.Chance(30) ? "\\line " + w : w;
    case 9:
      if (!rng.Chance(25))
        return w;
      // The counter is shared through the whole file, so each link gets its own number.
      ++links;
      return "{\\field{\\*\\fldinst HYPERLINK \"https://example.org/seite/" +
             std::to_string(links) + "\"}{\\fldrslt {\\ul\\cf3 " + w + "}}}";
    default:
      return w;
  }
}

std::string RtfParagraph(Rng& rng, int& links) {
  // About 8 paragraphs in 100 are headings of two words in style \s1.
  if (rng.Chance(8)) {
    return "\\pard\\plain \\s1\\sb240\\sa120\\keepn\\b\\f1\\fs32 " +
           ToRtf(Word(rng)) + " " + ToRtf(Word(rng)) + "\\par\r\n";
  }
  std::string p = "\\pard\\plain \\s0\\ql\\f0\\fs24 ";
  size_t line_start = 0;
  // Counting down 10 to 200 words, a full stop follows each word where i % 12 == 1, so always
  // after the last word (i = 1) and after every twelfth before it.
  for (int i = rng.Between(10, 200); i > 0; --i) {
    p += RtfWord(rng, links);
    p += i % 12 == 1 ? ". " : " ";
    // A source line is broken once it passes 200 bytes; RTF readers skip a CR LF in the source, so
    // the text does not change.
    if (p.size() - line_start > 200) {  // RTF writers wrap their source lines
      p += "\r\n";
      line_start = p.size();
    }
  }
  return p + "\\par\r\n";
}

std::string RtfTableRow(Rng& rng) {
  // Three cells with right edges at 3,000, 6,000 and 9,000 twips.
  std::string row =
      "\\trowd\\trgaph108\\trleft0\\cellx3000\\cellx6000\\cellx9000\r\n";
  row += "\\pard\\plain \\intbl\\f0\\fs24 ";
  // Each cell holds two words and ends in \cell before the row closes with \row.
  for (int c = 0; c < 3; ++c)
    row += ToRtf(Word(rng)) + " " + ToRtf(Word(rng)) + "\\cell ";
  return row + "\\row\r\n";
}

void WriteRtf(Sink& out, uint64_t bytes, Rng& rng) {
  out.Add(kRtfHeader);
  int links = 0;
  while (out.size() < bytes) {
    // Chance(2) makes about 2 blocks in 100 table rows and the rest paragraphs.
    out.Add(rng.Chance(2) ? RtfTableRow(rng) : RtfParagraph(rng, links));
  }
  // The last paragraph is written after the target is reached, and the final brace closes the
  // group opened in kRtfHeader.
  out.Add("\\pard\\plain \\f0\\fs24 Ende.\\par\r\n}\r\n");
}

// Word-processor documents: the XML a writer makes, with its markup (run
// properties, lists, tables, fields, notes), packed as the writer packs it.
std::string XmlEscaped(std::string_view w) {
  std::string out;
  // Only '&' and '<' are escaped, the two characters that XML element text cannot hold as they
  // are.
  for (char c : w) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else
      out += c;
  }
  return out;
}

std::string DocxRun(Rng& rng) {
  std::string run = "<w:r>";
  // 40 runs in 100 get properties, and 30 % of those are bold.
  if (rng.Chance(40)) {
    run += "<w:rPr><w:rFonts w:ascii=\"Calibri\" w:hAnsi=\"Calibri\"/>";
    run += rng.Chance(30) ? "<w:b/>" : "";
    run += "<w:sz w:val=\"24\"/><w:lang w:val=\"de-DE\"/></w:rPr>";
  }
  run += "<w:t xml:space=\"preserve\">";
  // A run has 1 to 12 words; counting down, a full stop follows where i % 9 == 1, so always after
  // the last word.
  for (int i = rng.Between(1, 12); i > 0; --i) {
    run += XmlEscaped(Word(rng));
    run += i % 9 == 1 ? ". " : " ";
  }
  return run + "</w:t></w:r>";
}

std::string DocxParagraph(Rng& rng) {
  std::string p = "<w:p><w:pPr><w:pStyle w:val=\"Standard\"/>";
  // About 15 paragraphs in 100 become list items at level 0 to 2 of list 1, which the numbering
  // part built in MakeDocx defines with those three levels.
  if (rng.Chance(15)) {
    p += "<w:numPr><w:ilvl w:val=\"" + std::to_string(rng.Below(3)) +
         "\"/><w:numId w:val=\"1\"/></w:numPr>";
  }
  p += "<w:spacing w:after=\"120\"/></w:pPr>";
  for (int i = rng.Between(1, 8); i > 0; --i) {
    p += DocxRun(rng);
    // About 3 runs in 100 are followed by a hyperlink field in its required order: begin,
    // instruction, separate, the shown run, end.
    if (rng.Chance(3)) {
      p += "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText"
           " xml:space=\"preserve\"> HYPERLINK \"https://example.org\" "
           "</w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/>"
           "</w:r>" +
           DocxRun(rng) + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
    }
  }
  return p + "</w:p>\n";
}

std::string DocxTable(Rng& rng) {
  // An auto-width table of 2 to 6 rows, each row holding three 3,000-twip cells with one paragraph
  // and one run.
  std::string t =
      "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr>";
  for (int r = rng.Between(2, 6); r > 0; --r) {
    t += "<w:tr>";
    for (int c = 0; c < 3; ++c) {
      t += "<w:tc><w:tcPr><w:tcW w:w=\"3000\" w:type=\"dxa\"/></w:tcPr><w:p>" +
           DocxRun(rng) + "</w:p></w:tc>";
    }
    t += "</w:tr>";
  }
  return t + "</w:tbl>\n";
}

std::string OdtParagraph(Rng& rng) {
  std::string p = "<text:p text:style-name=\"P1\">";
  for (int i = rng.Between(1, 8); i > 0; --i) {
    // About 40 groups of words in 100 are wrapped in a span.
    const bool span = rng.Chance(40);
    if (span)
      p += "<text:span text:style-name=\"T1\">";
    for (int j = rng.Between(1, 12); j > 0; --j) {
      p += XmlEscaped(Word(rng));
      // After a full stop the space is written as a space element, not as a blank.
      p += j % 9 == 1 ? ".<text:s/>" : " ";
    }
    if (span)
      p += "</text:span>";
  }
  return p + "</text:p>\n";
}

std::string OdtBlock(Rng& rng) {
  // About 10 blocks in 100 are lists of 2 to 5 items, 5 % of the rest (4.5 % overall) tables, and
  // the remaining 85.5 % single paragraphs.
  if (rng.Chance(10)) {
    std::string list = "<text:list text:style-name=\"L1\">";
    for (int i = rng.Between(2, 5); i > 0; --i) {
      list += "<text:list-item>" + OdtParagraph(rng) + "</text:list-item>";
    }
    return list + "</text:list>\n";
  }
  if (rng.Chance(5)) {
    std::string t =
        "<table:table table:name=\"T\"><table:table-column "
        "table:number-columns-repeated=\"3\"/>";
    for (int r = rng.Between(2, 6); r > 0; --r) {
      t += "<table:table-row>";
      for (int c = 0; c < 3; ++c) {
        t += "<table:table-cell office:value-type=\"string\">" +
             OdtParagraph(rng) + "</table:table-cell>";
      }
      t += "</table:table-row>";
    }
    return t + "</table:table>\n";
  }
  return OdtParagraph(rng);
}

// Writes the low `width` bytes of value, lowest first, as ZIP wants: 0x04034b50 becomes 50 4B 03
// 04, and width 6 with value 0 gives three zero 2-byte fields.
void Put(std::string& out, uint64_t value, int width) {
  for (int i = 0; i < width; ++i)
    out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A ZIP package of deflated entries (the mimetype stored, as ODF wants).
std::string Zip(const std::vector<std::pair<std::string, std::string>>& items) {
  std::string out, directory;
  for (const auto& [name, content] : items) {
    // The mimetype entry is stored uncompressed with method 0; MakeOdt lists it first so that it
    // opens the package.
    const bool store = name == "mimetype";
    std::string data = content;
    if (!store) {
      // compressBound is the largest output deflate can make from this input, so one call with
      // Z_FINISH fits in the buffer.
      uLongf size = compressBound(static_cast<uLong>(content.size()));
      data.assign(size, '\0');
      z_stream s{};
      // Negative window bits give raw deflate data without zlib header or checksum, as a ZIP entry
      // of method 8 holds.
      deflateInit2(&s, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
      s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
      s.avail_in = static_cast<uInt>(content.size());
      s.next_out = reinterpret_cast<Bytef*>(data.data());
      s.avail_out = static_cast<uInt>(data.size());
      deflate(&s, Z_FINISH);
      // Shrinks the buffer to the compressed length.
      data.resize(s.total_out);
      deflateEnd(&s);
    }
    // The CRC is taken over the uncompressed content, as both headers require.
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(content.data()),
              static_cast<uInt>(content.size())));
    // The local header's offset is taken before the header is written, for the directory entry.
    const uint64_t offset = out.size();
    // The same fields go once into the local header in out and once into the central directory
    // entry; the central entry adds a version field before them and more fields after.
    for (std::string* h : {&out, &directory}) {
      const bool central = h == &directory;
      Put(*h, central ? 0x02014b50 : 0x04034b50, 4);
      if (central)
        Put(*h, 20, 2);
      Put(*h, 20, 2);
      Put(*h, 0, 2);
      Put(*h, store ? 0 : 8, 2);
      // Modification time and date, both 0.
      Put(*h, 0, 4);
      Put(*h, crc, 4);
      Put(*h, data.size(), 4);
      Put(*h, content.size(), 4);
      Put(*h, name.size(), 2);
      Put(*h, 0, 2);
      if (central) {
        Put(*h, 0, 6);  // comment length, disk, internal attributes
        // External attributes, then the offset of the local header.
        Put(*h, 0, 4);
        Put(*h, offset, 4);
      }
      *h += name;
    }
    // The entry's data follows its local header and name.
    out += data;
  }
  // The central directory starts where the last entry's data ends.
  const uint64_t at = out.size();
  out += directory;
  // End record: signature, two disk numbers of 0, the entry count on this disk and in all, the
  // directory's size and offset, and an empty comment.
  Put(out, 0x06054b50, 4);
  Put(out, 0, 4);
  Put(out, items.size(), 2);
  Put(out, items.size(), 2);
  Put(out, directory.size(), 4);
  Put(out, at, 4);
  Put(out, 0, 2);
  return out;
}

// The same namespace attribute serves both the document and the numbering part.
constexpr const char* kDocxNamespaces =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";

std::pair<std::string, std::string> MakeDocx(uint64_t bytes, Rng& rng) {
  std::string xml = std::string(
                        "<?xml version=\"1.0\" encoding=\"UTF-8\" "
                        "standalone=\"yes\"?>\n<w:document ") +
                    kDocxNamespaces + "><w:body>\n";
  // Only the XML is measured, so it overshoots the target by less than one block plus the closing
  // tags; the package is smaller since deflated.
  while (xml.size() < bytes) {
    // About 5 blocks in 100 are tables.
    xml += rng.Chance(5) ? DocxTable(rng) : DocxParagraph(rng);
  }
  xml += "<w:sectPr/></w:body></w:document>\n";
  // Abstract list 0 has levels 0 to 2 (decimal, letters, roman numerals) and is bound to list
  // number 1, which DocxParagraph uses.
  const std::string numbering =
      std::string("<w:numbering ") + kDocxNamespaces +
      "><w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:start "
      "w:val=\"1\"/><w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/>"
      "</w:lvl><w:lvl w:ilvl=\"1\"><w:start w:val=\"1\"/><w:numFmt "
      "w:val=\"lowerLetter\"/><w:lvlText w:val=\"%2)\"/></w:lvl><w:lvl "
      "w:ilvl=\"2\"><w:start w:val=\"1\"/><w:numFmt w:val=\"lowerRoman\"/>"
      "<w:lvlText w:val=\"%3.\"/></w:lvl></w:abstractNum><w:num w:numId=\"1\">"
      "<w:abstractNumId w:val=\"0\"/></w:num></w:numbering>";
  const std::string rels_ns =
      "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"";
  // The content types name the main part, the package relation points to word/document.xml, and
  // the document relation points to numbering.xml; entries are written in this order.
  const std::string package = Zip({
      {"[Content_Types].xml",
       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/"
       "content-types\"><Default Extension=\"xml\" ContentType=\"application/"
       "xml\"/><Override PartName=\"/word/document.xml\" ContentType=\""
       "application/vnd.openxmlformats-officedocument.wordprocessingml."
       "document.main+xml\"/></Types>"},
      {"_rels/.rels",
       "<Relationships " + rels_ns +
           "><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats."
           "org/officeDocument/2006/relationships/officeDocument\" "
           "Target=\"word/document.xml\"/></Relationships>"},
      {"word/_rels/document.xml.rels",
       "<Relationships " + rels_ns +
           "><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats."
           "org/officeDocument/2006/relationships/numbering\" "
           "Target=\"numbering.xml\"/></Relationships>"},
      {"word/numbering.xml", numbering},
      {"word/document.xml", xml},
  });
  // The package first, then its main XML, which main writes to the second file.
  return {package, xml};
}

std::pair<std::string, std::string> MakeOdt(uint64_t bytes, Rng& rng) {
  const std::string ns =
      "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
      "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
      "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\"";
  // The automatic styles define list style L1, which OdtBlock's lists use.
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<office:document-content " +
      ns +
      "><office:automatic-styles><text:list-style style:name=\"L1\">"
      "<text:list-level-style-number text:level=\"1\" "
      "style:num-format=\"1\" style:num-suffix=\".\"/>"
      "</text:list-style></office:automatic-styles><office:body>"
      "<office:text>\n";
  while (xml.size() < bytes) {
    xml += OdtBlock(rng);
  }
  xml += "</office:text></office:body></office:document-content>\n";
  // The mimetype entry comes first, as ZIP stores it uncompressed at the start.
  const std::string package = Zip({
      {"mimetype", "application/vnd.oasis.opendocument.text"},
      {"styles.xml", "<office:document-styles " + ns + "/>"},
      {"content.xml", xml},
  });
  return {package, xml};
}

bool WriteFile(const std::string& path, std::string_view bytes) {
  // Binary mode, so CR LF and other bytes reach the file as they are.
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::perror(path.c_str());
    return false;
  }
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose runs first, so the file is closed even after a short write; the result is true only if
  // both succeeded.
  return std::fclose(f) == 0 && ok;
}

// FNV-1a of the shape's name: each shape has its own fixed stream.
uint64_t Seed(std::string_view name) {
  // FNV-1a's 64-bit offset basis; each byte is mixed in with an xor and a multiply by the FNV
  // prime.
  uint64_t h = 0xCBF29CE484222325ull;
  for (char c : name)
    h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
  return h;
}

struct Shape {
  const char* name;
  // Each writer gets the sink, the target size and a generator seeded from the shape's name.
  void (*write)(Sink&, uint64_t, Rng&);
};
// Shapes are found by name in main; docx and odt are kept apart because they write two files.
const Shape kShapes[] = {
    {"prose", WriteProse},       {"oneline", WriteOneLine},
    {"spaces", WriteSpaces},     {"longwords", WriteLongWords},
    {"empty", WriteEmpty},       {"utf8", WriteUtf8},
    {"utf8wide", WriteUtf8Wide}, {"utf16", WriteUtf16},
    {"rtf", WriteRtf},           {"braille", WriteBraille},
    {"german", WriteGerman},
};

}  // namespace

int main(int argc, char** argv) {
  // Status 2 is for usage errors and an unknown shape, 1 for a file that cannot be written.
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_inputs <shape> <bytes> <file>\n");
    return 2;
  }
  using MakeDocument = std::pair<std::string, std::string> (*)(uint64_t, Rng&);
  const std::pair<const char*, MakeDocument> kDocuments[] = {{"docx", MakeDocx},
                                                             {"odt", MakeOdt}};
  // The document shapes are checked first, since they need two files and no sink.
  for (auto [name, make] : kDocuments) {
    if (std::strcmp(name, argv[1]) == 0) {
      Rng rng(Seed(name));
      // strtoull gives 0 for text that is not a number, which yields a document holding only its
      // opening and closing parts.
      auto [package, xml] = make(std::strtoull(argv[2], nullptr, 10), rng);
      // The XML file is written only if the package file was written.
      return WriteFile(argv[3], package) &&
                     WriteFile(std::string(argv[3]) + ".xml", xml)
                 ? 0
                 : 1;
    }
  }
  for (const Shape& shape : kShapes) {
    if (std::strcmp(shape.name, argv[1]) != 0)
      continue;
    std::FILE* f = std::fopen(argv[3], "wb");
    if (!f) {
      std::perror(argv[3]);
      return 1;
    }
    {
      // The inner scope ends the sink, and so writes its buffer, before the file is closed below.
      Sink out(f);
      Rng rng(Seed(shape.name));
      shape.write(out, std::strtoull(argv[2], nullptr, 10), rng);
    }
    // An error on closing, such as a late write failure, gives status 1.
    return std::fclose(f) == 0 ? 0 : 1;
  }
  // No shape of either table matched the name.
  std::fprintf(stderr, "make_inputs: unknown shape %s\n", argv[1]);
  return 2;
}
