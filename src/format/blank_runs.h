// Runs of blanks and tabs in a line, found without looking at every byte
// one by one where the line is held as ANSI bytes.
#ifndef BRLFORM_FORMAT_BLANK_RUNS_H_
#define BRLFORM_FORMAT_BLANK_RUNS_H_

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace brlform {
namespace blank_runs_internal {

constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
constexpr std::uint64_t kHigh = 0x8080808080808080ull;

// 0x80 in every byte of `x` that is zero, 0 in every other: exact for each
// byte, as no sum carries into the next one.
inline std::uint64_t ZeroBytes(std::uint64_t x) {
  return ~(((x & kLow7) + kLow7) | x | kLow7);
}

inline std::uint64_t Load(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, 8);
  return word;
}

}  // namespace blank_runs_internal

template <typename Unit>
bool IsBlankOrTab(Unit unit) {
  return unit == Unit(' ') || unit == Unit('\t');
}

// The end of the run of blanks and tabs that starts at `in`.
template <typename Unit>
const Unit* SkipBlanks(const Unit* in, const Unit* end) {
  while (in < end && IsBlankOrTab(*in)) {
    ++in;
  }
  return in;
}

// The same for ANSI bytes, eight at a time while all eight are blanks or
// tabs: long runs are what a text with tab-aligned columns is made of.
inline const char* SkipBlanks(const char* in, const char* end) {
  using namespace blank_runs_internal;
  while (end - in >= 8) {
    std::uint64_t word = Load(in);
    if ((ZeroBytes(word ^ 0x2020202020202020ull) |
         ZeroBytes(word ^ 0x0909090909090909ull)) != kHigh) {
      break;
    }
    in += 8;
  }
  while (in < end && IsBlankOrTab(*in)) {
    ++in;
  }
  return in;
}

// Where, from `from` on, the next tab stands or the next blank that another
// blank follows; text.size() if nowhere.
template <typename Unit>
size_t FindTabOrBlankPair(std::basic_string_view<Unit> text, size_t from) {
  for (size_t i = from; i < text.size(); ++i) {
    if (text[i] == Unit('\t') || (text[i] == Unit(' ') && i + 1 < text.size() &&
                                  text[i + 1] == Unit(' '))) {
      return i;
    }
  }
  return text.size();
}

// The same for ANSI bytes. Two blanks side by side are rare in running
// text, so windows of eight bytes that overlap by one, for the pair that
// straddles two windows, are looked at whole.
inline size_t FindTabOrBlankPair(std::string_view text, size_t from) {
  using namespace blank_runs_internal;
  size_t i = from;
  if constexpr (std::endian::native == std::endian::little) {
    for (; text.size() - i >= 8; i += 7) {
      std::uint64_t word = Load(text.data() + i);
      std::uint64_t tabs = ZeroBytes(word ^ 0x0909090909090909ull);
      std::uint64_t blanks = ZeroBytes(word ^ 0x2020202020202020ull);
      // The last byte is looked at again as the first of the next window.
      std::uint64_t found =
          (tabs | (blanks & (blanks >> 8))) & 0x0080808080808080ull;
      if (found != 0) {
        return i + static_cast<size_t>(std::countr_zero(found)) / 8;
      }
    }
  }
  return FindTabOrBlankPair<char>(text, i);
}

// Where, from `from` on, the next run of blanks and tabs begins that a line
// is to be rewritten for: one that holds a tab, or four blanks or more;
// text.size() if none. REQUIRES: `from` is 0 or the end of a run.
template <typename Unit>
size_t FindRunToRewrite(std::basic_string_view<Unit> text, size_t from) {
  for (;;) {
    size_t at = FindTabOrBlankPair(text, from);
    if (at == text.size()) {
      return at;
    }
    size_t start = at;
    while (start > from && text[start - 1] == Unit(' ')) {
      --start;  // blanks before a tab belong to its run
    }
    const Unit* run = text.data() + start;
    const Unit* run_end = SkipBlanks(run, text.data() + text.size());
    if (run_end - run >= 4 ||
        std::basic_string_view<Unit>(run, static_cast<size_t>(run_end - run))
                .find(Unit('\t')) != std::basic_string_view<Unit>::npos) {
      return start;
    }
    from = static_cast<size_t>(run_end - text.data());
  }
}

}  // namespace brlform

#endif  // BRLFORM_FORMAT_BLANK_RUNS_H_
