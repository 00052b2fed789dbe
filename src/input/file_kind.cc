// File kinds by byte-order mark, RTF signature or container signature.
#include "input/file_kind.h"

#include <string>

#include "documents/odt/odt_reader.h"
#include "system/file_services.h"

namespace brlform {

TFileKind FileKindOf(const unsigned char (&b)[4]) {
  if (b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
    return fkUtf8;
  }
  if ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF) ||
      (b[0] == 0x00 && b[1] == 0x00 && b[2] == 0xFE && b[3] == 0xFF)) {
    return fkUnicode;  // UTF-16 marks, and the UTF-32 ones that begin alike
  }
  if (b[0] == 0x7B && b[1] == 0x5C && b[2] == 0x72) {
    return fkRtf;
  }
  if (b[0] == 'P' && b[1] == 'K' &&
      ((b[2] == 3 && b[3] == 4) || (b[2] == 5 && b[3] == 6))) {
    return fkZip;
  }
  if (b[0] == 0xD0 && b[1] == 0xCF && b[2] == 0x11 && b[3] == 0xE0) {
    return fkCompound;
  }
  if (b[0] == '<') {
    return fkXml;
  }
  return fkText;
}

TFileKind FileKindOf(std::string_view start) {
  unsigned char b[4] = {0, 0, 0, 0};
  for (std::size_t i = 0; i < 4 && i < start.size(); ++i) {
    b[i] = static_cast<unsigned char>(start[i]);
  }
  return FileKindOf(b);
}

TFileKind DetectFileKind(std::u16string_view file_name) {
  unsigned char start[4] = {0, 0, 0, 0};
  try {
    if (!ReadFileStart(file_name, reinterpret_cast<char*>(start), 4)) {
      return fkUnreadable;
    }
  } catch (const std::exception&) {
    return fkUnreadable;
  }
  return FileKindOf(start);
}

bool IsRtfDocument(std::string_view start) {
  return start.starts_with("{\\rtf");
}

TextEncoding EncodingOf(std::string_view start, std::size_t& mark) {
  mark = 0;
  if (start.starts_with("\xEF\xBB\xBF")) {
    mark = 3;
    return TextEncoding::kUtf8;
  }
  if (start.starts_with("\xFF\xFE")) {
    mark = 2;
    return TextEncoding::kUtf16Le;
  }
  if (start.starts_with("\xFE\xFF")) {
    mark = 2;
    return TextEncoding::kUtf16Be;
  }
  return TextEncoding::kAnsi;
}

DocumentKind DocumentKindOf(DocumentBytes& bytes) {
  // A flat ODT names itself in its root element, near the start: a text
  // file that only begins with "<" is not read whole to learn that it is
  // none.
  constexpr size_t kXmlProbe = size_t{1} << 20;
  std::string data(4, '\0');
  data.resize(bytes.ReadAt(0, data.data(), data.size()));
  switch (FileKindOf(data)) {
    case fkCompound:
      return DocumentKind::kUnsupported;
    case fkZip:
      return PackageKindOf(bytes);
    case fkUtf8:
      // XML may begin with the UTF-8 byte-order mark; other UTF-8 text
      // is known for none by its fourth byte.
      if (data.size() <= 3 || data[3] != '<') {
        return DocumentKind::kNone;
      }
      break;
    case fkXml:
      break;
    default:
      return DocumentKind::kNone;
  }
  data.resize(kXmlProbe);
  size_t filled = 0;
  for (size_t got = 1; got > 0 && filled < data.size(); filled += got) {
    got = bytes.ReadAt(filled, data.data() + filled, data.size() - filled);
  }
  data.resize(filled);
  return IsFlatOdt(data) ? DocumentKind::kFlatOdt : DocumentKind::kNone;
}

}  // namespace brlform
