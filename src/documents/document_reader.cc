// Which word-processor document a package holds, and reading it as text.
#include "documents/document_reader.h"

#include "documents/docx/docx_reader.h"
#include "documents/load_error.h"
#include "documents/odt/odt_reader.h"
#include "documents/package/xml_reader.h"
#include "documents/package/zip_archive.h"

namespace brlform {

namespace {

// One reading of the document; `sink` null for a first reading.
void Read(DocumentBytes& bytes, DocumentKind kind, DocumentFacts& facts,
          Reading reading, const TextSink* sink) {
  // Zip and XML errors become ELoadError. ReadingStopped, which is thrown when the sink answers
  // false, ends the reading without failure and without the check that the bytes are unchanged.
  try {
    switch (kind) {
      case DocumentKind::kDocx: {
        // DOCX and ODT are read through a ZipArchive over the bytes; flat ODT is read from the
        // bytes directly.
        ZipArchive zip(bytes);
        ReadDocx(zip, FindDocxMainPart(zip), facts, reading, sink);
        break;
      }
      case DocumentKind::kOdt: {
        ZipArchive zip(bytes);
        ReadOdt(zip, facts, reading, sink);
        break;
      }
      case DocumentKind::kFlatOdt:
        ReadFlatOdt(bytes, facts, reading, sink);
        break;
      case DocumentKind::kNone:
      case DocumentKind::kUnsupported:
        throw ELoadError("the file is no document of a kind read");
    }
  } catch (const ReadingStopped&) {
    return;
  } catch (const EZipError& error) {
    throw ELoadError(error.what());
  } catch (const EXmlError& error) {
    throw ELoadError(error.what());
  }
  // Read whole: the bytes must still be those read at the start.
  bytes.CheckUnchanged();
}

}  // namespace

DocumentKind PackageKindOf(DocumentBytes& zip_bytes) {
  // A broken package answers kUnsupported instead of throwing, because only zip and XML errors are
  // caught; any other exception passes on.
  try {
    ZipArchive zip(zip_bytes);
    // ODT is tested first, so a package that would match both answers kOdt.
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

DocumentFacts CheckDocument(DocumentBytes& bytes, DocumentKind kind) {
  DocumentFacts facts;
  // A first reading with no sink only gathers the facts.
  Read(bytes, kind, facts, Reading::kFirst, nullptr);
  return facts;
}

void ReadDocumentText(DocumentBytes& bytes, DocumentKind kind,
                      const DocumentFacts& facts, const TextSink& sink) {
  // A copy, because Read takes the facts by non-const reference; the caller's facts stay as
  // CheckDocument answered them.
  DocumentFacts known = facts;
  Read(bytes, kind, known, Reading::kAgain, &sink);
}

DocumentFacts ReadDocumentOnce(DocumentBytes& bytes, DocumentKind kind,
                               const TextSink& sink) {
  DocumentFacts facts;
  Read(bytes, kind, facts, Reading::kOnly, &sink);
  return facts;
}

}  // namespace brlform
