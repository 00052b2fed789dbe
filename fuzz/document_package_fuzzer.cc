// Fuzz target: the document reader, on the input as a file of its own, as
// the main part of a DOCX package and as the content of an ODT package, read
// from memory through the pieces the program reads a file in (the first
// reading, then the text). It must never crash or hang; the text it gives
// ends with a line end and holds nothing of the reader's own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "documents/document_reader.h"
#include "documents/document_text.h"
#include "fuzz_check.h"
#include "oracle/document_in_memory.h"
#include "oracle/package_builder.h"
#include "oracle/text_decoding.h"

namespace {

void CheckFile(std::string_view data) {
  const brlform::DocumentKind kind = brlform::testing::DocumentKindOf(data);
  if (kind == brlform::DocumentKind::kNone) {
    return;
  }
  std::u16string text;
  try {
    text = brlform::testing::ReadDocumentText(data, kind);
  } catch (const brlform::ELoadError&) {
    return;
  }
  FUZZ_CHECK(kind != brlform::DocumentKind::kUnsupported);
  FUZZ_CHECK(text.empty() || text.back() == u'\n');
  FUZZ_CHECK(text.find(brlform::kNoteMarkPlaceholder) == std::u16string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  CheckFile(bytes);
  using brlform::testing::BuildZip;
  const std::string types =
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/"
      "content-types\"><Override PartName=\"/word/document.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument."
      "wordprocessingml.document.main+xml\"/></Types>";
  const std::string rels =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
      "relationships\"><Relationship Id=\"r\" Type=\"http://schemas."
      "openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
      "Target=\"word/document.xml\"/></Relationships>";
  const std::string part_rels =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
      "relationships\"><Relationship Id=\"n\" Type=\"http://schemas."
      "openxmlformats.org/officeDocument/2006/relationships/numbering\" "
      "Target=\"numbering.xml\"/><Relationship Id=\"f\" Type=\"http://schemas."
      "openxmlformats.org/officeDocument/2006/relationships/footnotes\" "
      "Target=\"footnotes.xml\"/></Relationships>";
  // The input as the main part, and as the numbering and notes parts.
  CheckFile(BuildZip({{"[Content_Types].xml", types},
                      {"_rels/.rels", rels},
                      {"word/_rels/document.xml.rels", part_rels},
                      {"word/numbering.xml", bytes, false},
                      {"word/footnotes.xml", bytes},
                      {"word/document.xml", bytes}}));
  CheckFile(
      BuildZip({{"mimetype", "application/vnd.oasis.opendocument.text", false},
                {"styles.xml", bytes},
                {"content.xml", bytes, false}}));
  // A package without its mimetype entry: the input as manifest and body.
  CheckFile(BuildZip(
      {{"META-INF/manifest.xml", bytes}, {"content.xml", bytes, false}}));
  return 0;
}
