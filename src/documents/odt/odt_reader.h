// ODT and flat ODT documents: list styles, then the text of the body.
#ifndef BRLFORM_DOCUMENTS_ODT_ODT_READER_H_
#define BRLFORM_DOCUMENTS_ODT_ODT_READER_H_

#include <string>
#include <string_view>

namespace brlform {

class ZipArchive;

// True when `zip` is an ODF text package: its first entry is "mimetype",
// stored, and says application/vnd.oasis.opendocument.text.
bool IsOdtPackage(ZipArchive& zip);

// True when the XML `data` has an office:document root of that mime type.
// Never throws but std::bad_alloc.
bool IsFlatOdt(std::string_view data);

// The text of the ODT package `zip` (styles.xml, then content.xml) and of
// the flat ODT `data`, in the form documents/document_text.h describes. Throw
// EZipError or EXmlError for broken documents.
std::u16string ReadOdtText(ZipArchive& zip);
std::u16string ReadFlatOdtText(std::string_view data);

}  // namespace brlform

#endif  // BRLFORM_DOCUMENTS_ODT_ODT_READER_H_
