// DOCX documents: the main part found through the package's relationships,
// and the text of the document read from it and its numbering, styles,
// settings and notes.
#ifndef BRLFORM_DOCUMENTS_DOCX_DOCX_READER_H_
#define BRLFORM_DOCUMENTS_DOCX_DOCX_READER_H_

#include <string>

namespace brlform {

class ZipArchive;

// The name of the main document part when `zip` is a DOCX package (its
// [Content_Types].xml and _rels/.rels name a WordprocessingML main part
// that the package holds), else an empty string. Throws EZipError or
// EXmlError when those parts are broken.
std::string FindDocxMainPart(ZipArchive& zip);

// The text of the DOCX document whose main part is `main_part`, in the form
// documents/document_text.h describes. Throws EZipError or EXmlError for a
// broken package.
std::u16string ReadDocxText(ZipArchive& zip, const std::string& main_part);

}  // namespace brlform

#endif  // BRLFORM_DOCUMENTS_DOCX_DOCX_READER_H_
