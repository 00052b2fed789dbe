// The title a document carries in its properties: DOCX (docProps/core.xml),
// ODT (meta.xml), flat ODT (office:meta) and RTF (\info, \title).
#ifndef BRLFORM_DOCUMENTS_DOCUMENT_TITLE_H_
#define BRLFORM_DOCUMENTS_DOCUMENT_TITLE_H_

#include <string>
#include <string_view>

#include "documents/document_reader.h"

namespace brlform {

// The dc:title of the document `bytes` of kind `kind`, blanks and control
// characters at its ends trimmed and inside it made single blanks; empty
// when it has none or the properties cannot be read (a flat ODT's within
// its first megabyte). Throws only what `bytes` throw when they cannot be
// read, and std::bad_alloc.
std::u16string ReadDocumentTitle(DocumentBytes& bytes, DocumentKind kind);

// The \title in the \info group of the RTF document that `rtf` begins:
// \'hh as Windows-1252, \uN with its replacement character skipped, the
// escaped \ { and } kept, other control words left out. Empty when the
// start holds none. Never throws but std::bad_alloc.
std::u16string ReadRtfTitle(std::string_view rtf);

// True when the title ReadRtfTitle finds in `rtf` is the one it finds in
// any longer start of the same document: the \info group that holds it
// ends in `rtf`.
bool RtfTitleIsWithin(std::string_view rtf);

}  // namespace brlform

#endif  // BRLFORM_DOCUMENTS_DOCUMENT_TITLE_H_
