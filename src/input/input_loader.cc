// The load stage: file kind, decoding, and the test for an input without
// text.
#include "input/input_loader.h"

#include <algorithm>
#include <memory>
#include <string>

#include "documents/document_reader.h"
#include "documents/document_title.h"
#include "documents/load_error.h"
#include "input/file_bytes.h"
#include "input/file_kind.h"
#include "system/file_services.h"

namespace brlform {
namespace {

// The next `limit` bytes of `file`, or all of them when fewer are left.
std::string ReadUpTo(InputFile& file, size_t limit) {
  std::string bytes(limit, '\0');
  size_t got = 0;
  for (size_t n = 1; got < limit && n > 0; got += n) {
    n = file.Read(bytes.data() + got, limit - got);
  }
  bytes.resize(got);
  return bytes;
}

// Reads `file` of kind `kind` into job.Input (or keeps it there unread,
// with `keep`), and its title into job.Title, when it is a word-processor
// document and answers true; false for every other file, which is then
// read the usual way. Throws ELoadError or EFileError when the document
// cannot be read (of an unsupported kind included).
bool LoadDocument(TFormatJob& job, std::unique_ptr<InputFile>& file,
                  TFileKind kind, bool keep) {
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
  job.Title = ReadDocumentTitle(bytes, document);
  if (keep) {
    job.Input.KeepDocument(std::move(file), document);
  } else {
    job.Input.LoadDocument(std::move(file), document);
  }
  return true;
}

// The load's answer once job.Input is loaded: false, with job.InputEmpty,
// when it holds no text.
bool AnswerForText(TFormatJob& job) {
  job.InputEmpty = !job.Input.HasText();
  return !job.InputEmpty;
}

bool Load(TFormatJob& job, std::u16string_view in_file, bool keep) {
  job.InputEmpty = false;
  try {
    auto file = std::make_unique<InputFile>(in_file);
    char start[4] = {};
    size_t got = 0;
    for (size_t n = 1; got < 4 && n > 0; got += n) {
      n = file->Read(start + got, 4 - got);
    }
    const TFileKind kind = FileKindOf(std::string_view(start, got));
    job.Title.clear();
    // DOCX and ODT come as UTF-16 text, as an RTF paragraph may.
    if (!LoadDocument(job, file, kind, keep)) {
      if (kind == fkRtf) {
        // The title stands in the header, up to a mebibyte of it, mostly
        // in its first 64 KiB; the text is read from the start.
        constexpr size_t kRtfHeaderStart = size_t{1} << 16;
        constexpr size_t kRtfHeader = size_t{1} << 20;
        file->Rewind();
        std::string header = ReadUpTo(*file, kRtfHeaderStart);
        if (header.size() == kRtfHeaderStart && !RtfTitleIsWithin(header)) {
          header += ReadUpTo(*file, kRtfHeader - kRtfHeaderStart);
        }
        job.Title = ReadRtfTitle(header);
      }
      if (keep) {
        job.Input.KeepFile(std::move(file));
      } else {
        job.Input.LoadFile(std::move(file));
      }
    }
    if (job.Input.Kept()) {
      return true;  // the rest comes with its only reading
    }
    return AnswerForText(job);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

bool LoadInput(TFormatJob& job, std::u16string_view in_file) {
  return Load(job, in_file, false);
}

bool LoadInputKept(TFormatJob& job, std::u16string_view in_file) {
  return Load(job, in_file, true);
}

bool LoadKeptInput(TFormatJob& job) {
  job.InputEmpty = false;
  try {
    job.Input.CheckKept();
    return AnswerForText(job);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace brlform
