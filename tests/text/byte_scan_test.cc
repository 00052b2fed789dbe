#include "text/byte_scan.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "text/byte_copy.h"

namespace brlform {
namespace {

// Every length across the sixteen-byte blocks, with the byte that ends a
// run at every position, each text in a heap block of its exact size so
// that the address sanitizer sees a read past its end; each scan must agree
// with a plain loop.
TEST(ByteScan, AgreesWithPlainLoopsAtEveryPosition) {
  for (size_t size = 0; size <= 40; ++size) {
    for (size_t at = 0; at <= size; ++at) {
      for (char stop : {'\x80', '\xFF', '\x1F', '\t', '\\', '{', '}', ' '}) {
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

        size_t ascii = text.find_first_of(std::string("\x80\xFF", 2));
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

        size_t trouble = std::min(text.find('\t'), text.find("  "));
        EXPECT_EQ(FindTabOrBlankPair(begin, end) - begin,
                  static_cast<std::ptrdiff_t>(std::min(trouble, size)));

        size_t last = text.rfind(stop);
        const char* found = FindLastByte(begin, end, stop);
        EXPECT_EQ(found == nullptr ? std::string::npos
                                   : static_cast<size_t>(found - begin),
                  last);

        std::unique_ptr<char16_t[]> wide(new char16_t[size]);
        char16_t* out = wide.get();
        const char* copied = CopyAscii(begin, end, out);
        EXPECT_EQ(copied - begin, out - wide.get());
        EXPECT_EQ(copied - begin,
                  static_cast<std::ptrdiff_t>(std::min(ascii, size)));
        EXPECT_TRUE(std::equal(begin, copied, wide.get(),
                               [](char a, char16_t b) { return a == b; }));
      }
    }
  }
}

// The same for the scans over UTF-16 code units.
TEST(ByteScan, Utf16ScansAgreeWithPlainLoopsAtEveryPosition) {
  for (size_t size = 0; size <= 40; ++size) {
    for (size_t at = 0; at <= size; ++at) {
      for (char16_t stop : {u'\t', u' ', u'\n', u'\u0080', u'\u009F', u'\u00FC',
                            u'\u0100', u'\u4E00', u'\xD83D', u'\xFF20'}) {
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

        const char16_t* last = FindLastUnit16(begin, end, stop);
        EXPECT_EQ(last == nullptr ? std::u16string::npos
                                  : static_cast<size_t>(last - begin),
                  text.rfind(stop));

        size_t trouble = std::min(text.find(u'\t'), text.find(u"  "));
        EXPECT_EQ(FindTabOrBlankPair16(begin, end) - begin,
                  static_cast<std::ptrdiff_t>(std::min(trouble, size)));

        size_t own = 0;
        while (own < size &&
               (text[own] < 0x80 || (text[own] >= 0xA0 && text[own] <= 0xFF))) {
          ++own;
        }
        std::unique_ptr<char[]> bytes(new char[size]);
        char* out = bytes.get();
        const char16_t* narrowed = NarrowLatin1(begin, end, out);
        EXPECT_EQ(narrowed - begin, static_cast<std::ptrdiff_t>(own));
        EXPECT_EQ(out - bytes.get(), static_cast<std::ptrdiff_t>(own));
        EXPECT_TRUE(
            std::equal(begin, narrowed, bytes.get(), [](char16_t a, char b) {
              return a == static_cast<unsigned char>(b);
            }));
      }
    }
  }
}

// Runs of blanks and tabs of every length, ended at every block position.
TEST(ByteScan, SkipsBlanksAndTabs) {
  for (size_t size = 0; size <= 40; ++size) {
    for (size_t run = 0; run <= size; ++run) {
      std::string text(size, 'x');
      for (size_t i = 0; i < run; ++i) {
        text[i] = i % 3 == 0 ? '\t' : ' ';
      }
      std::unique_ptr<char[]> block(new char[size]);
      std::copy(text.begin(), text.end(), block.get());
      EXPECT_EQ(
          SkipBlanksAndTabs(block.get(), block.get() + size) - block.get(),
          static_cast<std::ptrdiff_t>(run))
          << size << " bytes, run of " << run;
    }
  }
}

TEST(ByteCopy, CopiesAndFillsEveryShortLength) {
  const std::string source = "Braille-Seitenformatierung mit brlform, Zeile 1";
  for (size_t count = 0; count <= source.size(); ++count) {
    std::string copy(source.size() + 16, '#');
    CopyBytes(copy.data(), source.data(), count);
    EXPECT_EQ(copy.substr(0, count), source.substr(0, count)) << count;
    EXPECT_EQ(copy.substr(count), std::string(source.size() + 16 - count, '#'))
        << count;

    // Not a byte past the count.
    std::string blanks(count + 16, '#');
    FillBlanks(blanks.data(), count);
    EXPECT_EQ(blanks, std::string(count, ' ') + std::string(16, '#')) << count;
  }
}

}  // namespace
}  // namespace brlform
