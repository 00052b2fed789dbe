// DOCX documents: the main part found through the package's relationships,
// and the text of the document read from it and its numbering, styles,
// settings and notes.
#ifndef BRLFORM_DOCUMENTS_DOCX_DOCX_READER_H_
#define BRLFORM_DOCUMENTS_DOCX_DOCX_READER_H_

#include <string>

#include "documents/document_text.h"

namespace brlform {

class ZipArchive;

// The name of the main document part when `zip` is a DOCX package (its
// [Content_Types].xml and _rels/.rels name a WordprocessingML main part
// that the package holds), else an empty string. Throws EZipError or
// EXmlError when those parts are broken.
std::string FindDocxMainPart(ZipArchive& zip);

// Reads the DOCX document whose main part is `main_part`, its body in
// pieces, never whole: `reading` says which reading it is (a first one
// checks the whole package and gathers into `facts` what the text needs in
// advance). The text goes to `sink` in pieces in the form
// documents/document_text.h describes, its note marks counted with the
// numbering in `facts` (kAgain) or as known before the body (kOnly).
// REQUIRES: `sink` null for a first reading and only then. Throws EZipError
// or EXmlError for a broken package, ReadingStopped when the sink answers
// false.
void ReadDocx(ZipArchive& zip, const std::string& main_part,
              DocumentFacts& facts, Reading reading, const TextSink* sink);

}  // namespace brlform

#endif  // BRLFORM_DOCUMENTS_DOCX_DOCX_READER_H_
