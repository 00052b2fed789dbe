// The load stage: file kind, decoding, and the test for an input without
// text.
#include "input/input_loader.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "documents/document_reader.h"
#include "documents/document_title.h"
#include "input/file_kind.h"
#include "system/file_services.h"

namespace brlform {
namespace {

// The next `limit` bytes of `file`, or all of them when fewer are left.
std::string ReadUpTo(InputFile& file, size_t limit) {
  constexpr size_t kPiece = size_t{1} << 20;
  std::string bytes;
  while (bytes.size() < limit) {
    const size_t old_size = bytes.size();
    bytes.resize(old_size + std::min(kPiece, limit - old_size));
    const size_t got =
        file.Read(bytes.data() + old_size, bytes.size() - old_size);
    bytes.resize(old_size + got);
    if (got == 0) {
      break;
    }
  }
  return bytes;
}

// Reads `file` of kind `kind` into job.Input, and its title into job.Title,
// when it is a word-processor document and answers true; false for every other file, which is then read
// the usual way. Throws ELoadError or EFileError when the document cannot be
// read (of an unsupported kind included).
bool LoadDocument(TFormatJob& job, InputFile& file, TFileKind kind) {
  if (kind != fkZip && kind != fkCompound && kind != fkXml && kind != fkUtf8) {
    return false;
  }
  // A flat ODT names itself in its root element, near the start: a text
  // file that only begins with "<" is not read whole to learn that it is
  // none. A package is read whole, as its directory stands at its end.
  constexpr size_t kXmlProbe = size_t{1} << 20;
  file.Rewind();
  std::string bytes = ReadUpTo(
      file, kind == fkZip || kind == fkCompound ? SIZE_MAX : kXmlProbe);
  const DocumentKind document = DocumentKindOf(bytes);
  if (document == DocumentKind::kNone) {
    return false;
  }
  if (document == DocumentKind::kFlatOdt && bytes.size() == kXmlProbe) {
    bytes += ReadUpTo(file, SIZE_MAX);
  }
  job.Input.SetText(ReadDocumentText(bytes, document));
  job.Title = ReadDocumentTitle(bytes, document);
  return true;
}

}  // namespace

bool LoadInput(TFormatJob& job, std::u16string_view in_file) {
  job.InputEmpty = false;
  try {
    auto file = std::make_unique<InputFile>(in_file);
    char start[4] = {};
    size_t got = 0;
    for (size_t n = 1; got < 4 && n > 0; got += n) {
      n = file->Read(start + got, 4 - got);
    }
    const TFileKind kind = FileKindOf(std::string_view(start, got));
    // DOCX and ODT come as UTF-16 text, as an RTF paragraph may.
    job.Title.clear();
    if (!LoadDocument(job, *file, kind)) {
      if (kind == fkRtf) {
        // The title stands in the header; the text is read from the start.
        constexpr size_t kRtfHeader = size_t{1} << 20;
        file->Rewind();
        job.Title = ReadRtfTitle(ReadUpTo(*file, kRtfHeader));
      }
      job.Input.LoadFile(std::move(file));
    }
    if (!job.Input.HasText()) {
      job.InputEmpty = true;
      return false;
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace brlform
