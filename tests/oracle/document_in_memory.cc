// Documents in memory, read through the program's piece interface.
#include "oracle/document_in_memory.h"

#include "documents/package/document_bytes.h"
#include "input/file_kind.h"

namespace brlform::testing {

DocumentKind DocumentKindOf(std::string_view data) {
  MemoryBytes bytes(data);
  return brlform::DocumentKindOf(bytes);
}

std::u16string ReadDocumentText(std::string_view data, DocumentKind kind) {
  MemoryBytes bytes(data);
  const DocumentFacts facts = CheckDocument(bytes, kind);
  std::u16string text;
  brlform::ReadDocumentText(bytes, kind, facts, [&](std::u16string_view piece) {
    text += piece;
    return true;
  });
  return text;
}

}  // namespace brlform::testing
