// Fuzz target: the document reader, on the input as a file of its own (a
// ZIP package, flat ODT), as the parts of a DOCX package, as the parts of
// an ODT package and as an ODT package without its mimetype entry, read
// from memory through the pieces the program reads a file in (the first
// reading, then the text; and the only reading of a run that writes while
// it loads, which must agree with them). It must never crash or hang; the
// text it gives ends with a line end and holds nothing of the reader's
// own.
// The input is cut at each "<!--part-->" into the parts of a package, in the
// order of kDocxParts and kOdtParts; without the mark the whole input is
// every part at once.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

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

constexpr std::string_view kPartMark = "<!--part-->";

// The parts of a DOCX package that the main part relates, after the main
// part itself, which comes first.
constexpr std::string_view kDocxParts[] = {"styles", "numbering", "footnotes",
                                           "endnotes", "settings"};

std::vector<std::string_view> CutIntoParts(std::string_view bytes) {
  std::vector<std::string_view> parts;
  for (size_t at = bytes.find(kPartMark); at != std::string_view::npos;
       at = bytes.find(kPartMark)) {
    parts.push_back(bytes.substr(0, at));
    bytes.remove_prefix(at + kPartMark.size());
  }
  parts.push_back(bytes);
  return parts;
}

// Part `i` of `parts`, the only one when there is one, or nullptr.
const std::string_view* PartAt(const std::vector<std::string_view>& parts,
                               size_t i) {
  return parts.size() == 1 ? &parts[0] : i < parts.size() ? &parts[i] : nullptr;
}

std::string DocxPackage(const std::vector<std::string_view>& parts) {
  std::map<std::string, std::string> related;
  for (size_t i = 0; i < std::size(kDocxParts); ++i) {
    const std::string_view* part = PartAt(parts, i + 1);
    if (part == nullptr) {
      break;
    }
    related[std::string(kDocxParts[i])] = std::string(*part);
  }
  std::vector<brlform::testing::ZipItem> items =
      brlform::testing::DocxItems(related);
  // Stored and deflated entries both.
  for (size_t i = 0; i < items.size(); ++i) {
    items[i].deflate = i % 2 == 0;
  }
  items.push_back({"word/document.xml", std::string(parts[0])});
  return brlform::testing::BuildZip(items);
}

std::string OdtPackage(const std::vector<std::string_view>& parts) {
  std::vector<brlform::testing::ZipItem> items = {
      {"mimetype", "application/vnd.oasis.opendocument.text", false}};
  if (const std::string_view* styles = PartAt(parts, 1)) {
    items.push_back({"styles.xml", std::string(*styles)});
  }
  items.push_back({"content.xml", std::string(parts[0]), false});
  return brlform::testing::BuildZip(items);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckFile(bytes);
  const std::vector<std::string_view> parts = CutIntoParts(bytes);
  CheckFile(DocxPackage(parts));
  CheckFile(OdtPackage(parts));
  // A package without its mimetype entry: the parts as manifest and body.
  CheckFile(brlform::testing::BuildZip(
      {{"META-INF/manifest.xml",
        std::string(parts.size() > 1 ? parts[1] : parts[0])},
       {"content.xml", std::string(parts[0]), false}}));
  return 0;
}
