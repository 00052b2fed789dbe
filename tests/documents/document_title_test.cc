// Titles from the documents' properties, for the PEF's dc:title.
#include "documents/document_title.h"

#include <gtest/gtest.h>

#include <string>

#include "oracle/package_builder.h"
#include "test_util.h"

namespace brlform {
namespace {

using testing::U8;

TEST(DocumentTitle, RtfTitleInTheInfoGroup) {
  struct Case {
    const char* name;
    std::string rtf;
    std::u16string title;
  };
  const Case cases[] = {
      {"plain", "{\\rtf1{\\info{\\title Der Brief}{\\author A}}Text}",
       u"Der Brief"},
      {"escaped Windows-1252", "{\\rtf1{\\info{\\title Gr\\'fc\\'dfe \\'80}}x}",
       u"Grüße €"},
      {"Unicode with its replacement",
       "{\\rtf1{\\info{\\title \\u945?\\u-3913?x}}x}", u"α\uF0B7x"},
      {"escaped braces and backslash, nested group",
       "{\\rtf1{\\info{\\title a\\{b\\}c\\\\ {\\i d}}}x}", u"a{b}c\\ d"},
      {"control words left out, blanks tidied",
       "{\\rtf1{\\info{\\title \\b  Fett\\b0\r\n  und   so }}x}",
       u"Fett und so"},
      {"no info", "{\\rtf1{\\title Nicht im Info}Text}", u""},
      {"title after info", "{\\rtf1{\\info{\\author A}}{\\title B}x}", u""},
      {"titlepg is no title", "{\\rtf1{\\info{\\titlepg}}x}", u""},
      {"empty", "{\\rtf1{\\info{\\title   }}x}", u""},
  };
  // SCOPED_TRACE names the failing case, since all cases share one EXPECT_EQ.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(U8(ReadRtfTitle(c.rtf)), U8(c.title));
  }
}

// dc:title comes from the core properties for DOCX, the meta part for ODT and office:meta of a
// flat ODT. &amp; is decoded and the ODT title's newline and indent become one blank. A missing
// part, or bytes that begin like a ZIP but are no archive, give an empty title rather than a
// failure.
TEST(DocumentTitle, PackageProperties) {
  const std::string core =
      "<?xml version=\"1.0\"?><cp:coreProperties xmlns:cp=\"http://schemas."
      "openxmlformats.org/package/2006/metadata/core-properties\" "
      "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:creator>A"
      "</dc:creator><dc:title>Bericht &amp; Plan</dc:title>"
      "</cp:coreProperties>";
  const std::string meta =
      "<dc:title xmlns:dc=\"http://purl.org/dc/elements/1.1/\">Protokoll\n"
      "  2026</dc:title>";
  const std::string flat =
      "<?xml version=\"1.0\"?><office:document xmlns:office=\"urn:oasis:"
      "names:tc:opendocument:xmlns:office:1.0\" xmlns:dc=\"http://purl.org/"
      "dc/elements/1.1/\" office:mimetype=\"application/vnd.oasis."
      "opendocument.text\"><office:meta><dc:title>Flach</dc:title>"
      "</office:meta><office:body><office:text/></office:body>"
      "</office:document>";
  struct Case {
    const char* name;
    std::string data;
    DocumentKind kind;
    std::u16string title;
  };
  const Case cases[] = {
      {"DOCX", testing::MakeDocx("<w:p/>", {{"core", core}}),
       DocumentKind::kDocx, u"Bericht & Plan"},
      {"DOCX without properties", testing::MakeDocx("<w:p/>"),
       DocumentKind::kDocx, u""},
      {"ODT", testing::MakeOdtWithMeta("<text:p>x</text:p>", meta),
       DocumentKind::kOdt, u"Protokoll 2026"},
      {"ODT without meta", testing::MakeOdt("<text:p>x</text:p>"),
       DocumentKind::kOdt, u""},
      {"flat ODT", flat, DocumentKind::kFlatOdt, u"Flach"},
      {"broken package", "PK\x03\x04 kaputt", DocumentKind::kDocx, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The kind is passed in, not detected, so the broken package is still handled as DOCX.
    MemoryBytes bytes(c.data);
    EXPECT_EQ(U8(ReadDocumentTitle(bytes, c.kind)), U8(c.title));
  }
}

}  // namespace
}  // namespace brlform
