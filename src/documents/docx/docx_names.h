// The namespaces of DOCX documents, transitional and strict, and reading
// their attributes by local name.
#ifndef BRLFORM_DOCUMENTS_DOCX_DOCX_NAMES_H_
#define BRLFORM_DOCUMENTS_DOCX_DOCX_NAMES_H_

#include <string_view>

#include "documents/package/xml_reader.h"

namespace brlform {

inline bool IsWordNs(std::string_view ns) {
  return ns == "http://schemas.openxmlformats.org/wordprocessingml/2006/main" ||
         ns == "http://purl.oclc.org/ooxml/wordprocessingml/main";
}

inline bool IsMathNs(std::string_view ns) {
  return ns == "http://schemas.openxmlformats.org/officeDocument/2006/math" ||
         ns == "http://purl.oclc.org/ooxml/officeDocument/math";
}

inline constexpr std::string_view kMarkupCompatibilityNs =
    "http://schemas.openxmlformats.org/markup-compatibility/2006";

// The attribute `local` of the word namespace, or nullptr.
inline const std::string_view* WordAttr(const XmlAttributes& attributes,
                                        std::string_view local) {
  for (const XmlAttribute& attribute : attributes.list()) {
    if (attribute.local == local && IsWordNs(attribute.ns)) {
      return &attribute.value;
    }
  }
  return nullptr;
}

// The value of the attribute `local` (without namespace), or "".
inline std::string_view PlainAttr(const XmlAttributes& attributes,
                                  std::string_view local) {
  return attributes.Value({}, local);
}

}  // namespace brlform

#endif  // BRLFORM_DOCUMENTS_DOCX_DOCX_NAMES_H_
