// Which word-processor document a file holds, and reading it as text.
#include "format/document_reader.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "format/docx_reader.h"
#include "format/input_text.h"
#include "format/load_error.h"
#include "format/odt_reader.h"
#include "format/xml_reader.h"
#include "format/zip_archive.h"
#include "system/file_services.h"

namespace brlform {

namespace {

bool IsZip(std::string_view data) {
  return data.starts_with(std::string_view("PK\3\4", 4)) ||
         data.starts_with(std::string_view("PK\5\6", 4));
}

bool IsCompoundFile(std::string_view data) {
  return data.starts_with("\xD0\xCF\x11\xE0");
}

bool MayBeXml(std::string_view data) {
  if (data.starts_with("\xEF\xBB\xBF")) {
    data.remove_prefix(3);
  }
  return data.starts_with('<');
}

TDocumentKind PackageKind(std::string_view data) {
  ZipArchive zip(data);
  if (IsOdtPackage(zip)) {
    return TDocumentKind::kOdt;
  }
  if (!FindDocxMainPart(zip).empty()) {
    return TDocumentKind::kDocx;
  }
  return TDocumentKind::kUnsupported;
}

// The first `limit` bytes of `file`, or all of them when it is shorter.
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

}  // namespace

TDocumentKind DocumentKindOf(std::string_view data) {
  if (IsCompoundFile(data)) {
    return TDocumentKind::kUnsupported;
  }
  if (IsZip(data)) {
    try {
      return PackageKind(data);
    } catch (const EZipError&) {
    } catch (const EXmlError&) {
    }
    return TDocumentKind::kUnsupported;
  }
  if (MayBeXml(data) && IsFlatOdt(data)) {
    return TDocumentKind::kFlatOdt;
  }
  return TDocumentKind::kNone;
}

std::u16string ReadDocumentText(std::string_view data, TDocumentKind kind) {
  try {
    switch (kind) {
      case TDocumentKind::kDocx: {
        ZipArchive zip(data);
        return ReadDocxText(zip, FindDocxMainPart(zip));
      }
      case TDocumentKind::kOdt: {
        ZipArchive zip(data);
        return ReadOdtText(zip);
      }
      case TDocumentKind::kFlatOdt:
        return ReadFlatOdtText(data);
      case TDocumentKind::kNone:
      case TDocumentKind::kUnsupported:
        break;
    }
  } catch (const EZipError& error) {
    throw ELoadError(error.what());
  } catch (const EXmlError& error) {
    throw ELoadError(error.what());
  }
  throw ELoadError("the file is no document of a kind read");
}

bool LoadDocument(TInputText& input, std::u16string_view path, TFileKind kind) {
  if (kind != fkZip && kind != fkCompound && kind != fkXml && kind != fkUtf8) {
    return false;
  }
  // A flat ODT names itself in its root element, near the start: a text
  // file that only begins with "<" is not read whole to learn that it is
  // none. A package is read whole, as its directory stands at its end.
  constexpr size_t kXmlProbe = size_t{1} << 20;
  InputFile file(path);
  std::string bytes = ReadUpTo(
      file, kind == fkZip || kind == fkCompound ? SIZE_MAX : kXmlProbe);
  const TDocumentKind document = DocumentKindOf(bytes);
  if (document == TDocumentKind::kNone) {
    return false;
  }
  if (document == TDocumentKind::kFlatOdt && bytes.size() == kXmlProbe) {
    bytes += ReadUpTo(file, SIZE_MAX);
  }
  input.SetText(ReadDocumentText(bytes, document));
  return true;
}

}  // namespace brlform
