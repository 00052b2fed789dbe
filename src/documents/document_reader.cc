// Which word-processor document a package holds, and reading it as text.
#include "documents/document_reader.h"

#include "documents/docx/docx_reader.h"
#include "documents/load_error.h"
#include "documents/odt/odt_reader.h"
#include "documents/package/xml_reader.h"
#include "documents/package/zip_archive.h"

namespace brlform {

DocumentKind PackageKindOf(std::string_view zip_bytes) {
  try {
    ZipArchive zip(zip_bytes);
    if (IsOdtPackage(zip)) {
      return DocumentKind::kOdt;
    }
    if (!FindDocxMainPart(zip).empty()) {
      return DocumentKind::kDocx;
    }
  } catch (const EZipError&) {
  } catch (const EXmlError&) {
  }
  return DocumentKind::kUnsupported;
}

std::u16string ReadDocumentText(std::string_view data, DocumentKind kind) {
  try {
    switch (kind) {
      case DocumentKind::kDocx: {
        ZipArchive zip(data);
        return ReadDocxText(zip, FindDocxMainPart(zip));
      }
      case DocumentKind::kOdt: {
        ZipArchive zip(data);
        return ReadOdtText(zip);
      }
      case DocumentKind::kFlatOdt:
        return ReadFlatOdtText(data);
      case DocumentKind::kNone:
      case DocumentKind::kUnsupported:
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
