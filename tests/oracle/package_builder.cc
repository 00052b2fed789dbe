/*
 * Builds ZIP packages byte by byte for tests, with DOCX and ODT documents on top of them. BuildZip
 * writes each item's local header, data and optional descriptor in the given order, gathers the
 * central directory entries alongside, then appends the directory and the end records; Deflate
 * supplies the raw deflate data for method 8. DocxItems makes the content-types and relationship
 * parts that point at the main part, which MakeDocx adds last; the ODT builders wrap XML in an
 * office root and put the mimetype entry first.
 */
#include "oracle/package_builder.h"

#include <zlib.h>

#include <stdexcept>

namespace brlform::testing {

namespace {

// Little-endian, `width` bytes, higher bytes dropped: Put(out, 0x0102, 2) appends 02 01.
void Put(std::string& out, std::uint64_t value, int width) {
  for (int i = 0; i < width; ++i) {
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  }
}

// Put into every WordPart root, so parts built with it can use these prefixes without declaring
// them.
constexpr std::string_view kNamespaces =
    " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
    " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\""
    " xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/"
    "wordprocessingShape\""
    " xmlns:v=\"urn:schemas-microsoft-com:vml\""
    " xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\"";

// Starts with a space and ends with office:version, so OdfDocument can place it right after the
// root's name.
constexpr std::string_view kOdfNamespaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
    " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
    " office:version=\"1.3\"";

}  // namespace

// windowBits -MAX_WBITS gives raw deflate without zlib header or checksum, the form ZIP method 8
// stores; deflateBound plus 16 leaves room for one Z_FINISH call to finish, then the string is cut
// to total_out.
std::string Deflate(std::string_view data) {
  z_stream stream{};
  if (deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) !=
      Z_OK) {
    throw std::runtime_error("deflateInit2");
  }
  std::string out(deflateBound(&stream, data.size()) + 16, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

std::string BuildZip(const std::vector<ZipItem>& items, bool zip64) {
  std::string out, directory;
  for (const ZipItem& item : items) {
    const std::string data =
        item.deflate ? Deflate(item.content) : item.content;
    // The checksum is over the uncompressed content unless declared_crc replaces it; declared_size
    // likewise replaces only the uncompressed size, never the compressed one.
    const std::uint32_t crc =
        item.declared_crc.value_or(static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(item.content.data()),
                  static_cast<uInt>(item.content.size()))));
    const std::uint64_t size = item.declared_size.value_or(item.content.size());
    // Flag value 8 marks the sizes and checksum as following the data.
    const std::uint16_t flags =
        static_cast<std::uint16_t>(item.flags | (item.descriptor ? 8 : 0));
    const std::uint16_t method = item.deflate ? 8 : 0;
    const std::uint64_t offset = out.size();
    std::string extra;
    // ZIP64 extra block: header ID 1 and 24 bytes of payload holding uncompressed size, compressed
    // size and local header offset, 8 bytes each; the same block goes into the local header and
    // the directory entry.
    if (zip64) {
      Put(extra, 1, 2);
      Put(extra, 24, 2);
      Put(extra, size, 8);
      Put(extra, data.size(), 8);
      Put(extra, offset, 8);
    }
    // Local header: sizes left zero where a descriptor follows the data.
    Put(out, 0x04034b50, 4);
    Put(out, zip64 ? 45 : 20, 2);
    Put(out, flags, 2);
    Put(out, method, 2);
    Put(out, 0, 4);
    Put(out, item.descriptor ? 0 : crc, 4);
    // Compressed size, then uncompressed; 0xFFFFFFFF sends a reader to the extra block.
    Put(out, item.descriptor ? 0 : (zip64 ? 0xFFFFFFFF : data.size()), 4);
    Put(out, item.descriptor ? 0 : (zip64 ? 0xFFFFFFFF : size), 4);
    Put(out, item.name.size(), 2);
    Put(out, extra.size(), 2);
    out += item.name;
    out += extra;
    out += data;
    if (item.descriptor) {
      // Descriptor: signature, checksum, compressed and uncompressed sizes, 8 bytes each with
      // ZIP64 and 4 without.
      Put(out, 0x08074b50, 4);
      Put(out, crc, 4);
      Put(out, data.size(), zip64 ? 8 : 4);
      Put(out, size, zip64 ? 8 : 4);
    }
    Put(directory, 0x02014b50, 4);
    Put(directory, zip64 ? 45 : 20, 2);
    Put(directory, zip64 ? 45 : 20, 2);
    Put(directory, flags, 2);
    Put(directory, method, 2);
    Put(directory, 0, 4);
    Put(directory, crc, 4);
    Put(directory, zip64 ? 0xFFFFFFFF : data.size(), 4);
    Put(directory, zip64 ? 0xFFFFFFFF : size, 4);
    Put(directory, item.name.size(), 2);
    Put(directory, extra.size(), 2);
    Put(directory, 0, 2);
    Put(directory, 0, 2);
    Put(directory, 0, 2);
    Put(directory, 0, 4);
    Put(directory, zip64 ? 0xFFFFFFFF : offset, 4);
    directory += item.name;
    directory += extra;
  }
  const std::uint64_t directory_offset = out.size();
  out += directory;
  if (zip64) {
    // ZIP64 end record: 44 is its size after its first 12 bytes; it gives entry counts, directory
    // size and offset in 8 bytes each, and the locator after it points at record_offset and counts
    // one disk.
    const std::uint64_t record_offset = out.size();
    Put(out, 0x06064b50, 4);
    Put(out, 44, 8);
    Put(out, 45, 2);
    Put(out, 45, 2);
    Put(out, 0, 4);
    Put(out, 0, 4);
    Put(out, items.size(), 8);
    Put(out, items.size(), 8);
    Put(out, directory.size(), 8);
    Put(out, directory_offset, 8);
    Put(out, 0x07064b50, 4);
    Put(out, 0, 4);
    Put(out, record_offset, 8);
    Put(out, 1, 4);
  }
  // With ZIP64 the classic end record holds only the 0xFFFF and 0xFFFFFFFF markers, which send a
  // reader to the ZIP64 record.
  Put(out, 0x06054b50, 4);
  Put(out, 0, 2);
  Put(out, 0, 2);
  Put(out, zip64 ? 0xFFFF : items.size(), 2);
  Put(out, zip64 ? 0xFFFF : items.size(), 2);
  Put(out, zip64 ? 0xFFFFFFFF : directory.size(), 4);
  Put(out, zip64 ? 0xFFFFFFFF : directory_offset, 4);
  Put(out, 0, 2);
  return out;
}

// `root` comes without prefix: WordPart("settings", x) gives <w:settings ...>x</w:settings> after
// the XML declaration.
std::string WordPart(std::string_view root, std::string_view content) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<w:";
  xml += root;
  xml += kNamespaces;
  xml += ">";
  xml += content;
  xml += "</w:";
  xml += root;
  xml += ">";
  return xml;
}

std::vector<ZipItem> DocxItems(const std::map<std::string, std::string>& parts,
                               std::string_view main_name) {
  const std::string main(main_name);
  // For "word/document.xml" the folder is "word/" and the relationships go to
  // "word/_rels/document.xml.rels"; with no slash, rfind gives npos, slash + 1 wraps to 0, the
  // folder is empty and "doc.xml" gets "_rels/doc.xml.rels".
  const size_t slash = main.rfind('/');
  const std::string folder = main.substr(0, slash + 1);
  // Only the main part gets an Override; every other .xml part falls to the application/xml
  // default.
  std::string types =
      "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/"
      "package/2006/content-types\"><Default Extension=\"xml\" "
      "ContentType=\"application/xml\"/><Override PartName=\"/" +
      main +
      "\" ContentType=\"application/"
      "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
      "</Types>";
  std::string root_rels =
      "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas."
      "openxmlformats.org/package/2006/relationships\"><Relationship "
      "Id=\"rId1\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
      "relationships/officeDocument\" Target=\"/" +
      main + "\"/></Relationships>";
  std::string rels =
      "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas."
      "openxmlformats.org/package/2006/relationships\">";
  std::vector<ZipItem> items = {{"[Content_Types].xml", types},
                                {"_rels/.rels", root_rels}};
  int id = 1;
  // std::map visits parts in key order, so the ids follow the names: {numbering, styles} gives
  // rId1 numbering and rId2 styles; "core" takes no id and gets no relationship.
  for (const auto& [kind, xml] : parts) {
    if (kind == "core") {  // the package's properties, beside the main part
      items.push_back({"docProps/core.xml", xml});
      continue;
    }
    rels += "<Relationship Id=\"rId" + std::to_string(id++) +
            "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
            "relationships/" +
            kind + "\" Target=\"" + kind + ".xml\"/>";
    items.push_back({folder + kind + ".xml", xml});
  }
  rels += "</Relationships>";
  items.push_back({folder + "_rels/" + main.substr(slash + 1) + ".rels", rels});
  return items;
}

std::string MakeDocx(std::string_view body,
                     const std::map<std::string, std::string>& parts,
                     std::string_view main_name) {
  std::vector<ZipItem> items = DocxItems(parts, main_name);
  items.push_back(
      {std::string(main_name),
       WordPart("document", "<w:body>" + std::string(body) + "</w:body>")});
  return BuildZip(items);
}

namespace {

std::string OdfDocument(std::string_view root, std::string_view inner) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:";
  xml += root;
  xml += kOdfNamespaces;
  // Only the single-file form carries its media type as an attribute, having no mimetype entry.
  if (root == "document") {
    xml += " office:mimetype=\"application/vnd.oasis.opendocument.text\"";
  }
  xml += ">";
  xml += inner;
  xml += "</office:";
  xml += root;
  xml += ">";
  return xml;
}

}  // namespace

std::string MakeOdt(std::string_view text, std::string_view styles,
                    std::string_view automatic) {
  const std::string content =
      OdfDocument("document-content",
                  "<office:automatic-styles>" + std::string(automatic) +
                      "</office:automatic-styles><office:body><office:text>" +
                      std::string(text) + "</office:text></office:body>");
  const std::string styles_xml =
      OdfDocument("document-styles",
                  "<office:styles>" + std::string(styles) + "</office:styles>");
  // The mimetype entry comes first and is stored uncompressed (deflate false), as ODF packages
  // place it.
  return BuildZip(
      {{"mimetype", "application/vnd.oasis.opendocument.text", false},
       {"styles.xml", styles_xml},
       {"content.xml", content}});
}

std::string MakeOdtWithMeta(std::string_view text, std::string_view meta) {
  const std::string content = OdfDocument(
      "document-content", "<office:body><office:text>" + std::string(text) +
                              "</office:text></office:body>");
  const std::string meta_xml = OdfDocument(
      "document-meta", "<office:meta>" + std::string(meta) + "</office:meta>");
  return BuildZip(
      {{"mimetype", "application/vnd.oasis.opendocument.text", false},
       {"meta.xml", meta_xml},
       {"content.xml", content}});
}

std::string MakeFlatOdt(std::string_view text, std::string_view styles) {
  return OdfDocument("document",
                     "<office:styles>" + std::string(styles) +
                         "</office:styles><office:body><office:text>" +
                         std::string(text) + "</office:text></office:body>");
}

}  // namespace brlform::testing
