// Word-processor documents read from their bytes: DOCX, ODT and flat ODT,
// in pieces: neither the package nor the text is ever held whole. Which of
// them a file holds is told in the load stage, by its content.
// Layer: documents includes system and text only. Its format folders (rtf,
// docx, odt) include the shared files here and package/, never each other.
#ifndef BRLFORM_DOCUMENTS_DOCUMENT_READER_H_
#define BRLFORM_DOCUMENTS_DOCUMENT_READER_H_

#include "documents/document_text.h"
#include "documents/package/document_bytes.h"

namespace brlform {

enum class DocumentKind {
  kNone,         // no word-processor document: plain text, RTF, other XML
  kDocx,         // a ZIP package with a WordprocessingML main part
  kOdt,          // a ZIP package of ODF text (its "mimetype" or manifest)
  kFlatOdt,      // XML whose root is an ODF text document
  kUnsupported,  // another ZIP package, an OLE compound file (.doc,
                 // encrypted packages): never to be read as text
};

// The kind of the ZIP package `zip`: kDocx, kOdt, or kUnsupported for any
// other package and a broken one. Throws what `zip` throws when it cannot
// be read, and std::bad_alloc.
DocumentKind PackageKindOf(DocumentBytes& zip);

// The first reading of the document `bytes` of kind `kind` (kDocx, kOdt or
// kFlatOdt): reads it whole, in pieces, and answers what the reading of its
// text needs to know in advance. Throws ELoadError when the document is
// broken, or beyond the limits on its size; what `bytes` throw when they
// cannot be read or have changed.
DocumentFacts CheckDocument(DocumentBytes& bytes, DocumentKind kind);

// Reads the text of that document again and hands it to `sink` in pieces,
// as document_text.h says; `facts` are those CheckDocument answered. Ends
// without failure where the sink answers false. Throws as CheckDocument.
void ReadDocumentText(DocumentBytes& bytes, DocumentKind kind,
                      const DocumentFacts& facts, const TextSink& sink);

// Both at once, for a document that is read once: checks it as
// CheckDocument does while it hands its text to `sink`, and answers the
// facts. Where they say read_again, the text handed on took a fact that
// the document sets only after it (a note's number, a hidden paragraph)
// and is not the document's: ReadDocumentText with these facts gives that.
// Where the sink answers false the reading ends there, without failure and
// without checking the rest. Throws as CheckDocument.
DocumentFacts ReadDocumentOnce(DocumentBytes& bytes, DocumentKind kind,
                               const TextSink& sink);

}  // namespace brlform

#endif  // BRLFORM_DOCUMENTS_DOCUMENT_READER_H_
