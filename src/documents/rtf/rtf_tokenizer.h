// The RTF tokenizer: cuts RTF data into braces, control words and symbols,
// \'hh bytes and runs of plain text, without interpreting them.
#ifndef BRLFORM_DOCUMENTS_RTF_RTF_TOKENIZER_H_
#define BRLFORM_DOCUMENTS_RTF_RTF_TOKENIZER_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/byte_scan.h"

namespace brlform {

enum class RtfTokenKind : std::uint8_t {
  kEnd,            // no data left
  kGroupStart,     // {
  kGroupEnd,       // }
  kControlWord,    // \name, \name123, \name-4; `text` is the name
  kControlSymbol,  // \ and one non-letter; `byte` is that character
  kHexByte,        // \'hh; `byte` is the value
  kText,           // printable ASCII (0x20 to 0x7F), `text`
  kTextByte,       // one other byte of plain text, `byte` (never CR or LF)
  kBinary,         // the data of \binN, `text`; already skipped
  kMore,           // none yet: the window of data must move on first
};

struct RtfToken {
  RtfTokenKind kind = RtfTokenKind::kEnd;
  bool has_param = false;
  unsigned char byte = 0;
  std::int32_t param = 0;  // clamped to +-kMaxParam
  std::string_view text;
};

// Hands out the tokens of `data` one at a time. The data must outlive the
// tokenizer. A document read in pieces is given as a window of its data
// that moves on (SetWindow): a token is taken only where at least
// kMargin bytes follow in the window, or the window reaches the end of the
// document; Next answers kMore where the window must move on first. A
// control word of any length, its parameter too, is one token, also where it
// goes on past the window: a name longer than kLongestName letters is given
// as its first kLongestName + 1 letters, which name no control word.
// Truncated or malformed escapes never fail: "\'" without hex digits and a
// backslash at the end are dropped, "\'4" gives the byte 4, a \binN that
// reaches past the end takes the rest of the data. A backslash before CR or
// LF gives the control symbol '\n' (a paragraph end). Line ends in the data
// are no text and give no token.
//
// Plain text comes as runs of printable ASCII, which need no decoding in any
// code page a document may use, and every other byte on its own. The reader
// takes a token per character of formatted text, so the hot paths are
// defined here, to be inlined into it.
class RtfTokenizer {
 public:
  static constexpr std::int32_t kMaxParam = 0x7fffffff;
  // The bytes a token may take, and more than a look ahead of a few hundred
  // tokens needs, beyond runs of text.
  static constexpr std::size_t kMargin = std::size_t{1} << 16;
  // The longest name a control word may have.
  static constexpr std::size_t kLongestName = 32;

  explicit RtfTokenizer(std::string_view data)
      : pos_(data.data()), end_(data.data() + data.size()), soft_end_(end_) {}

  // Reads on in [begin, end); `last`: the data ends there.
  void SetWindow(const char* begin, const char* end, bool last) {
    pos_ = begin;
    end_ = end;
    soft_end_ = last || end - begin < static_cast<std::ptrdiff_t>(kMargin)
                    ? end
                    : end - kMargin;
    last_ = last;
  }
  // The bytes not yet read in the window.
  const char* pos() const { return pos_; }
  std::size_t Left() const { return static_cast<std::size_t>(end_ - pos_); }
  bool AtLastWindow() const { return last_; }
  // \bin data that reaches past the window: skipped when it moves on.
  std::uint64_t BinaryLeft() const { return binary_left_; }
  void SkipBinary(std::uint64_t count) { binary_left_ -= count; }

  RtfToken Next();

  // The reader's fast lane through running text: takes runs of plain text
  // and \'hh escapes while they last, and line ends in the data, as long as
  // `escaped` maps the escaped byte to a value of 0 (dropped) or more (then
  // put into the text). The units go into `sink.Room(count)`, then
  // `sink.Commit(units)`; a lane takes at most kLane bytes.
  // With `unicode_skip` 0 or 1 (\ucN), \uN of a character from U+0020 to
  // U+FFFF but the soft hyphen is taken too, with the one stand-in character
  // after it (a byte of plain text or a \'hh) where \uc1 asks for one.
  // A control word is taken where `sink.Word(name)` answers 0 (it changes
  // nothing) or a unit (its character, put into the text); the lane stops
  // before it where that is below 0. Groups may begin and end in the lane:
  // it answers how many more begin than end. Nothing in the lane changes
  // what a group holds, so each of them is a copy of the group the lane
  // began in; it stops before a brace that ends a group begun before it.
  // Stops before anything else, which Next() then reads.
  static constexpr std::size_t kLane = std::size_t{1} << 16;
  template <typename Sink>
  std::size_t TakeText(const std::array<std::int32_t, 256>& escaped,
                       std::int32_t unicode_skip, Sink& sink);

 private:
  enum ByteClass : std::uint8_t { kOther, kPrintable, kLetter, kDigit };
  static constexpr std::array<ByteClass, 256> MakeClasses();
  static const std::array<ByteClass, 256> kClasses;

  static int HexValue(char c);
  static ByteClass ClassOf(char c) {
    return kClasses[static_cast<unsigned char>(c)];
  }

  RtfToken ReadEscape();
  RtfToken ReadControlWord();
  RtfToken ContinueControlWord();
  void TakeBinary(RtfToken& token);
  RtfToken ReadHexByte();
  std::int32_t ReadParam(bool& has_param);
  static std::int64_t ParseParam(const char*& at, const char* end,
                                 bool& has_param);
  static const char* TakeUnicode(const char* pos, const char* end,
                                 std::int32_t unicode_skip, std::int32_t& unit);

  // A control word that goes on past the window, read a step at a time:
  // what of it is read so far; kNone when there is none.
  struct LongWord {
    enum Step : std::uint8_t { kNone, kName, kSign, kDigits, kSpace };
    Step step = kNone;
    bool negative = false;
    bool has_param = false;
    std::size_t name_size = 0;
    std::int64_t value = 0;
    std::array<char, kLongestName + 1> name{};
  };

  const char* pos_;
  const char* end_;
  const char* soft_end_;  // where a token may begin at most
  bool last_ = true;
  std::uint64_t binary_left_ = 0;
  LongWord word_;
};

// Letters and digits are printable too: every class but kOther is.
constexpr std::array<RtfTokenizer::ByteClass, 256> RtfTokenizer::MakeClasses() {
  std::array<ByteClass, 256> classes{};
  for (int c = 0x20; c < 0x80; ++c) {
    classes[c] = kPrintable;
  }
  for (int c = 'a'; c <= 'z'; ++c) {
    classes[c] = classes[c - 'a' + 'A'] = kLetter;
  }
  for (int c = '0'; c <= '9'; ++c) {
    classes[c] = kDigit;
  }
  classes['\\'] = classes['{'] = classes['}'] = kOther;
  return classes;
}

inline constexpr std::array<RtfTokenizer::ByteClass, 256>
    RtfTokenizer::kClasses = RtfTokenizer::MakeClasses();

[[gnu::always_inline]] inline RtfToken RtfTokenizer::Next() {
  if (word_.step != LongWord::kNone) [[unlikely]] {
    return ContinueControlWord();
  }
  while (pos_ < end_) {
    RtfToken token;
    switch (*pos_) {
      case '{':
        ++pos_;
        token.kind = RtfTokenKind::kGroupStart;
        return token;
      case '}':
        ++pos_;
        token.kind = RtfTokenKind::kGroupEnd;
        return token;
      case '\r':
      case '\n':
        ++pos_;
        if (pos_ >= soft_end_ && !last_) {
          token.kind = RtfTokenKind::kMore;
          return token;
        }
        continue;
      case '\\':
        token = ReadEscape();
        if (token.kind != RtfTokenKind::kEnd) {
          return token;
        }
        continue;  // a dropped escape
      default:
        break;
    }
    const char* start = pos_;
    pos_ = SkipPrintableAsciiExcept(pos_, pos_ < soft_end_ ? soft_end_ : end_,
                                    '\\', '{', '}');
    if (pos_ == start) {
      token.kind = RtfTokenKind::kTextByte;
      token.byte = static_cast<unsigned char>(*pos_++);
    } else {
      token.kind = RtfTokenKind::kText;
      token.text = std::string_view(start, static_cast<size_t>(pos_ - start));
    }
    return token;
  }
  return RtfToken{};
}

// Answers kEnd for an escape that gives no token, so that Next() goes on.
inline RtfToken RtfTokenizer::ReadEscape() {
  ++pos_;  // the backslash
  if (pos_ == end_) {
    return RtfToken{};
  }
  const char c = *pos_;
  if (ClassOf(c) == kLetter) {
    return ReadControlWord();
  }
  ++pos_;
  if (c == '\'') {
    return ReadHexByte();
  }
  RtfToken token;
  token.kind = RtfTokenKind::kControlSymbol;
  token.byte = (c == '\r') ? '\n' : static_cast<unsigned char>(c);
  return token;
}

inline RtfToken RtfTokenizer::ReadControlWord() {
  RtfToken token;
  token.kind = RtfTokenKind::kControlWord;
  const char* start = pos_;
  while (pos_ < end_ && ClassOf(*pos_) == kLetter) {
    ++pos_;
  }
  token.text = std::string_view(start, static_cast<size_t>(pos_ - start));
  token.param = ReadParam(token.has_param);
  // Where the name, a "-" or the digits reach the end of a window that is
  // not the last, the word may go on in the next one: it is read again a
  // step at a time, so that none of it is taken for text.
  if (end_ - pos_ <= 1 && !last_) [[unlikely]] {
    pos_ = start;
    word_ = LongWord{};
    word_.step = LongWord::kName;
    return ContinueControlWord();
  }
  if (pos_ < end_ && *pos_ == ' ') {
    ++pos_;  // the delimiting space belongs to the control word
  }
  TakeBinary(token);
  return token;
}

// The data of \binN when `token` is that word.
inline void RtfTokenizer::TakeBinary(RtfToken& token) {
  if (token.has_param && token.param > 0 && token.text.size() == 3 &&
      token.text == "bin") {
    const auto length =
        std::min<std::size_t>(static_cast<std::size_t>(token.param),
                              static_cast<std::size_t>(end_ - pos_));
    token.kind = RtfTokenKind::kBinary;
    token.text = std::string_view(pos_, length);
    pos_ += length;
    binary_left_ = static_cast<std::uint64_t>(token.param) - length;
  }
}

// Reads on in word_ as far as the window goes: the control word when it
// ends in the window (or the data ends), else kMore. A step that needs a
// byte of the next window leaves pos_ before it, so that the window keeps it.
// Rare, and kept out of the hot paths that call it.
[[gnu::noinline, gnu::cold]] inline RtfToken
RtfTokenizer::ContinueControlWord() {
  RtfToken token;
  token.kind = RtfTokenKind::kMore;
  const bool more = !last_;
  if (word_.step == LongWord::kName) {
    for (; pos_ < end_ && ClassOf(*pos_) == kLetter; ++pos_) {
      if (word_.name_size < word_.name.size()) {
        word_.name[word_.name_size++] = *pos_;
      }
    }
    if (pos_ == end_ && more) {
      return token;
    }
    word_.step = LongWord::kSign;
  }
  if (word_.step == LongWord::kSign) {
    if (end_ - pos_ < 2 && more) {
      return token;  // a "-" whose digit may come next
    }
    word_.negative =
        end_ - pos_ >= 2 && *pos_ == '-' && ClassOf(pos_[1]) == kDigit;
    pos_ += word_.negative ? 1 : 0;
    word_.step = LongWord::kDigits;
  }
  if (word_.step == LongWord::kDigits) {
    for (; pos_ < end_ && ClassOf(*pos_) == kDigit; ++pos_) {
      word_.has_param = true;
      word_.value =
          std::min<std::int64_t>(word_.value * 10 + (*pos_ - '0'), kMaxParam);
    }
    if (pos_ == end_ && more) {
      return token;
    }
    word_.step = LongWord::kSpace;
  }
  if (pos_ == end_ && more) {
    return token;  // the delimiting space may come next
  }
  if (pos_ < end_ && *pos_ == ' ') {
    ++pos_;
  }
  token.kind = RtfTokenKind::kControlWord;
  token.text = std::string_view(word_.name.data(), word_.name_size);
  token.has_param = word_.has_param;
  token.param =
      static_cast<std::int32_t>(word_.negative ? -word_.value : word_.value);
  word_.step = LongWord::kNone;
  TakeBinary(token);
  return token;
}

// Reads an optional signed decimal parameter; digits beyond the range are
// read but clamp the value.
// A control word's parameter at `at`: digits, with a "-" before them (only
// before a digit); `at` goes past it. The value stays within kMaxParam
// either way; `has_param` is false where no digit stands.
inline std::int64_t RtfTokenizer::ParseParam(const char*& at, const char* end,
                                             bool& has_param) {
  const bool negative =
      end - at >= 2 && *at == '-' && ClassOf(at[1]) == kDigit;
  if (negative) {
    ++at;
  }
  has_param = at < end && ClassOf(*at) == kDigit;
  std::int64_t value = 0;
  while (at < end && ClassOf(*at) == kDigit) {
    value = std::min<std::int64_t>(value * 10 + (*at - '0'), kMaxParam);
    ++at;
  }
  return negative ? -value : value;
}

inline std::int32_t RtfTokenizer::ReadParam(bool& has_param) {
  return static_cast<std::int32_t>(ParseParam(pos_, end_, has_param));
}

inline int RtfTokenizer::HexValue(char c) {
  static constexpr auto kHexValues = [] {
    std::array<std::int8_t, 256> values{};
    values.fill(-1);
    for (int c = 0; c < 10; ++c) {
      values['0' + c] = static_cast<std::int8_t>(c);
    }
    for (int c = 0; c < 6; ++c) {
      values['a' + c] = values['A' + c] = static_cast<std::int8_t>(10 + c);
    }
    return values;
  }();
  return kHexValues[static_cast<unsigned char>(c)];
}

inline RtfToken RtfTokenizer::ReadHexByte() {
  int value = 0;
  int digits = 0;
  while (digits < 2 && pos_ < end_) {
    const int digit = HexValue(*pos_);
    if (digit < 0) {
      break;
    }
    value = value * 16 + digit;
    ++digits;
    ++pos_;
  }
  RtfToken token;
  if (digits > 0) {
    token.kind = RtfTokenKind::kHexByte;
    token.byte = static_cast<unsigned char>(value);
  }
  return token;
}

// \uN at `pos` (the backslash), as the fast lane takes it: answers where
// it ends, with its stand-in, and its unit in `unit`; or nullptr where the
// reader must see it (another character, another stand-in, the end of the
// lane's data).
inline const char* RtfTokenizer::TakeUnicode(const char* pos, const char* end,
                                             std::int32_t unicode_skip,
                                             std::int32_t& unit) {
  // "\u", an optional "-", digits: a letter after "u" is another word.
  const char* at = pos + 2;
  bool has_param = false;
  const std::int64_t value = ParseParam(at, end, has_param);
  if (!has_param || unicode_skip > 1) {
    return nullptr;
  }
  if (at == end) {
    return nullptr;  // the digits may go on past the lane's data
  }
  if (*at == ' ') {
    ++at;  // the delimiting space belongs to the control word
  }
  const std::int64_t code = value < 0 ? 0x10000 + value : value;
  constexpr std::int64_t kSoftHyphen = 0xAD;
  if (code < 0x20 || code > 0xFFFF || code == kSoftHyphen) {
    return nullptr;
  }
  if (unicode_skip == 1) {
    if (at >= end) {
      return nullptr;
    }
    if (ClassOf(*at) != kOther) {
      ++at;  // a character of plain text
    } else if (end - at >= 4 && at[0] == '\\' && at[1] == '\'' &&
               HexValue(at[2]) >= 0 && HexValue(at[3]) >= 0) {
      at += 4;
    } else {
      return nullptr;
    }
  }
  unit = static_cast<std::int32_t>(code);
  return at;
}

template <typename Sink>
std::size_t RtfTokenizer::TakeText(
    const std::array<std::int32_t, 256>& escaped, std::int32_t unicode_skip,
    Sink& sink) {
  if (word_.step != LongWord::kNone || pos_ >= soft_end_) {
    return 0;  // the rest of a control word, or a token, which Next() reads
  }
  const char* pos = pos_;
  const char* const end =
      pos + std::min(static_cast<std::size_t>(soft_end_ - pos), kLane);
  // Every byte gives at most one unit.
  char16_t* const room = sink.Room(static_cast<std::size_t>(end - pos));
  char16_t* out = room;
  std::size_t opened = 0;
  PrintableRuns runs(pos, end, '\\', '{', '}');
  for (;;) {
    pos = runs.Copy(pos, out);
    if (end - pos < 4) {
      break;  // what is left of the lane goes to Next()
    }
    if (pos[0] == '\\') {
      if (pos[1] == '\'') {
        const int high = HexValue(pos[2]), low = HexValue(pos[3]);
        const std::int32_t value =
            (high | low) >= 0 ? escaped[high * 16 + low] : -1;
        if (value < 0) {
          break;
        }
        if (value > 0) {
          *out++ = static_cast<char16_t>(value);
        }
        pos += 4;
        continue;
      }
      if (pos[1] == 'u' && (ClassOf(pos[2]) == kDigit || pos[2] == '-')) {
        std::int32_t unit;
        const char* after = TakeUnicode(pos, end, unicode_skip, unit);
        if (after == nullptr) {
          break;
        }
        *out++ = static_cast<char16_t>(unit);
        pos = after;
        continue;
      }
      if (ClassOf(pos[1]) != kLetter) {
        break;
      }
      // A control word: its name, parameter and delimiting space.
      const char* at = pos + 1;
      while (at < end && ClassOf(*at) == kLetter) {
        ++at;
      }
      const std::string_view name(pos + 1, static_cast<size_t>(at - pos - 1));
      bool has_param = false;
      ParseParam(at, end, has_param);
      if (at == end || name.size() > kLongestName || name == "bin") {
        break;
      }
      const std::int32_t unit = sink.Word(name);
      if (unit < 0) {
        break;
      }
      if (unit > 0) {
        *out++ = static_cast<char16_t>(unit);
      }
      pos = at + (*at == ' ' ? 1 : 0);
    } else if (*pos == '{') {
      ++opened;
      ++pos;
    } else if (*pos == '}' && opened > 0) {
      --opened;
      ++pos;
    } else if (*pos == '\r' || *pos == '\n') {
      ++pos;
    } else {
      break;
    }
  }
  sink.Commit(static_cast<std::size_t>(out - room));
  pos_ = pos;
  return opened;
}

}  // namespace brlform

#endif  // BRLFORM_DOCUMENTS_RTF_RTF_TOKENIZER_H_
