// Word-processor documents read straight from their files: DOCX, ODT and
// flat ODT, told apart by their content, never by the file name.
#ifndef BRLFORM_FORMAT_DOCUMENT_READER_H_
#define BRLFORM_FORMAT_DOCUMENT_READER_H_

#include <string>
#include <string_view>

#include "system/file_kind.h"

namespace brlform {

class TInputText;

enum class TDocumentKind {
  kNone,         // no word-processor document: plain text, RTF, other XML
  kDocx,         // a ZIP package with a WordprocessingML main part
  kOdt,          // a ZIP package whose first entry "mimetype" says ODF text
  kFlatOdt,      // XML whose root is an ODF text document
  kUnsupported,  // another ZIP package, an OLE compound file (.doc,
                 // encrypted packages): never to be read as text
};

// The kind of the file whose bytes are `data`. Never throws but
// std::bad_alloc; a broken package counts as kUnsupported.
TDocumentKind DocumentKindOf(std::string_view data);

// The text of the document `data` of kind `kind` (kDocx, kOdt or kFlatOdt)
// in the form of ReadRtfText: LF at every paragraph end and manual line
// break, a form feed at a page break, a tab between table cells. Throws
// ELoadError when the document is broken, or beyond the limits on its size.
std::u16string ReadDocumentText(std::string_view data, TDocumentKind kind);

// Reads the file `path` of kind `kind` into `input` when it is a
// word-processor document and answers true; false for every other file,
// which is then read the usual way. Throws ELoadError or EFileError when
// the document cannot be read (of an unsupported kind included).
bool LoadDocument(TInputText& input, std::u16string_view path, TFileKind kind);

}  // namespace brlform

#endif  // BRLFORM_FORMAT_DOCUMENT_READER_H_
