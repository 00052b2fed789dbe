// Which files are documents, and hostile ones refused with the load error.
#include "documents/document_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "input/file_kind.h"
#include "input/input_loader.h"
#include "oracle/document_in_memory.h"
#include "oracle/package_builder.h"
#include "oracle/page_sink.h"
#include "oracle/text_decoding.h"
#include "test_util.h"

namespace brlform {
namespace {

using testing::DocumentKindOf;
using testing::ReadDocumentText;

using testing::BuildZip;
using testing::DocxItems;
using testing::MakeDocx;
using testing::MakeOdt;
using testing::ScopedTempDir;
using testing::U16;
using testing::U8;
using testing::ZipItem;

// This is one WordprocessingML paragraph with one run, "Hallo", used as a DOCX body. Reading it
// gives "Hallo\n".
constexpr std::string_view kParagraph =
    "<w:p><w:r><w:t>Hallo</w:t></w:r></w:p>";

// A mimetype entry makes an ODT only as the first ZIP entry. Any ZIP that holds no text document,
// a broken one and an OLE compound file give kUnsupported. Non-ZIP data that is no flat ODT text,
// a flat spreadsheet included, gives kNone.
TEST(DocumentReader, KindsByContentNeverByName) {
  const std::string odt_second = BuildZip(
      {{"content.xml", "<x/>"},
       {"mimetype", "application/vnd.oasis.opendocument.text", false}});
  const std::string ods = BuildZip(
      {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", false},
       {"content.xml", "<x/>"}});
  const std::string flat_spreadsheet =
      "<?xml version=\"1.0\"?><office:document xmlns:office=\"urn:oasis:names:"
      "tc:opendocument:xmlns:office:1.0\" office:mimetype=\"application/"
      "vnd.oasis.opendocument.spreadsheet\"/>";
  // The package declares only a workbook main part and has no word-processing part.
  const std::string xlsx_like = BuildZip(
      {{"[Content_Types].xml",
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/"
        "content-types\"><Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument."
        "spreadsheetml.sheet.main+xml\"/></Types>"},
       {"xl/workbook.xml", "<workbook/>"}});
  struct Case {
    const char* name;
    std::string data;
    DocumentKind kind;
  } cases[] = {
      {"DOCX", MakeDocx(kParagraph), DocumentKind::kDocx},
      {"DOCX whose main part is document2.xml",
       MakeDocx(kParagraph, {}, "word/document2.xml"), DocumentKind::kDocx},
      {"ODT", MakeOdt("<text:p>Hallo</text:p>"), DocumentKind::kOdt},
      {"flat ODT", testing::MakeFlatOdt("<text:p>Hallo</text:p>"),
       DocumentKind::kFlatOdt},
      {"flat ODT after a byte-order mark",
       "\xEF\xBB\xBF" + testing::MakeFlatOdt(""), DocumentKind::kFlatOdt},
      {"mimetype not the first entry", odt_second, DocumentKind::kUnsupported},
      {"ODF spreadsheet", ods, DocumentKind::kUnsupported},
      {"spreadsheet package", xlsx_like, DocumentKind::kUnsupported},
      {"ZIP without documents", BuildZip({{"a.txt", "Text"}}),
       DocumentKind::kUnsupported},
      {"broken ZIP", "PK\3\4 broken", DocumentKind::kUnsupported},
      {"OLE compound file (.doc, encrypted package)",
       std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) +
           std::string(504, '\0'),
       DocumentKind::kUnsupported},
      {"flat ODF spreadsheet", flat_spreadsheet, DocumentKind::kNone},
      {"other XML", "<html><p>Hallo</p></html>", DocumentKind::kNone},
      {"text beginning with <", "<<< Hallo", DocumentKind::kNone},
      {"plain text", "Hallo", DocumentKind::kNone},
      {"UTF-8 text", "\xEF\xBB\xBFHallo", DocumentKind::kNone},
      {"byte-order mark alone", "\xEF\xBB\xBF", DocumentKind::kNone},
      {"RTF", "{\\rtf1 Hallo}", DocumentKind::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DocumentKindOf(c.data), c.kind);
  }
}

// The kind is passed in directly, so each hostile body reaches the reader of that kind. Every case
// must end in ELoadError and not in a crash, a hang or a partial text.
TEST(DocumentReader, HostileDocumentsGiveTheLoadError) {
  // 100,000 nested content controls are built, with the closing tags in matching order.
  std::string deep, deep_end;
  for (int i = 0; i < 100000; ++i) {
    deep += "<w:sdt><w:sdtContent>";
    deep_end += "</w:sdtContent></w:sdt>";
  }
  // This is 64 MiB of blanks, which compresses to a small entry.
  const std::string zeros(64u << 20, ' ');
  // A DOCX package whose main part is `main`.
  auto docx_with = [](ZipItem main, bool zip64 = false) {
    std::vector<ZipItem> items = DocxItems();
    items.push_back(std::move(main));
    return BuildZip(items, zip64);
  };
  // Declares 4 GiB for a document.xml that inflates to much more than
  // it holds: refused before it is inflated.
  const std::string bomb = docx_with(
      {"word/document.xml", zeros, true, false, 0, std::uint64_t{4} << 30});
  // Entity b expands to eight copies of a, so the document holds entity definitions that the
  // reader must refuse with the load error.
  const std::string entity_bomb = docx_with(
      {"word/document.xml",
       "<!DOCTYPE w [<!ENTITY a \"aaaaaaaaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;"
       "&a;&a;&a;&a;\">]><w:document xmlns:w=\"http://schemas.openxmlformats."
       "org/wordprocessingml/2006/main\"><w:body><w:p><w:r><w:t>&b;</w:t>"
       "</w:r></w:p></w:body></w:document>"});
  // Sizes far beyond any memory, stated for a small part.
  const std::uint64_t kHuge = std::uint64_t{1} << 58;
  // ZIP64 is asked for so that a size of 2^58 can be stated at all.
  const std::string huge_docx =
      docx_with({"word/document.xml", "<w:document/>", true, false, 0, kHuge},
                /*zip64=*/true);
  const std::string huge_odt = BuildZip(
      {{"mimetype", "application/vnd.oasis.opendocument.text", false},
       {"content.xml", "<office:document-content/>", true, false, 0, kHuge}},
      /*zip64=*/true);
  // Cutting 30 bytes from a valid DOCX cuts off its end, so the package is incomplete.
  const std::string docx = MakeDocx(kParagraph);
  struct Case {
    const char* name;
    std::string data;
    DocumentKind kind;
  } cases[] = {
      {"size bomb", bomb, DocumentKind::kDocx},
      {"entity bomb", entity_bomb, DocumentKind::kDocx},
      {"DOCX stating 2^58 bytes", huge_docx, DocumentKind::kDocx},
      {"ODT stating 2^58 bytes", huge_odt, DocumentKind::kOdt},
      {"invalid UTF-8", MakeDocx("<w:p><w:r><w:t>\xFF\xFE</w:t></w:r></w:p>"),
       DocumentKind::kDocx},
      {"truncated", docx.substr(0, docx.size() - 30), DocumentKind::kDocx},
      {"cut-off XML", MakeDocx("<w:p><w:r>"), DocumentKind::kDocx},
      {"ODT without content.xml",
       BuildZip(
           {{"mimetype", "application/vnd.oasis.opendocument.text", false}}),
       DocumentKind::kOdt},
      {"flat ODT cut short", testing::MakeFlatOdt("<text:p>a").substr(0, 400),
       DocumentKind::kFlatOdt},
      {"unsupported", BuildZip({{"a", "b"}}), DocumentKind::kUnsupported},
  };
  // Each case must throw, and no result text is checked.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(ReadDocumentText(c.data, c.kind), ELoadError);
  }
  // 100,000 levels of nesting are read without recursion.
  EXPECT_EQ(
      U8(ReadDocumentText(MakeDocx(deep + std::string(kParagraph) + deep_end),
                          DocumentKind::kDocx)),
      "Hallo\n");
}

// LoadInput picks the reader by content. A DOCX named .txt still reads as a document, and a
// refused package makes it return false.
TEST(DocumentReader, TheLoaderReadsDocumentsAndRefusesOtherPackages) {
  ScopedTempDir dir;
  dir.WriteFile("brief.docx", MakeDocx(kParagraph));
  dir.WriteFile("brief.txt", MakeOdt("<text:p>Hallo</text:p>"));  // any name
  dir.WriteFile("alt.doc", std::string("\xD0\xCF\x11\xE0", 4) + "rest");
  dir.WriteFile("paket.zip", BuildZip({{"a.txt", "Hallo"}}));
  dir.WriteFile("seite.html", "<html>Hallo</html>");
  for (const char* name : {"brief.docx", "brief.txt"}) {
    SCOPED_TRACE(name);
    TFormatJob job;
    ASSERT_TRUE(LoadInput(job, U16(dir.File(name))));
    EXPECT_EQ(U8(WholeText(job.Input)), "Hallo\n");
  }
  // The OLE file and the ZIP without a document are refused, and InputEmpty stays false.
  for (const char* name : {"alt.doc", "paket.zip"}) {
    SCOPED_TRACE(name);
    TFormatJob job;
    EXPECT_FALSE(LoadInput(job, U16(dir.File(name))));
    EXPECT_FALSE(job.InputEmpty);
  }
  // HTML is no document kind, so it loads through the other input path and succeeds.
  TFormatJob html;
  EXPECT_TRUE(LoadInput(html, U16(dir.File("seite.html"))));
}

}  // namespace
}  // namespace brlform
