// The namespaces of ODT documents.
#ifndef BRLFORM_DOCUMENTS_ODT_ODT_NAMES_H_
#define BRLFORM_DOCUMENTS_ODT_ODT_NAMES_H_

#include <string_view>

namespace brlform {

// These namespace URIs are compared with the namespace the XML reader reports for elements and
// attributes, rather than with prefixes.
inline constexpr std::string_view kOfficeNs =
    "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
inline constexpr std::string_view kTextNs =
    "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
inline constexpr std::string_view kTableNs =
    "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
inline constexpr std::string_view kStyleNs =
    "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
inline constexpr std::string_view kDrawNs =
    "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0";
inline constexpr std::string_view kFoNs =
    "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0";
inline constexpr std::string_view kManifestNs =
    "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0";
// This is the namespace the xml prefix stands for. Its id attribute names the lists that
// text:continue-list refers to.
inline constexpr std::string_view kXmlNs =
    "http://www.w3.org/XML/1998/namespace";
// Matched against the mimetype entry, the manifest's entry for "/", and office:mimetype of a flat
// document.
inline constexpr std::string_view kTextMimeType =
    "application/vnd.oasis.opendocument.text";

}  // namespace brlform

#endif  // BRLFORM_DOCUMENTS_ODT_ODT_NAMES_H_
