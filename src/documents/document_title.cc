// Document titles: the dc:title of the packages' properties, and the RTF
// \title read by a small scan of the document's start, where \info stands.
#include "documents/document_title.h"

#include "documents/package/package_parts.h"
#include "documents/package/xml_reader.h"
#include "documents/package/zip_archive.h"
#include "system/legacy_code_page.h"
#include "text/utf8_decoding.h"

namespace brlform {
namespace {

constexpr std::string_view kDcNamespace = "http://purl.org/dc/elements/1.1/";
constexpr std::string_view kOfficeNamespace =
    "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
// A title longer than this is cut: it only names the document.
constexpr size_t kMaxTitleBytes = 4096;

// Collects the first dc:title; stops at the title's end, or at the body of
// a flat ODT, which follows its properties.
class TitleHandler : public XmlHandler {
 public:
  void StartElement(std::string_view ns, std::string_view local,
                    const XmlAttributes&) override {
    if (ns == kDcNamespace && local == "title") {
      in_title_ = true;
    } else if (ns == kOfficeNamespace && local == "body" && reader_) {
      reader_->Stop();
    }
  }
  void EndElement(std::string_view ns, std::string_view local) override {
    if (in_title_ && ns == kDcNamespace && local == "title") {
      in_title_ = false;
      if (reader_) {
        reader_->Stop();
      }
    }
  }
  void Text(std::string_view utf8) override {
    if (in_title_ && title_.size() < kMaxTitleBytes) {
      title_ += utf8.substr(0, kMaxTitleBytes - title_.size());
    }
  }

  XmlReader* reader_ = nullptr;
  std::string title_;

 private:
  bool in_title_ = false;
};

// Blanks and control characters at the ends trimmed, runs of them inside
// one blank.
std::u16string Tidy(std::u16string_view text) {
  std::u16string tidy;
  bool blank = false;
  for (char16_t c : text) {
    if (c <= u' ' || c == u'\u007F') {
      blank = !tidy.empty();
      continue;
    }
    if (blank) {
      tidy += u' ';
      blank = false;
    }
    tidy += c;
  }
  return tidy;
}

std::u16string FromUtf8(std::string_view utf8) {
  std::u16string text;
  // Cut inside a character by the length limit: the rest is left out.
  while (!utf8.empty() && !DecodeUtf8(utf8, text)) {
    text.clear();
    utf8.remove_suffix(1);
  }
  return Tidy(text);
}

std::u16string TitleOfXml(std::string_view xml) {
  TitleHandler handler;
  XmlReader reader(handler);
  handler.reader_ = &reader;
  reader.Feed(xml);
  if (!reader.stopped()) {
    reader.Finish();
  }
  return FromUtf8(handler.title_);
}

std::u16string TitleOfPart(DocumentBytes& bytes, std::string_view part) {
  ZipArchive zip(bytes);
  const ZipEntry* entry = FindPart(zip, part);
  if (entry == nullptr) {
    return u"";
  }
  TitleHandler handler;
  XmlReader reader(handler);
  handler.reader_ = &reader;
  ReadXmlPart(zip, *entry, reader);
  return FromUtf8(handler.title_);
}

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

int HexValue(char c) {
  return c >= '0' && c <= '9'   ? c - '0'
         : c >= 'a' && c <= 'f' ? c - 'a' + 10
         : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                : -1;
}

// The text of the group that starts at rtf[at], the title's own "{\title"
// passed by; nested groups' text counts as well.
std::u16string RtfGroupText(std::string_view rtf, size_t at) {
  const LegacyCodePage* cp1252 = LegacyCodePage::Get(1252);
  std::u16string text;
  int depth = 1;
  int skip = 0;  // replacement characters still to skip after \uN
  while (at < rtf.size() && depth > 0 && text.size() < kMaxTitleBytes) {
    const char c = rtf[at++];
    if (c == '{' || c == '}') {
      depth += c == '{' ? 1 : -1;
      continue;
    }
    if (c == '\r' || c == '\n') {
      continue;
    }
    if (c != '\\' || at >= rtf.size()) {
      if (skip > 0) {
        --skip;
      } else {
        text += cp1252 ? cp1252->DecodeByte(static_cast<unsigned char>(c))
                       : static_cast<char16_t>(static_cast<unsigned char>(c));
      }
      continue;
    }
    const char next = rtf[at];
    if (next == '\'' && at + 2 < rtf.size() && HexValue(rtf[at + 1]) >= 0 &&
        HexValue(rtf[at + 2]) >= 0) {
      const unsigned char byte = static_cast<unsigned char>(
          HexValue(rtf[at + 1]) * 16 + HexValue(rtf[at + 2]));
      at += 3;
      if (skip > 0) {
        --skip;
      } else {
        text += cp1252 ? cp1252->DecodeByte(byte) : char16_t{byte};
      }
      continue;
    }
    if (!IsLetter(next)) {
      ++at;
      if (next == '\\' || next == '{' || next == '}') {
        text += static_cast<char16_t>(next);
      }
      continue;
    }
    // A control word, with its number and the blank that ends it.
    size_t word_end = at;
    while (word_end < rtf.size() && IsLetter(rtf[word_end])) {
      ++word_end;
    }
    const std::string_view word = rtf.substr(at, word_end - at);
    size_t number_end = word_end;
    if (number_end < rtf.size() && rtf[number_end] == '-') {
      ++number_end;
    }
    while (number_end < rtf.size() && rtf[number_end] >= '0' &&
           rtf[number_end] <= '9' && number_end - word_end < 8) {
      ++number_end;
    }
    if (word == "u" && number_end > word_end) {
      const long value =
          std::stol(std::string(rtf.substr(word_end, number_end - word_end)));
      if (value >= -32768 && value <= 65535) {
        text += static_cast<char16_t>(value < 0 ? value + 65536 : value);
      }
      skip = 1;
    }
    at = number_end;
    if (at < rtf.size() && rtf[at] == ' ') {
      ++at;
    }
  }
  return Tidy(text);
}

// Where the group that opens at rtf[at] closes, escaped braces passed by.
size_t GroupEnd(std::string_view rtf, size_t at) {
  int depth = 0;
  for (; at < rtf.size(); ++at) {
    if (rtf[at] == '\\') {
      ++at;
    } else if (rtf[at] == '{') {
      ++depth;
    } else if (rtf[at] == '}' && --depth == 0) {
      return at;
    }
  }
  return rtf.size();
}

}  // namespace

std::u16string ReadRtfTitle(std::string_view rtf) {
  // \info stands in the header, before the text.
  constexpr size_t kHeaderBytes = size_t{1} << 20;
  rtf = rtf.substr(0, kHeaderBytes);
  const size_t info = rtf.find("{\\info");
  if (info == std::string_view::npos) {
    return u"";
  }
  size_t title = rtf.find("{\\title", info);
  if (title == std::string_view::npos || title > GroupEnd(rtf, info)) {
    return u"";
  }
  title += 7;
  if (title < rtf.size() && IsLetter(rtf[title])) {
    return u"";  // another word, such as \titlepg
  }
  if (title < rtf.size() && rtf[title] == ' ') {
    ++title;
  }
  return RtfGroupText(rtf, title);
}

bool RtfTitleIsWithin(std::string_view rtf) {
  const size_t info = rtf.find("{\\info");
  return info != std::string_view::npos && GroupEnd(rtf, info) < rtf.size();
}

std::u16string ReadDocumentTitle(DocumentBytes& bytes, DocumentKind kind) {
  try {
    switch (kind) {
      case DocumentKind::kDocx:
        return TitleOfPart(bytes, "docProps/core.xml");
      case DocumentKind::kOdt:
        return TitleOfPart(bytes, "meta.xml");
      case DocumentKind::kFlatOdt: {
        // The properties stand before the body.
        constexpr size_t kFlatOdtHead = size_t{1} << 20;
        std::string head(kFlatOdtHead, '\0');
        head.resize(bytes.ReadAt(0, head.data(), head.size()));
        return TitleOfXml(head);
      }
      case DocumentKind::kNone:
      case DocumentKind::kUnsupported:
        break;
    }
  } catch (const EZipError&) {
  } catch (const EXmlError&) {
  }
  return u"";
}

}  // namespace brlform
