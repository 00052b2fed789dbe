// Documents in memory, read through the program's piece interface.
#include "oracle/document_in_memory.h"

#include <stdexcept>

#include "documents/load_error.h"
#include "documents/package/document_bytes.h"
#include "input/file_kind.h"

namespace brlform::testing {

DocumentKind DocumentKindOf(std::string_view data) {
  MemoryBytes bytes(data);
  return brlform::DocumentKindOf(bytes);
}

// Reads the bytes two ways and cross-checks them: once in a single pass with ReadDocumentOnce, and
// once by CheckDocument followed by ReadDocumentText. The two must agree on refusing, on notes and
// on hidden paragraphs, and on the text unless the single pass set read_again. The two-step text
// is returned, and an ELoadError from CheckDocument is rethrown when both readings refused.
std::u16string ReadDocumentText(std::string_view data, DocumentKind kind) {
  MemoryBytes bytes(data);
  std::u16string once;
  DocumentFacts once_facts;
  bool once_refused = false;
  try {
    once_facts = ReadDocumentOnce(bytes, kind, [&](std::u16string_view piece) {
      once += piece;
      return true;
    });
  } catch (const ELoadError&) {
    once_refused = true;
  }
  DocumentFacts facts;
  try {
    facts = CheckDocument(bytes, kind);
  } catch (const ELoadError&) {
    // A refusal by CheckDocument alone means the two readings disagree, which is thrown as a logic
    // error instead of the load error.
    if (!once_refused) {
      throw std::logic_error("the only reading took a document refused");
    }
    throw;
  }
  if (once_refused) {
    throw std::logic_error("the only reading refused a document taken");
  }
  if (once_facts.notes != facts.notes ||
      once_facts.hidden_paragraphs != facts.hidden_paragraphs) {
    throw std::logic_error("the only reading learnt other facts");
  }
  std::u16string text;
  brlform::ReadDocumentText(bytes, kind, facts, [&](std::u16string_view piece) {
    text += piece;
    return true;
  });
  // With read_again set, the single pass's text is not compared with the two-step text.
  if (!once_facts.read_again && once != text) {
    throw std::logic_error("the only reading gave another text");
  }
  return text;
}

}  // namespace brlform::testing
