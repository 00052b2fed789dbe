// The load and write stages together, as a run goes, held byte for byte to
// the plain layout of the tests on random files: mostly Latin text with
// characters whose output byte differs from their code unit (€, „, ő, α, the
// em space, an emoji), in every encoding, in small files and in files long
// enough to be read in many pieces with lines read in parts.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "input/input_loader.h"
#include "layout/format_stage.h"
#include "layout/output_writer.h"
#include "oracle/ansi_text.h"
#include "oracle/line_list.h"
#include "oracle/reference_layout.h"
#include "test_util.h"

namespace brlform {
namespace {

// The byte each character is written as, as the program documents it:
// Windows-1252 where it has the character (€ 0x80, „ 0x84), a similar
// letter where there is an obvious one (ő as o), otherwise "?", one for a
// character beyond U+FFFF; the em space and α as the system converts them.
std::string ExpectedBytes(std::u16string_view text) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
      bytes += static_cast<char>(unit);
    } else if (unit == u'€') {
      bytes += '\x80';
    } else if (unit == u'„') {
      bytes += '\x84';
    } else if (unit == u'“') {
      bytes += '\x93';
    } else if (unit == u'ő') {
      bytes += 'o';
    } else if (unit == u'\u2003' || unit == u'α') {
      // The system's own conversion decides: the em space is a blank and
      // α a "?" on Linux; Windows' best fit writes α as "a".
      bytes += AnsiByte(unit);
    } else if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() &&
               text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      bytes += '?';
      ++i;
    } else {
      bytes += '?';
    }
  }
  return bytes;
}

enum class Encoding { kAnsi, kUtf8, kUtf16Le, kUtf16Be };

std::string FileBytes(const std::u16string& text, Encoding encoding) {
  switch (encoding) {
    case Encoding::kAnsi:
      return ExpectedBytes(text);  // only characters that Windows-1252 has
    case Encoding::kUtf8:
      return "\xEF\xBB\xBF" + testing::U8(text);
    default: {
      const bool big = encoding == Encoding::kUtf16Be;
      std::string bytes = big ? "\xFE\xFF" : "\xFF\xFE";
      for (char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit);
        bytes += big ? std::string{high, low} : std::string{low, high};
      }
      return bytes;
    }
  }
}

// Mostly Latin words, now and then one of the other characters; blanks,
// tabs, line ends of every kind, form feeds; `long_lines` adds lines far
// longer than a piece.
std::u16string RandomText(std::mt19937& random, bool ansi, bool long_lines) {
  auto pick = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  const std::u16string others =
      ansi ? u"€„“äöüß" : u"€„“äöüßőα\u2003\U0001F600";
  static const std::u16string kSeparators[] = {
      u" ",  u" ",  u" ",        u"  ", u"     ", u"\t",   u"\r\n",
      u"\n", u"\r", u"\r\n\r\n", u"\f", u"\v",    u" \t ", u"\n\n\n\n\n\n\n"};
  std::u16string text;
  const int words = long_lines ? 60000 : pick(0, 300);
  for (int w = 0; w < words; ++w) {
    const int length = pick(1, pick(0, 9) == 0 ? 60 : 9);
    for (int i = 0; i < length; ++i) {
      if (pick(0, 11) == 0) {
        // A pair stays whole: the emoji is the last of the others.
        size_t at =
            static_cast<size_t>(pick(0, static_cast<int>(others.size()) - 1));
        if (at > 0 && (others[at] & 0xFC00) == 0xDC00) {
          --at;
        }
        const size_t count = (others[at] & 0xFC00) == 0xD800 ? 2 : 1;
        text += others.substr(at, count);
      } else {
        text += static_cast<char16_t>(u'a' + pick(0, 25));
      }
    }
    const bool line_end = pick(0, long_lines ? 20000 : 8) == 0;
    text += line_end ? kSeparators[pick(6, std::size(kSeparators) - 1)]
                     : kSeparators[pick(0, 5)];
  }
  return text;
}

LayoutSettings RandomSettings(std::mt19937& random) {
  auto pick = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  LayoutSettings settings;
  settings.CharsPerLine =
      pick(kMinCharsPerLine, pick(0, 1) ? 40 : kMaxCharsPerLine);
  settings.LinesPerPage =
      pick(kMinLinesPerPage, pick(0, 1) ? 12 : kMaxLinesPerPage);
  settings.Indent = pick(kMinIndent, kMaxIndent);
  settings.StartNumber = pick(0, 3) == 0 ? 0 : pick(1, kMaxStartNumber);
  return settings;
}

void ExpectRunLikeOracle(const testing::ScopedTempDir& dir,
                         const std::u16string& text, Encoding encoding,
                         const LayoutSettings& settings) {
  testing::WriteFile(dir.File("in.txt"), FileBytes(text, encoding));
  TLineList paragraphs;
  const bool any = testing::ReferenceParagraphs(text, paragraphs);
  TFormatJob job;
  const std::u16string in = testing::U16(dir.File("in.txt"));
  const std::u16string out = testing::U16(dir.File("out.brl"));
  ASSERT_EQ(LoadInput(job, in), any);
  ASSERT_EQ(job.InputEmpty, !any);
  if (!any) {
    return;
  }
  ASSERT_TRUE(FormatText(job, settings));
  ASSERT_TRUE(SaveOutput(job, settings, in, out));
  const std::string expected =
      ExpectedBytes(testing::ReferenceLayout(paragraphs, settings));
  const std::string written = testing::ReadFile(dir.File("out.brl"));
  ASSERT_EQ(written.size(), expected.size());
  ASSERT_TRUE(written == expected)
      << "first difference at byte "
      << std::mismatch(written.begin(), written.end(), expected.begin()).first -
             written.begin();
}

TEST(PipelineDifferential, RandomFilesLikeThePlainLayout) {
  std::mt19937 random(20261217);
  testing::ScopedTempDir dir;
  for (int round = 0; round < 400; ++round) {
    const auto encoding = static_cast<Encoding>(round % 4);
    const LayoutSettings settings = RandomSettings(random);
    const std::u16string text =
        RandomText(random, encoding == Encoding::kAnsi, /*long_lines=*/false);
    SCOPED_TRACE("round " + std::to_string(round));
    ExpectRunLikeOracle(dir, text, encoding, settings);
    if (HasFatalFailure()) {
      return;
    }
  }
}

TEST(PipelineDifferential, LongFilesLikeThePlainLayout) {
  std::mt19937 random(17122026);
  testing::ScopedTempDir dir;
  for (int round = 0; round < 4; ++round) {
    const auto encoding = static_cast<Encoding>(round % 4);
    const LayoutSettings settings = RandomSettings(random);
    const std::u16string text =
        RandomText(random, encoding == Encoding::kAnsi, /*long_lines=*/true);
    SCOPED_TRACE("round " + std::to_string(round));
    ExpectRunLikeOracle(dir, text, encoding, settings);
    if (HasFatalFailure()) {
      return;
    }
  }
}

}  // namespace
}  // namespace brlform
