// Fuzz target: the bytes of a text file decoded by their byte-order mark and
// cut into the lines of a TLineList, and loaded as the program loads them.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "input/file_kind.h"
#include "input/input_text.h"
#include "oracle/line_list.h"
#include "oracle/page_sink.h"
#include "oracle/text_decoding.h"
#include "system/code_page.h"
#include "system/file_services.h"
#include "system/native_string.h"
#include "text/utf8_decoding.h"
#include "text/utf8_encoding.h"

namespace {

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

// The UTF-8 decoders must agree: the strict one, the check, and the encoder
// back to UTF-8.
void CheckUtf8(std::string_view body, const std::u16string* text) {
  FUZZ_CHECK(brlform::IsWellFormedUtf8(body) == (text != nullptr));
  if (text != nullptr) {
    FUZZ_CHECK(brlform::EncodeUtf8(*text) == body);
  }
}

// Loaded as the program loads a file, read in pieces, the text is the same
// (the program refuses a NUL, which the whole-text decoding keeps). An RTF
// document is read as RTF, which the RTF reader's target covers.
void CheckLoaded(std::string_view bytes, const std::u16string* text) {
  if (brlform::IsRtfDocument(bytes)) {
    return;
  }
  int fd = memfd_create("in", MFD_CLOEXEC);
  FUZZ_CHECK(fd >= 0);
  FUZZ_CHECK(write(fd, bytes.data(), bytes.size()) ==
             static_cast<ssize_t>(bytes.size()));
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  brlform::InputText input;
  bool loaded = true;
  try {
    input.LoadFile(
        std::make_unique<brlform::InputFile>(brlform::FromNativeString(path)));
  } catch (const brlform::ELoadError&) {
    loaded = false;
  }
  close(fd);
  const bool nul = text != nullptr && text->find(u'\0') != std::u16string::npos;
  FUZZ_CHECK(loaded == (text != nullptr && !nul));
  if (loaded) {
    FUZZ_CHECK(brlform::WholeText(input) == *text);
  }
}

void CheckDecoding(std::string_view bytes, const std::u16string* text) {
  if (bytes.starts_with(kUtf8Mark)) {
    CheckUtf8(bytes.substr(3), text);
    return;
  }
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    // Only a mark followed by a single byte is refused.
    FUZZ_CHECK((text == nullptr) == (bytes.size() == 3));
    FUZZ_CHECK(text == nullptr || text->size() == (bytes.size() - 2) / 2);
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
    CheckLoaded(bytes, nullptr);
    return 0;
  }
  CheckDecoding(bytes, &text);
  CheckLoaded(bytes, &text);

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
