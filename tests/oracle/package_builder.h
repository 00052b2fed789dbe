// Small ZIP packages, DOCX and ODT documents made in memory for the tests,
// so that no binary fixture needs to be kept.
#ifndef BRLFORM_TESTS_ORACLE_PACKAGE_BUILDER_H_
#define BRLFORM_TESTS_ORACLE_PACKAGE_BUILDER_H_

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brlform::testing {

struct ZipItem {
  std::string name;
  std::string content;
  bool deflate = true;
  bool descriptor = false;  // sizes and checksum after the data
  std::uint16_t flags = 0;  // added to the general-purpose flags
  std::optional<std::uint64_t> declared_size = {};  // instead of the true size
  std::optional<std::uint32_t> declared_crc = {};
};

// A ZIP package of `items` in this order; with `zip64`, every size and
// offset in ZIP64 fields and a ZIP64 end record.
std::string BuildZip(const std::vector<ZipItem>& items, bool zip64 = false);

// Raw deflate of `data`.
std::string Deflate(std::string_view data);

// A DOCX package whose body holds `body` (WordprocessingML bound to the
// prefix w, and mc, wps, m declared), with the parts in `parts` ("numbering",
// "footnotes", "endnotes", "settings", "styles": the XML of each, which
// declares its own namespaces) related to the main part `main_name`.
// A part "core" becomes docProps/core.xml, the package's properties.
std::string MakeDocx(std::string_view body,
                     const std::map<std::string, std::string>& parts = {},
                     std::string_view main_name = "word/document.xml");

// The items of such a package but its main part, which the caller adds:
// [Content_Types].xml and _rels/.rels naming `main_name` the main part, each
// of `parts` and the main part's relationships to them.
std::vector<ZipItem> DocxItems(
    const std::map<std::string, std::string>& parts = {},
    std::string_view main_name = "word/document.xml");

// The root element of a part with the w namespace declared.
std::string WordPart(std::string_view root, std::string_view content);

// An ODT package whose office:text holds `text` (prefixes office, text,
// table, style, draw, xml declared), with `styles` in office:styles of
// styles.xml and `automatic` in office:automatic-styles of content.xml.
std::string MakeOdt(std::string_view text, std::string_view styles = "",
                    std::string_view automatic = "");
// An ODT package as MakeOdt's with `meta` in office:meta of meta.xml.
std::string MakeOdtWithMeta(std::string_view text, std::string_view meta);
// The same as a flat ODT.
std::string MakeFlatOdt(std::string_view text, std::string_view styles = "");

}  // namespace brlform::testing

#endif  // BRLFORM_TESTS_ORACLE_PACKAGE_BUILDER_H_
