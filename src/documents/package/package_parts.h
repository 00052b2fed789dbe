// The parts of a ZIP package by name, and feeding one to an XML handler.
#ifndef BRLFORM_DOCUMENTS_PACKAGE_PACKAGE_PARTS_H_
#define BRLFORM_DOCUMENTS_PACKAGE_PACKAGE_PARTS_H_

#include <string>
#include <string_view>

#include "documents/package/xml_reader.h"
#include "documents/package/zip_archive.h"

namespace brlform {

// The entry `name` ('/' between folders, no leading '/'), its case ignored
// where no entry has it exactly; nullptr when there is none.
const ZipEntry* FindPart(const ZipArchive& zip, std::string_view name);

// Reads the entry through `handler` in pieces. With `reader`, the reader
// to use (one that the handler asks about namespaces); `use` says whether
// the handler keeps what it reads (see ZipLimits).
void ReadXmlPart(ZipArchive& zip, const ZipEntry& entry, XmlHandler& handler);
void ReadXmlPart(ZipArchive& zip, const ZipEntry& entry, XmlReader& reader,
                 EntryUse use = EntryUse::kKept);

// The part that `target` names, seen from the part `source`: relative to
// the source's folder, or from the package root when it begins with '/'.
std::string ResolvePartName(std::string_view source, std::string_view target);

}  // namespace brlform

#endif  // BRLFORM_DOCUMENTS_PACKAGE_PACKAGE_PARTS_H_
