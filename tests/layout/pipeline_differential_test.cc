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
#include "layout/random_inputs.h"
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

// Mostly Latin words, now and then one of the other characters.
std::u16string RandomText(std::mt19937& random, bool ansi, bool long_lines) {
  return testing::RandomText(
      random, ansi ? u"€„“äöüß" : u"€„“äöüßőα\u2003\U0001F600", long_lines);
}

using testing::RandomSettings;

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
