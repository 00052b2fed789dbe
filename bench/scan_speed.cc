// Speed of the byte scans, the UTF-8 decoder and the encoders, in MB/s on a
// few megabytes of text held in memory: run by hand (build/scan_speed), as
// bench/run.sh is, never timed by the tests. Each figure is the best of
// several passes, so that a busy machine disturbs it less.
//   scan_speed [megabytes, default 8]
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "system/code_page.h"
#include "text/byte_scan.h"
#include "text/utf8_decoding.h"
#include "text/utf8_encoding.h"

namespace brlform {
namespace {

constexpr int kPasses = 7;

// Keeps the compiler from dropping a result that nothing else reads.
volatile std::size_t g_sink = 0;

// Lines of German prose, words apart by one blank, now and then two blanks
// or a tab; with `umlauts`, one word in five has an umlaut or sharp s.
std::u16string MakeProse(std::size_t units, bool umlauts) {
  static const char16_t* const kWords[] = {
      u"Der",     u"Braille", u"Zeile",    u"hat",   u"zweiunddreißig",
      u"Zeichen", u"und",     u"jede",     u"Seite", u"fünfundzwanzig",
      u"Zeilen",  u"Absätze", u"beginnen", u"mit",   u"Einzug"};
  std::u16string text;
  text.reserve(units + 64);
  unsigned state = 12345, column = 0;
  while (text.size() < units) {
    state = state * 1103515245u + 12345u;
    std::u16string_view word = kWords[(state >> 16) % 15];
    std::u16string plain(word);
    if (!umlauts) {
      for (char16_t& unit : plain) {
        unit = unit < 0x80 ? unit : u'e';
      }
    }
    text += plain;
    column += static_cast<unsigned>(plain.size()) + 1;
    if (column > 70) {
      text += u'\n';
      column = 0;
    } else {
      text += (state >> 8) % 40 == 0   ? u"  "
              : (state >> 8) % 97 == 0 ? u"\t"
                                       : u" ";
    }
  }
  text.resize(units);
  return text;
}

std::string Narrow(std::u16string_view text) {
  std::string bytes(text.size(), '\0');
  bytes.resize(EncodeAnsi(text, bytes.data()));
  return bytes;
}

// The best rate of `pass`, which reads `bytes` bytes, in MB/s.
void Measure(const char* name, std::size_t bytes,
             const std::function<std::size_t()>& pass) {
  double best = 1e30;
  for (int i = 0; i < kPasses; ++i) {
    const auto start = std::chrono::steady_clock::now();
    g_sink = g_sink + pass();
    const std::chrono::duration<double> took =
        std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  std::printf("%-34s %9.0f MB/s\n", name,
              static_cast<double>(bytes) / 1e6 / std::max(best, 1e-9));
}

void Run(std::size_t megabytes) {
  const std::size_t units = megabytes * 1000000;
  const std::u16string prose16 = MakeProse(units, false);
  const std::u16string german16 = MakeProse(units, true);
  const std::string prose = Narrow(prose16);
  const std::string ansi = Narrow(german16);
  const std::string utf8 = EncodeUtf8(german16);
  // Room for the widest output: a unit for each byte of the UTF-8 text.
  std::unique_ptr<char16_t[]> wide(new char16_t[utf8.size() + 16]);
  std::unique_ptr<char[]> narrow(new char[units + 16]);

  std::printf(
      "scans %s, %zu MB a pass, best of %d passes\n",
      kSse2Scans ? "SSE2, sixteen bytes at a time" : "one unit at a time",
      megabytes, kPasses);
  const char* const p = prose.data();
  const char* const p_end = p + prose.size();
  Measure("SkipAscii (ASCII prose)", prose.size(),
          [&] { return static_cast<std::size_t>(SkipAscii(p, p_end) - p); });
  Measure("CopyAscii to UTF-16", prose.size(), [&] {
    char16_t* out = wide.get();
    CopyAscii(p, p_end, out);
    return static_cast<std::size_t>(out - wide.get());
  });
  Measure("WidenBytes (Windows-1252, umlauts)", ansi.size(), [&] {
    WidenBytes(ansi.data(), ansi.data() + ansi.size(), wide.get(),
               AnsiDecodeTable().data());
    return static_cast<std::size_t>(wide[ansi.size() / 2]);
  });
  Measure("SkipPrintableAsciiExcept (\\{})", prose.size(), [&] {
    std::size_t stops = 0;
    for (const char* in = p; in < p_end; ++in, ++stops) {
      in = SkipPrintableAsciiExcept(in, p_end, '\\', '{', '}');
    }
    return stops;
  });
  const char16_t* const w = prose16.data();
  const char16_t* const w_end = w + prose16.size();
  Measure("FindUnit16 (line feeds)", prose16.size() * 2, [&] {
    std::size_t found = 0;
    for (const char16_t* in = w; in < w_end; ++in, ++found) {
      in = FindUnit16(in, w_end, u'\n');
    }
    return found;
  });
  Measure("FindLineControl16", prose16.size() * 2, [&] {
    std::size_t found = 0;
    for (const char16_t* in = w; in < w_end; ++in, ++found) {
      in = FindLineControl16(in, w_end);
    }
    return found;
  });
  Measure("FindTabOrBlankPair16", prose16.size() * 2, [&] {
    std::size_t found = 0;
    for (const char16_t* in = w; in < w_end; ++in, ++found) {
      in = SkipBlanksAndTabs16(FindTabOrBlankPair16(in, w_end), w_end);
    }
    return found;
  });
  // As the line breaking looks back for the last blank of each line of 32.
  Measure("FindLastUnit16 (lines of 32)", prose16.size() * 2, [&] {
    std::size_t found = 0;
    for (const char16_t* at = w; w_end - at >= 32; at += 32) {
      found += FindLastUnit16(at, at + 32, u' ') != nullptr;
    }
    return found;
  });
  Measure("DecodeUtf8 (German)", utf8.size(), [&] {
    std::size_t written = 0;
    DecodeUtf8(utf8, wide.get(), written);
    return written;
  });
  Measure("IsWellFormedUtf8 (German)", utf8.size(),
          [&] { return static_cast<std::size_t>(IsWellFormedUtf8(utf8)); });
  Measure("EncodeAnsi (German, UTF-16 in)", german16.size() * 2,
          [&] { return EncodeAnsi(german16, narrow.get()); });
  Measure("EncodeUtf8 (German, UTF-16 in)", german16.size() * 2,
          [&] { return EncodeUtf8(german16).size(); });
}

}  // namespace
}  // namespace brlform

int main(int argc, char** argv) {
  const long megabytes = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 8;
  if (megabytes < 1 || megabytes > 1000) {
    std::fprintf(stderr, "usage: scan_speed [megabytes, 1 to 1000]\n");
    return 2;
  }
  brlform::Run(static_cast<std::size_t>(megabytes));
  return 0;
}
