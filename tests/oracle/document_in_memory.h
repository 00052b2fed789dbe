// Documents read from bytes in memory, through the same pieces the program
// reads a file in: the kind, the first reading, and the whole text.
#ifndef BRLFORM_ORACLE_DOCUMENT_IN_MEMORY_H_
#define BRLFORM_ORACLE_DOCUMENT_IN_MEMORY_H_

#include <string>
#include <string_view>

#include "documents/document_reader.h"

namespace brlform::testing {

// The kind of the document `data`, as the load stage tells it of a file.
DocumentKind DocumentKindOf(std::string_view data);

// The text of the document `data` of kind `kind`, read as the program reads
// a file (a first reading, then the text in pieces), joined. Throws as
// CheckDocument. Reads it the other way as well, once (ReadDocumentOnce),
// and throws std::logic_error where the two ways disagree: one refuses
// the document and the other not, the facts differ, or the only reading's
// text, not marked to be read again, differs.
std::u16string ReadDocumentText(std::string_view data, DocumentKind kind);

}  // namespace brlform::testing

#endif  // BRLFORM_ORACLE_DOCUMENT_IN_MEMORY_H_
