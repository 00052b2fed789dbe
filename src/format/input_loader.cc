// The load stage: file kind, decoding and normalisation.
#include "format/input_loader.h"

#include <algorithm>
#include <string>

#include "format/input_normalisation.h"
#include "format/rtf_reader.h"
#include "format/text_decoding.h"
#include "system/file_kind.h"
#include "system/file_services.h"

namespace brlform {
namespace {

// A NUL in a plain-text file would end its text there, and the rest of the
// document would be lost without notice: such a file fails the load instead.
std::u16string DecodePlainText(std::string_view bytes) {
  std::u16string text = DecodeText(bytes);
  if (text.find(u'\0') != std::u16string::npos) {
    throw ELoadError("the text holds a NUL character");
  }
  return text;
}

// The text of an RTF document, or of the same bytes as plain text when they
// are no RTF after all.
std::u16string DecodeRtf(std::string_view bytes) {
  std::u16string text;
  if (!ReadRtfText(bytes, text)) {
    return DecodePlainText(bytes);
  }
  // A NUL escaped in the document carries no text; it must not end it.
  text.erase(std::remove(text.begin(), text.end(), u'\0'), text.end());
  return text;
}

}  // namespace

bool LoadInput(TFormatJob& job, const TRunSettings& settings) {
  job.InputEmpty = false;
  try {
    bool rtf = DetectFileKind(settings.InFile) == fkRtf;
    std::u16string text;
    {
      std::string bytes;
      ReadWholeFile(settings.InFile, bytes);
      text = rtf ? DecodeRtf(bytes) : DecodePlainText(bytes);
    }
    if (!NormaliseInput(std::move(text), job.InLines)) {
      job.InputEmpty = true;
      return false;
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace brlform
