// ODT and flat ODT documents: list styles, then the text of the body.
#ifndef BRLFORM_DOCUMENTS_ODT_ODT_READER_H_
#define BRLFORM_DOCUMENTS_ODT_ODT_READER_H_

#include <string>
#include <string_view>

#include "documents/document_text.h"

namespace brlform {

class DocumentBytes;
class ZipArchive;

// True when `zip` is an ODF text package: its first entry is "mimetype"
// and says application/vnd.oasis.opendocument.text; or it has no such
// entry, but content.xml, and its manifest (META-INF/manifest.xml) gives
// the package itself ("/") that media type.
bool IsOdtPackage(ZipArchive& zip);

// True when the XML `data` has an office:document root of that mime type.
// Never throws but std::bad_alloc.
bool IsFlatOdt(std::string_view data);

// Read the ODT package `zip` (styles.xml, then content.xml) and the flat
// ODT `bytes`, the body in pieces, never whole: `reading` says which
// reading it is (a first one checks the whole document and gathers into
// `facts` what the text needs in advance). The text goes to `sink` in
// pieces in the form documents/document_text.h describes, read with
// `facts` (kAgain) or as if no paragraph were hidden by an element inside
// it (kOnly). REQUIRES: `sink` null for a first reading and only then.
// Throw EZipError or EXmlError for broken documents, ReadingStopped when
// the sink answers false, what `bytes` throw when they cannot be read.
void ReadOdt(ZipArchive& zip, DocumentFacts& facts, Reading reading,
             const TextSink* sink);
void ReadFlatOdt(DocumentBytes& bytes, DocumentFacts& facts, Reading reading,
                 const TextSink* sink);

}  // namespace brlform

#endif  // BRLFORM_DOCUMENTS_ODT_ODT_READER_H_
