// Fuzz target: the bytes of a text file decoded by their byte-order mark and
// cut into the lines of a TLineList.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "format/encoded_text.h"
#include "format/line_list.h"
#include "format/text_decoding.h"
#include "text/utf8_encoding.h"
#include "fuzz_check.h"
#include "system/code_page.h"
#include "text/utf8_decoding.h"

namespace {

using brlform::AnsiByte;
using brlform::TAnsiDecoding;

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// What TLineList::Text gives back for `text`: cut at the first NUL, every
// line end (CR LF, lone CR, lone LF) as CR LF, and one after the last line.
std::u16string NormalizedLines(std::u16string_view text) {
  text = text.substr(0, text.find(u'\0'));
  std::u16string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' || text[i] == u'\n') {
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
        ++i;
      }
      out += u"\r\n";
    } else {
      out += text[i];
    }
  }
  if (!out.empty() && !out.ends_with(u"\r\n")) {
    out += u"\r\n";
  }
  return out;
}

// The UTF-8 decoders must agree: the strict one, the one straight to ANSI
// bytes, and the encoder back to UTF-8.
void CheckUtf8(std::string_view body, const std::u16string* text) {
  std::string ansi(body.size(), '\0');
  size_t written = 0;
  TAnsiDecoding ansi_result =
      brlform::DecodeUtf8AsAnsi(body, ansi.data(), written);
  ansi.resize(written);
  FUZZ_CHECK(brlform::IsWellFormedUtf8(body) == (text != nullptr));
  if (text == nullptr) {
    // The decoder may stop early at a character without ANSI byte.
    FUZZ_CHECK(ansi_result != TAnsiDecoding::kDone);
    return;
  }
  FUZZ_CHECK(ansi_result != TAnsiDecoding::kMalformed);
  FUZZ_CHECK(brlform::EncodeUtf8(*text) == body);
  if (ansi_result == TAnsiDecoding::kDone) {
    FUZZ_CHECK(ansi.size() == text->size());
    for (size_t i = 0; i < ansi.size(); ++i) {
      FUZZ_CHECK(ansi[i] == AnsiByte((*text)[i]));
    }
  }
}

// Decoded piece by piece as the loader reads it, the text has as many units
// and is written as the same bytes.
void CheckPieces(std::string_view body, brlform::TEncoding encoding,
                 const std::u16string& text) {
  std::u16string joined;
  brlform::DecodeInPieces(
      body, encoding,
      [&](std::string_view piece, bool) {
        brlform::AppendAnsiDecoded(piece, joined);
      },
      [&](std::u16string_view piece, bool) { joined.append(piece); });
  FUZZ_CHECK(joined.size() == text.size());
  std::string written, written_joined;
  brlform::AppendAnsi(text, written);
  brlform::AppendAnsi(joined, written_joined);
  FUZZ_CHECK(written == written_joined);
}

void CheckDecoding(std::string_view bytes, const std::u16string* text) {
  if (bytes.starts_with(kUtf8Mark)) {
    CheckUtf8(bytes.substr(3), text);
    if (text != nullptr) {
      CheckPieces(bytes.substr(3), brlform::TEncoding::kUtf8, *text);
    }
    return;
  }
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    // Only a mark followed by a single byte is refused.
    FUZZ_CHECK((text == nullptr) == (bytes.size() == 3));
    FUZZ_CHECK(text == nullptr || text->size() == (bytes.size() - 2) / 2);
    if (text != nullptr) {
      CheckPieces(bytes.substr(2),
                  bytes[0] == '\xFF' ? brlform::TEncoding::kUtf16Le
                                     : brlform::TEncoding::kUtf16Be,
                  *text);
    }
    return;
  }
  FUZZ_CHECK(text != nullptr && text->size() == bytes.size());
  const auto& table = brlform::AnsiDecodeTable();
  for (size_t i = 0; i < bytes.size(); ++i) {
    FUZZ_CHECK((*text)[i] == table[static_cast<unsigned char>(bytes[i])]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::u16string text;
  try {
    text = brlform::DecodeText(bytes);
  } catch (const brlform::ELoadError&) {
    CheckDecoding(bytes, nullptr);
    return 0;
  }
  CheckDecoding(bytes, &text);

  brlform::TLineList list;
  list.SetText(text);
  for (size_t i = 0; i < list.Count(); ++i) {
    std::u16string_view line = list.Line(i);
    FUZZ_CHECK(line.find_first_of(std::u16string_view(u"\r\n\0", 3)) ==
               std::u16string_view::npos);
  }
  FUZZ_CHECK(list.Text() == NormalizedLines(text));
  return 0;
}
