// The load stage: file kind, decoding, and the test for an input without
// text.
#include "input/input_loader.h"

#include <memory>

#include "documents/document_reader.h"
#include "documents/load_error.h"
#include "input/file_bytes.h"
#include "input/file_kind.h"
#include "system/file_services.h"

namespace brlform {
namespace {

// Reads `file` of kind `kind` into `input` when it is a word-processor
// document and answers true; false for every other file, which is then read
// the usual way. Throws ELoadError or EFileError when the document cannot be
// read (of an unsupported kind included).
bool LoadDocument(InputText& input, std::unique_ptr<InputFile>& file,
                  TFileKind kind) {
  if (kind != fkZip && kind != fkCompound && kind != fkXml && kind != fkUtf8) {
    return false;
  }
  FileBytes bytes(*file);
  const DocumentKind document = DocumentKindOf(bytes);
  if (document == DocumentKind::kNone) {
    return false;
  }
  if (document == DocumentKind::kUnsupported) {
    throw ELoadError("the file is no document of a kind read");
  }
  input.LoadDocument(std::move(file), document);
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
    if (!LoadDocument(job.Input, file, kind)) {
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
