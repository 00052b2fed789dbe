// Which word-processor document a package holds, and reading it as text.
#include "documents/document_reader.h"

#include "documents/docx/docx_reader.h"
#include "documents/load_error.h"
#include "documents/odt/odt_reader.h"
#include "documents/package/xml_reader.h"
#include "documents/package/zip_archive.h"

namespace brlform {

TDocumentKind PackageKindOf(std::string_view zip_bytes) {
  try {
    ZipArchive zip(zip_bytes);
    if (IsOdtPackage(zip)) {
      return TDocumentKind::kOdt;
    }
    if (!FindDocxMainPart(zip).empty()) {
      return TDocumentKind::kDocx;
    }
  } catch (const EZipError&) {
  } catch (const EXmlError&) {
  }
  return TDocumentKind::kUnsupported;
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

}  // namespace brlform
