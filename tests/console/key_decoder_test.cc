// Key decoding from scripted bytes, with pauses standing for the gaps
// between key presses.
#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace brlform {
namespace {

constexpr int kPause = -10;  // a gap longer than any sequence wait

// Bytes with pauses; a wait with a time limit ends at a pause, a wait
// without one passes it. After the last byte the input has ended.
class ScriptedBytes : public ByteSource {
 public:
  ScriptedBytes(std::initializer_list<int> script) : script_(script) {}
  int NextByte(int timeout_ms) override {
    while (!script_.empty() && script_.front() == kPause) {
      if (timeout_ms >= 0) {
        return kByteTimedOut;
      }
      script_.pop_front();
    }
    if (script_.empty()) {
      return kByteEnded;
    }
    int byte = script_.front();
    script_.pop_front();
    return byte;
  }
  void Unread(unsigned char byte) override { script_.push_front(byte); }
  size_t left() const { return script_.size(); }

 private:
  std::deque<int> script_;
};

std::u16string DecodeAll(ByteSource& source, int keys,
                         char16_t (*decode)(ByteSource&)) {
  std::u16string out;
  for (int k = 0; k < keys; ++k) {
    out += decode(source);
  }
  return out;
}

TEST(KeyDecoder, TerminalKeys) {
  struct Case {
    const char* name;
    std::initializer_list<int> bytes;
    std::u16string keys;
  };
  const Case cases[] = {
      {"plain letters", {'j', 'N'}, u"jN"},
      {"CR and LF are Enter", {'\r', kPause, '\n'}, u"\r\r"},
      {"UTF-8 umlaut", {0xC3, 0xA4, 'x'}, u"\u00e4x"},
      {"three-byte character", {0xE2, 0x82, 0xAC}, u"\u20ac"},
      {"beyond U+FFFF", {0xF0, 0x9F, 0x98, 0x80, 'a'}, u"\uFFFDa"},
      {"stray continuation byte", {0x80, 'a'}, u"\uFFFDa"},
      // A sequence cut short is one key; what cut it begins the next.
      {"lead byte cut by a letter", {0xE4, 'j', '\r'}, u"\uFFFDj\r"},
      {"lead byte cut by Escape", {0xC3, 27}, u"\uFFFD\x1b"},
      {"lead byte cut by another character",
       {0xE2, 0xC3, 0xA4},
       u"\uFFFD\u00e4"},
      {"lead byte alone, then a pause", {0xC3, kPause, 'n'}, u"\uFFFDn"},
      {"Escape alone",
       {27, kPause, 'a'},
       u"\x1b"
       u"a"},
      {"cursor key skipped", {27, '[', 'A', kPause, 'j'}, u"j"},
      {"SS3 key skipped", {27, 'O', 'P', 'n'}, u"n"},
      {"sequence with parameters",
       {27, '[', '1', '5', ';', '2', '~', 'j'},
       u"j"},
      {"Linux console F1", {27, '[', '[', 'A', 'j'}, u"j"},
      {"Alt+key skipped", {27, 'x', kPause, 'j'}, u"j"},
      {"Alt+umlaut skipped", {27, 0xC3, 0xB6, 'n'}, u"n"},
      {"Escape twice", {27, 27, 'j'}, u"\x1bj"},
      {"end of input", {}, u"\x1b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedBytes source(c.bytes);
    EXPECT_EQ(
        DecodeAll(source, static_cast<int>(c.keys.size()), DecodeTerminalKey),
        c.keys);
    EXPECT_EQ(source.left(), 0u);
  }
}

// Redirected input knows no escape sequences: ESC is a key like any other.
TEST(KeyDecoder, StreamKeys) {
  struct Case {
    const char* name;
    std::initializer_list<int> bytes;
    std::u16string keys;
  };
  const Case cases[] = {
      {"j and LF", {'j', '\n'}, u"j\r"},
      {"CR LF gives two Enters", {'\r', '\n'}, u"\r\r"},
      {"umlaut", {0xC3, 0x9C}, u"\u00dc"},
      {"ESC and bracket", {27, '[', 'A'}, u"\x1b[A"},
      {"end of input gives Escape again and again", {'n'}, u"n\x1b\x1b"},
      {"truncated character at the end", {0xC3}, u"\uFFFD"},
      // A sequence cut short is one key; what cut it begins the next.
      {"two-byte lead, then j", {0xC3, 'j', '\n'}, u"\uFFFDj\r"},
      {"three-byte lead, then j", {0xE4, 'j', '\n'}, u"\uFFFDj\r"},
      {"four-byte sequence cut after two",
       {0xF0, 0x9F, 'j', '\n'},
       u"\uFFFDj\r"},
      {"sequence cut by the line end", {'j', 0xE2, 0x82, '\n'}, u"j\uFFFD\r"},
      {"sequence cut by another lead",
       {0xF0, 0xE2, 0x82, 0xAC},
       u"\uFFFD\u20ac"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedBytes source(c.bytes);
    EXPECT_EQ(
        DecodeAll(source, static_cast<int>(c.keys.size()), DecodeStreamKey),
        c.keys);
    EXPECT_EQ(source.left(), 0u);
  }
}

}  // namespace
}  // namespace brlform
