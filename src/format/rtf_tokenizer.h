// The RTF tokenizer: cuts RTF data into braces, control words and symbols,
// \'hh bytes and runs of plain text, without interpreting them.
#ifndef BRLFORM_FORMAT_RTF_TOKENIZER_H_
#define BRLFORM_FORMAT_RTF_TOKENIZER_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace brlform {

enum class RtfTokenKind : std::uint8_t {
  kEnd,            // no data left
  kGroupStart,     // {
  kGroupEnd,       // }
  kControlWord,    // \name, \name123, \name-4; `text` is the name
  kControlSymbol,  // \ and one non-letter; `byte` is that character
  kHexByte,        // \'hh; `byte` is the value
  kText,           // plain characters; `text` is the run (never CR or LF)
  kBinary,         // the data of \binN, `text`; already skipped
};

struct RtfToken {
  RtfTokenKind kind = RtfTokenKind::kEnd;
  bool has_param = false;
  unsigned char byte = 0;
  std::int32_t param = 0;  // clamped to +-kMaxParam
  std::string_view text;
};

// Hands out the tokens of `data` one at a time. The data must outlive the
// tokenizer. Truncated or malformed escapes never fail: "\'" without hex
// digits and a backslash at the end are dropped, "\'4" gives the byte 4, a
// \binN that reaches past the end takes the rest of the data. A backslash
// before CR or LF gives the control symbol '\n' (a paragraph end).
class RtfTokenizer {
 public:
  static constexpr std::int32_t kMaxParam = 0x7fffffff;

  explicit RtfTokenizer(std::string_view data) : data_(data) {}

  RtfToken Next();

  // Bytes consumed so far.
  std::size_t position() const { return pos_; }

 private:
  RtfToken ReadEscape();
  RtfToken ReadControlWord();
  RtfToken ReadHexByte();
  RtfToken ReadText();
  std::int32_t ReadParam(bool& has_param);

  std::string_view data_;
  std::size_t pos_ = 0;
};

}  // namespace brlform

#endif  // BRLFORM_FORMAT_RTF_TOKENIZER_H_
