// The RTF tokenizer. One pass over the data; every token is a view into it.
#include "format/rtf_tokenizer.h"

#include <algorithm>
#include <array>

namespace brlform {

namespace {

// Bytes that end a run of plain text.
constexpr std::array<bool, 256> MakeTextStops() {
  std::array<bool, 256> stops{};
  stops['\\'] = stops['{'] = stops['}'] = stops['\r'] = stops['\n'] = true;
  return stops;
}
constexpr std::array<bool, 256> kTextStops = MakeTextStops();

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexValue(char c) {
  if (IsDigit(c))
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

}  // namespace

RtfToken RtfTokenizer::Next() {
  while (pos_ < data_.size()) {
    const char c = data_[pos_];
    RtfToken token;
    switch (c) {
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
        ++pos_;  // line ends in the source are not text
        continue;
      case '\\':
        token = ReadEscape();
        if (token.kind != RtfTokenKind::kEnd) {
          return token;
        }
        continue;  // a dropped escape
      default:
        return ReadText();
    }
  }
  return RtfToken{};
}

// Answers kEnd for an escape that gives no token, so that Next() goes on.
RtfToken RtfTokenizer::ReadEscape() {
  ++pos_;  // the backslash
  if (pos_ >= data_.size()) {
    return RtfToken{};
  }
  const char c = data_[pos_];
  if (IsLetter(c)) {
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

RtfToken RtfTokenizer::ReadControlWord() {
  RtfToken token;
  token.kind = RtfTokenKind::kControlWord;
  const std::size_t start = pos_;
  while (pos_ < data_.size() && IsLetter(data_[pos_])) {
    ++pos_;
  }
  token.text = data_.substr(start, pos_ - start);
  token.param = ReadParam(token.has_param);
  if (pos_ < data_.size() && data_[pos_] == ' ') {
    ++pos_;  // the delimiting space belongs to the control word
  }
  if (token.text == "bin" && token.has_param && token.param > 0) {
    const std::size_t length = std::min<std::size_t>(
        static_cast<std::size_t>(token.param), data_.size() - pos_);
    token.kind = RtfTokenKind::kBinary;
    token.text = data_.substr(pos_, length);
    pos_ += length;
  }
  return token;
}

// Reads an optional signed decimal parameter; digits beyond the range are
// read but clamp the value.
std::int32_t RtfTokenizer::ReadParam(bool& has_param) {
  const bool negative =
      pos_ + 1 < data_.size() && data_[pos_] == '-' && IsDigit(data_[pos_ + 1]);
  if (negative) {
    ++pos_;
  }
  has_param = pos_ < data_.size() && IsDigit(data_[pos_]);
  std::int64_t value = 0;
  while (pos_ < data_.size() && IsDigit(data_[pos_])) {
    value = std::min<std::int64_t>(value * 10 + (data_[pos_] - '0'), kMaxParam);
    ++pos_;
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

RtfToken RtfTokenizer::ReadHexByte() {
  int value = 0;
  int digits = 0;
  while (digits < 2 && pos_ < data_.size()) {
    const int digit = HexValue(data_[pos_]);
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

RtfToken RtfTokenizer::ReadText() {
  const std::size_t start = pos_;
  const auto* bytes = reinterpret_cast<const unsigned char*>(data_.data());
  while (pos_ < data_.size() && !kTextStops[bytes[pos_]]) {
    ++pos_;
  }
  RtfToken token;
  token.kind = RtfTokenKind::kText;
  token.text = data_.substr(start, pos_ - start);
  return token;
}

}  // namespace brlform
