// Telling a file's kind of text from its first four bytes: the kinds of
// text, and the signatures of the containers word processors write.
#ifndef BRLFORM_SYSTEM_FILE_KIND_H_
#define BRLFORM_SYSTEM_FILE_KIND_H_

#include <string_view>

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

}  // namespace brlform

#endif  // BRLFORM_SYSTEM_FILE_KIND_H_
