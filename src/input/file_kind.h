// The one place where a file's kind is told from its first bytes: the kinds
// of text, the RTF signature, the containers word processors write, and
// which document such a container holds.
#ifndef BRLFORM_INPUT_FILE_KIND_H_
#define BRLFORM_INPUT_FILE_KIND_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "documents/document_reader.h"

namespace brlform {

enum TFileKind {
  fkUnreadable = 0,  // opening, reading or closing failed
  fkText = 1,        // no byte-order mark, no RTF signature; also empty
  fkUnicode = 2,     // a UTF-16 or UTF-32 byte-order mark, either order
  fkRtf = 3,         // begins with "{\r"
  fkUtf8 = 4,        // the UTF-8 byte-order mark
  fkZip = 5,         // a ZIP package ("PK", 3, 4 or an empty one): DOCX, ODT
  fkCompound = 6,    // an OLE compound file (D0 CF 11 E0): .doc, encrypted
  fkXml = 7,         // begins with "<": perhaps a flat ODT
};

// The kind of the file `file_name`. Never throws; changes nothing. A file
// shorter than four bytes is judged as if padded with zero bytes.
TFileKind DetectFileKind(std::u16string_view file_name);

// The kind of a file whose first four bytes (zero-padded) are `start`.
TFileKind FileKindOf(const unsigned char (&start)[4]);
// The kind of a file that begins with `start` (any length).
TFileKind FileKindOf(std::string_view start);

// An RTF document begins with "{\rtf"; a file of kind fkRtf may still be
// none and is then read as plain text.
bool IsRtfDocument(std::string_view start);

// How a plain-text file is written, by its byte-order mark.
enum class TextEncoding : std::uint8_t { kAnsi, kUtf8, kUtf16Le, kUtf16Be };

// The encoding of a plain-text file that begins with `start`; `mark` gets
// the length of its byte-order mark (0 for kAnsi).
TextEncoding EncodingOf(std::string_view start, std::size_t& mark);

// The word-processor document the file `bytes` holds: kNone for plain text,
// RTF and other XML. A package is read from its directory; of an XML file,
// only its start. A broken package counts as kUnsupported. Throws what
// `bytes` throw when they cannot be read, and std::bad_alloc.
DocumentKind DocumentKindOf(DocumentBytes& bytes);

}  // namespace brlform

#endif  // BRLFORM_INPUT_FILE_KIND_H_
