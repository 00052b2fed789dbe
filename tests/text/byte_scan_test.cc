#include "text/byte_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

namespace brlform {
namespace {

// The unit of a byte in a table for WidenBytes that marks every byte from
// 0x80 on as looked up.
char16_t Latin1Unit(char byte) {
  const auto b = static_cast<unsigned char>(byte);
  return static_cast<char16_t>(b < 0x80 ? b : b | 0x100);
}
const char16_t* const kLatin1Table = [] {
  static char16_t table[256];
  for (int b = 0; b < 256; ++b) {
    table[b] = Latin1Unit(static_cast<char>(b));
  }
  return table;
}();

// A table shaped like Windows-1252's: the bytes from 0xA0 on stand for their
// Latin-1 characters, those from 0x80 to 0x9F for others.
char16_t Cp1252LikeUnit(char byte) {
  const auto b = static_cast<unsigned char>(byte);
  return static_cast<char16_t>(b >= 0x80 && b < 0xA0 ? b | 0x2000 : b);
}
const char16_t* const kCp1252LikeTable = [] {
  static char16_t table[256];
  for (int b = 0; b < 256; ++b) {
    table[b] = Cp1252LikeUnit(static_cast<char>(b));
  }
  return table;
}();

// Every length across the sixteen-byte blocks, with the byte that ends a
// run at every position, each text in a heap block of its exact size so
// that the address sanitizer sees a read past its end; each scan must agree
// with a plain loop.
TEST(ByteScan, AgreesWithPlainLoopsAtEveryPosition) {
  for (size_t size = 0; size <= 40; ++size) {
    for (size_t at = 0; at <= size; ++at) {
      for (char stop : {'\x80', '\x9F', '\xA0', '\xFF', '\x1F', '\t', '\\', '{',
                        '}', ' '}) {
        SCOPED_TRACE(std::to_string(size) + " bytes, stop " +
                     std::to_string(static_cast<unsigned char>(stop)) + " at " +
                     std::to_string(at));
        std::unique_ptr<char[]> block(new char[size]);
        std::string text(size, 'a');
        if (at < size) {
          text[at] = stop;
          if (stop == ' ' && at + 1 < size) {
            text[at + 1] = ' ';  // a pair of blanks
          }
        }
        std::copy(text.begin(), text.end(), block.get());
        const char* begin = block.get();
        const char* end = begin + size;

        size_t ascii = text.find_first_of(std::string("\x80\x9F\xA0\xFF", 4));
        EXPECT_EQ(SkipAscii(begin, end) - begin,
                  static_cast<std::ptrdiff_t>(std::min(ascii, size)));

        size_t printable = 0;
        while (printable < size && text[printable] >= 0x20 &&
               text[printable] != '\\' && text[printable] != '{' &&
               text[printable] != '}') {
          ++printable;
        }
        EXPECT_EQ(SkipPrintableAsciiExcept(begin, end, '\\', '{', '}') - begin,
                  static_cast<std::ptrdiff_t>(printable));

        std::unique_ptr<char16_t[]> widened(new char16_t[size]);
        WidenBytes(begin, end, widened.get(), kLatin1Table);
        EXPECT_TRUE(
            std::equal(begin, end, widened.get(),
                       [](char a, char16_t b) { return Latin1Unit(a) == b; }));
        WidenBytes(begin, end, widened.get(), kCp1252LikeTable);
        EXPECT_TRUE(std::equal(
            begin, end, widened.get(),
            [](char a, char16_t b) { return Cp1252LikeUnit(a) == b; }));

        std::unique_ptr<char16_t[]> wide(new char16_t[size]);
        char16_t* out = wide.get();
        const char* copied = CopyAscii(begin, end, out);
        EXPECT_EQ(copied - begin, out - wide.get());
        EXPECT_EQ(copied - begin,
                  static_cast<std::ptrdiff_t>(std::min(ascii, size)));
        EXPECT_TRUE(std::equal(begin, copied, wide.get(),
                               [](char a, char16_t b) { return a == b; }));

        // The ASCII before the stop, widened in blocks of its exact size.
        const size_t run = std::min(ascii, size);
        std::unique_ptr<char[]> ascii_run(new char[run]);
        std::copy_n(begin, run, ascii_run.get());
        std::unique_ptr<char16_t[]> run_units(new char16_t[run]);
        WidenAscii(ascii_run.get(), run, run_units.get());
        EXPECT_TRUE(std::equal(begin, begin + run, run_units.get(),
                               [](char a, char16_t b) { return a == b; }));

        // The printable run copied while it is scanned, into room for as
        // many units as there are bytes.
        std::unique_ptr<char16_t[]> printable_units(new char16_t[size]);
        out = printable_units.get();
        const char* printable_end =
            CopyPrintableAsciiExcept(begin, end, out, '\\', '{', '}');
        EXPECT_EQ(printable_end - begin,
                  static_cast<std::ptrdiff_t>(printable));
        EXPECT_EQ(out - printable_units.get(),
                  static_cast<std::ptrdiff_t>(printable));
        EXPECT_TRUE(std::equal(begin, printable_end, printable_units.get(),
                               [](char a, char16_t b) { return a == b; }));
      }
    }
  }
}

// Runs taken one after another from the same bytes, as a reader takes
// them: from each stop the reader goes on a few bytes (an escape, a control
// word) or far (past the sixty-four bytes whose stops were found at once),
// and every run must be what CopyPrintableAsciiExcept copies from there.
// The bytes lie in a heap block of their exact size, and every run is
// written where the reader's room for as many units as bytes would take
// it, so that the address sanitizer sees a read or write past either end.
TEST(ByteScan, PrintableRunsAreCopiedOneAfterAnother) {
  std::mt19937 random(20261218);
  const std::string stops("\\{}\x80\xFF\x1F\r\n", 8);
  for (int round = 0; round < 400; ++round) {
    const size_t size = random() % 300;
    const unsigned gap = 1 + random() % 80;  // bytes between stops, about
    std::string text(size, 'a');
    for (char& byte : text) {
      if (random() % gap == 0) {
        byte = stops[random() % stops.size()];
      } else {
        byte = static_cast<char>(0x20 + random() % 0x60);
      }
    }
    SCOPED_TRACE(text);
    std::unique_ptr<char[]> block(new char[size]);
    std::copy(text.begin(), text.end(), block.get());
    const char* const begin = block.get();
    const char* const end = begin + size;
    std::unique_ptr<char16_t[]> room(new char16_t[size]);
    std::unique_ptr<char16_t[]> expected(new char16_t[size + 1]);

    PrintableRuns runs(begin, end, '\\', '{', '}');
    const char* in = begin;
    while (in < end) {
      char16_t* expected_out = expected.get();
      const char* expected_end =
          CopyPrintableAsciiExcept(in, end, expected_out, '\\', '{', '}');
      char16_t* out = room.get() + (in - begin);
      char16_t* const start = out;
      const char* run_end = runs.Copy(in, out);
      ASSERT_EQ(run_end - begin, expected_end - begin) << "from " << in - begin;
      ASSERT_EQ(out - start, expected_out - expected.get());
      ASSERT_TRUE(std::equal(start, out, expected.get()));
      const size_t step = random() % 4 == 0 ? random() % 150 : random() % 6;
      in = run_end + std::min<size_t>(step, static_cast<size_t>(end - run_end));
      if (in == run_end && in < end) {
        ++in;  // past the stop
      }
    }
  }
}

// The same for the scans over UTF-16 code units.
TEST(ByteScan, Utf16ScansAgreeWithPlainLoopsAtEveryPosition) {
  for (size_t size = 0; size <= 40; ++size) {
    for (size_t at = 0; at <= size; ++at) {
      for (char16_t stop :
           {u'\t', u' ', u'\n', u'\v', u'\f', u'\r', u'\x0E', u'\u0080',
            u'\u009F', u'\u00AD', u'\u00FC', u'\u0100', u'\u4E00', u'\xD83D',
            u'\xFDD0', u'\xFDD1', u'\xFDD6', u'\xFDD7', u'\xFF20'}) {
        SCOPED_TRACE(std::to_string(size) + " units, stop " +
                     std::to_string(stop) + " at " + std::to_string(at));
        std::u16string text(size, u'a');
        if (at < size) {
          text[at] = stop;
          if (stop == u' ' && at + 1 < size) {
            text[at + 1] = u' ';  // a pair of blanks
          }
        }
        std::unique_ptr<char16_t[]> block(new char16_t[size]);
        std::copy(text.begin(), text.end(), block.get());
        const char16_t* begin = block.get();
        const char16_t* end = begin + size;

        EXPECT_EQ(FindUnit16(begin, end, stop) - begin,
                  static_cast<std::ptrdiff_t>(std::min(text.find(stop), size)));

        EXPECT_EQ(FindLineControl16(begin, end) - begin,
                  static_cast<std::ptrdiff_t>(
                      std::min(text.find_first_of(u"\n\v\f\r"), size)));

        for (auto [low, high] : {std::pair{stop, stop},
                                 std::pair{u'\u0080', u'\u009F'},
                                 std::pair{u'\xFDD1', u'\xFDD6'},
                                 std::pair{u'\xD800', u'\xDFFF'}}) {
          EXPECT_EQ(AnyUnitBetween16(begin, end, low, high),
                    std::any_of(text.begin(), text.end(), [&](char16_t u) {
                      return u >= low && u <= high;
                    }))
              << std::to_string(low) << "-" << std::to_string(high);
        }

        const char16_t* last = FindLastUnit16(begin, end, stop);
        EXPECT_EQ(last == nullptr ? std::u16string::npos
                                  : static_cast<size_t>(last - begin),
                  text.rfind(stop));

        size_t trouble = std::min(text.find(u'\t'), text.find(u"  "));
        EXPECT_EQ(FindTabOrBlankPair16(begin, end) - begin,
                  static_cast<std::ptrdiff_t>(std::min(trouble, size)));

        // Soft hyphen, and a range of noncharacters, beside the rest.
        const bool to_rewrite =
            trouble != std::u16string::npos ||
            std::any_of(text.begin(), text.end(), [](char16_t u) {
              return (u >= u'\n' && u <= u'\r') || u == u'\u00AD' ||
                     (u >= u'\xFDD1' && u <= u'\xFDD6');
            });
        EXPECT_EQ(AnyTabBlankPairControlOr16(begin, end, u'\u00AD', u'\xFDD1',
                                             u'\xFDD6'),
                  to_rewrite);

        // Own bytes copied, others looked up, unless there is a surrogate;
        // not a byte written past the text.
        const bool has_surrogate =
            std::any_of(text.begin(), text.end(),
                        [](char16_t u) { return (u & 0xF800) == 0xD800; });
        std::string bytes(size + 16, '!');
        const bool narrowed =
            NarrowText(begin, size, bytes.data(), [](char16_t) { return '#'; });
        ASSERT_EQ(narrowed, !has_surrogate);
        if (narrowed) {
          EXPECT_TRUE(std::equal(
              text.begin(), text.end(), bytes.begin(), [](char16_t a, char b) {
                bool own = a < 0x80 || (a >= 0xA0 && a <= 0xFF);
                return own ? a == static_cast<unsigned char>(b) : b == '#';
              }));
          EXPECT_EQ(bytes.substr(size), std::string(16, '!'));
        }

        // A line's text: narrowed whole when every unit is its own byte,
        // refused otherwise.
        const bool all_own = std::all_of(
            text.begin(), text.end(),
            [](char16_t u) { return u < 0x80 || (u >= 0xA0 && u <= 0xFF); });
        std::string line(size + 16, '#');
        ASSERT_EQ(NarrowLatin1(begin, size, line.data()), all_own);
        if (all_own) {
          EXPECT_TRUE(std::equal(text.begin(), text.end(), line.begin(),
                                 [](char16_t a, char b) {
                                   return a == static_cast<unsigned char>(b);
                                 }));
          EXPECT_EQ(line.substr(size), std::string(16, '#'));
        }
      }
    }
  }
}

// Texts with many units to look up, in every block and in the overlap of
// the last two.
TEST(ByteScan, NarrowTextLooksUpEveryUnitThatIsNotItsOwnByte) {
  for (size_t size = 0; size <= 40; ++size) {
    std::u16string text;
    std::string expected;
    for (size_t i = 0; i < size; ++i) {
      const bool own = i % 3 == 1;
      text += own ? u'\u00E4' : i % 3 == 0 ? u'\u20AC' : u'\u0085';
      expected += own ? '\xE4' : i % 3 == 0 ? 'E' : 'C';
    }
    std::unique_ptr<char16_t[]> block(new char16_t[size]);
    std::copy(text.begin(), text.end(), block.get());
    std::string line(size, '!');
    ASSERT_TRUE(NarrowText(block.get(), size, line.data(), [](char16_t u) {
      return u == u'\u20AC' ? 'E' : 'C';
    }));
    EXPECT_EQ(line, expected) << size << " units";
  }
}

// Every x86-64 processor has SSE2, so every x86-64 build must scan sixteen
// bytes at a time; only the build that asks for the plain loops (the
// scalar tests) has them there. Elsewhere either path is right.
TEST(ByteScan, X86_64BuildsScanSixteenBytesAtATime) {
#if defined(BRLFORM_SCALAR_SCANS)
  EXPECT_FALSE(kSse2Scans) << "the plain loops were asked for";
#elif defined(__x86_64__) || defined(_M_X64)
  EXPECT_TRUE(kSse2Scans)
      << "an x86-64 build without the SSE2 scans runs several times slower";
#else
  GTEST_SKIP() << "no x86-64 processor: the scans may take either path";
#endif
}

// Runs of blanks and tabs of every length, ended at every block position.
TEST(ByteScan, SkipsBlanksAndTabs) {
  for (size_t size = 0; size <= 40; ++size) {
    for (size_t run = 0; run <= size; ++run) {
      std::u16string text(size, u'x');
      for (size_t i = 0; i < run; ++i) {
        text[i] = i % 3 == 0 ? u'\t' : u' ';
      }
      std::unique_ptr<char16_t[]> block(new char16_t[size]);
      std::copy(text.begin(), text.end(), block.get());
      EXPECT_EQ(
          SkipBlanksAndTabs16(block.get(), block.get() + size) - block.get(),
          static_cast<std::ptrdiff_t>(run))
          << size << " bytes, run of " << run;
    }
  }
}

}  // namespace
}  // namespace brlform
