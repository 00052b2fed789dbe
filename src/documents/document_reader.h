// Word-processor documents read from their bytes: DOCX, ODT and flat ODT.
// Which of them a file holds is told in the load stage, by its content.
#ifndef BRLFORM_DOCUMENTS_DOCUMENT_READER_H_
#define BRLFORM_DOCUMENTS_DOCUMENT_READER_H_

#include <string>
#include <string_view>

namespace brlform {

enum class DocumentKind {
  kNone,         // no word-processor document: plain text, RTF, other XML
  kDocx,         // a ZIP package with a WordprocessingML main part
  kOdt,          // a ZIP package whose first entry "mimetype" says ODF text
  kFlatOdt,      // XML whose root is an ODF text document
  kUnsupported,  // another ZIP package, an OLE compound file (.doc,
                 // encrypted packages): never to be read as text
};

// The kind of the ZIP package `zip`: kDocx, kOdt, or kUnsupported for any
// other package and a broken one. Never throws but std::bad_alloc.
DocumentKind PackageKindOf(std::string_view zip);

// The text of the document `data` of kind `kind` (kDocx, kOdt or kFlatOdt),
// written as document_text.h says. Throws ELoadError when the document is
// broken, or beyond the limits on its size.
std::u16string ReadDocumentText(std::string_view data, DocumentKind kind);

}  // namespace brlform

#endif  // BRLFORM_DOCUMENTS_DOCUMENT_READER_H_
