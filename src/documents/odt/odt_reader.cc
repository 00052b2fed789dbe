// Walks the XML of an ODF text document: list styles from the style
// sections, then the text of office:text with list labels computed, notes
// after their paragraph, tracked deletions, annotations and hidden text
// left out.
#include "documents/odt/odt_reader.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "documents/document_text.h"
#include "documents/list_labels.h"
#include "documents/number_formats.h"
#include "documents/odt/odt_lists.h"
#include "documents/odt/odt_names.h"
#include "documents/odt/odt_styles.h"
#include "documents/package/document_bytes.h"
#include "documents/package/package_parts.h"
#include "documents/package/xml_reader.h"
#include "documents/package/zip_archive.h"
#include "text/utf8_decoding.h"

namespace brlform {

namespace {

// A run of blanks as one element can be of any length the document states;
// more than a line holds serves no reader.
constexpr std::int64_t kMaxBlankRun = 1024;

// Office elements whose content is no part of the body's text: annotations,
// forms, macros, embedded data, document properties, page styles (headers
// and footers).
constexpr std::array<std::string_view, 8> kOfficeLeftOut = {
    "annotation",  "annotation-end", "forms",    "scripts",
    "binary-data", "meta",           "settings", "master-styles",
};
// Text elements left out: tracked deletions (the record of changes),
// conditional hidden text, declarations, phonetic guides, and the list
// labels some writers store (text:number), computed here instead.
constexpr std::array<std::string_view, 8> kTextLeftOut = {
    "number",
    "tracked-changes",
    "hidden-text",
    "sequence-decls",
    "variable-decls",
    "user-field-decls",
    "dde-connection-decls",
    "ruby-text",
};

struct ListFrame {
  OdtListCounters* list;
  int level;
  std::string style;
  bool item_labeled = true;
  std::optional<std::int64_t> item_start;
};

struct NoteFrame {
  DocumentText text;
  std::u16string mark;
  DocumentText* saved_out = nullptr;
};

std::u16string Utf16(std::string_view utf8) {
  std::u16string text;
  DecodeUtf8(utf8, text);
  return text;
}

class OdtHandler : public XmlHandler {
 public:
  // `facts`: with `learns` (a first or only reading), what this reading
  // learns goes there; else what a first reading learnt.
  OdtHandler(DocumentText& out, DocumentFacts& facts, bool learns)
      : out_(&out), facts_(facts), learns_(learns) {}

  void StartElement(std::string_view ns, std::string_view local,
                    const XmlAttributes& a) override {
    ++depth_;
    text_parents_.push_back(false);
    if (skip_depth_ >= 0) {
      return;
    }
    bool skip = false;
    if (ns == kTextNs) {
      text_parents_.back() = true;
      skip = StartText(local, a);
    } else if (ns == kOfficeNs) {
      if (std::find(kOfficeLeftOut.begin(), kOfficeLeftOut.end(), local) !=
          kOfficeLeftOut.end()) {
        skip = true;
      } else if (local == "text") {
        ++body_depth_;
      }
    } else if (ns == kTableNs) {
      skip = StartTable(local);
    } else if (ns == kStyleNs) {
      lists_styles_.StartStyleElement(local, a);
      styles_.StartStyleElement(local, a);
    } else if (ns == kDrawNs && local == "text-box" && body_depth_ > 0) {
      ++box_depth_;
      if (!out_->AtLineStart())
        out_->EndParagraph();
    }
    if (skip) {
      skip_depth_ = depth_;
    }
  }

  void EndElement(std::string_view ns, std::string_view local) override {
    text_parents_.pop_back();
    if (skip_depth_ >= 0) {
      if (depth_ == skip_depth_)
        skip_depth_ = -1;
      --depth_;
      return;
    }
    if (ns == kTextNs) {
      EndText(local);
    } else if (ns == kOfficeNs && local == "text") {
      --body_depth_;
    } else if (ns == kTableNs) {
      EndTable(local);
    } else if (ns == kStyleNs) {
      styles_.EndStyleElement(local);
    } else if (ns == kDrawNs && local == "text-box" && body_depth_ > 0) {
      --box_depth_;
      out_->EndParagraph();
    }
    --depth_;
  }

  void Text(std::string_view utf8) override {
    if (skip_depth_ >= 0 || paragraphs_.empty() || text_parents_.empty() ||
        !text_parents_.back()) {
      return;
    }
    out_->AppendCollapsedUtf8(utf8);
    if (in_citation_ && !notes_.empty()) {
      notes_.back()->mark += Utf16(utf8);
    }
  }

 private:
  struct Paragraph {
    DocumentText::Mark start;
    bool hidden = false;
    // The text held from the paragraph's start, as it may turn out hidden.
    DocumentText* held = nullptr;
  };

  bool InBody() const { return body_depth_ > 0; }

  bool StartText(std::string_view local, const XmlAttributes& a) {
    if (std::find(kTextLeftOut.begin(), kTextLeftOut.end(), local) !=
            kTextLeftOut.end() ||
        local.ends_with("-source")) {
      return true;
    }
    if (OdtLists::IsStyleElement(local)) {
      lists_styles_.StartTextElement(local, a);
      return false;
    }
    if (!InBody()) {
      return local == "p" || local == "h";
    }
    if (local == "p" || local == "h") {
      StartParagraph(a, local == "h");
    } else if (local == "span") {
      // Text that its style hides is left out as hidden text is.
      return styles_.Hidden(OdtStyles::Family::kText,
                            a.Value(kTextNs, "style-name"));
    } else if (local == "s") {
      const std::int64_t count = DecimalValue(a.Value(kTextNs, "c"), 1);
      for (std::int64_t i = 0;
           i < std::clamp<std::int64_t>(count, 0, kMaxBlankRun); ++i) {
        out_->Append(u' ');
      }
    } else if (local == "tab") {
      out_->Append(u'\t');
    } else if (local == "line-break") {
      out_->Append(u'\n');
    } else if (local == "section") {
      return a.Value(kTextNs, "display") == "none";
    } else if (local == "hidden-paragraph") {
      if (learns_) {
        facts_.hidden_paragraphs = true;
      }
      if (!paragraphs_.empty() && a.Value(kTextNs, "is-hidden") != "false") {
        paragraphs_.back().hidden = true;
      }
    } else if (local == "list") {
      StartList(a);
    } else if (local == "list-item" || local == "list-header") {
      if (!lists_.empty()) {
        ListFrame& frame = lists_.back();
        frame.item_labeled = local == "list-header";
        const std::string_view start = a.Value(kTextNs, "start-value");
        frame.item_start.reset();
        if (!start.empty())
          frame.item_start = DecimalValue(start, 1);
      }
    } else if (local == "note") {
      notes_.push_back(std::make_unique<NoteFrame>());
    } else if (local == "note-citation") {
      in_citation_ = true;
    } else if (local == "note-body" && !notes_.empty()) {
      notes_.back()->saved_out = out_;
      out_ = &notes_.back()->text;
    }
    return false;
  }

  void EndText(std::string_view local) {
    lists_styles_.EndTextElement(local);
    if (!InBody()) {
      return;
    }
    if (local == "p" || local == "h") {
      EndParagraph();
    } else if (local == "list") {
      if (!lists_.empty())
        lists_.pop_back();
    } else if (local == "note-citation") {
      in_citation_ = false;
    } else if (local == "note-body" && !notes_.empty()) {
      out_ = notes_.back()->saved_out;
    } else if (local == "note" && !notes_.empty()) {
      NoteFrame& note = *notes_.back();
      pending_notes_.push_back(NoteParagraphs(note.text.Take(), note.mark));
      notes_.pop_back();
    }
  }

  // `a`: the paragraph's attributes; a heading (`heading`) may be labeled
  // by the outline numbering.
  void StartParagraph(const XmlAttributes& a, bool heading) {
    // A paragraph inside another (in a frame or shape) starts a line.
    if (!paragraphs_.empty() && !out_->AtLineStart()) {
      out_->EndParagraph();
    }
    const std::string_view style = a.Value(kTextNs, "style-name");
    const bool hidden = styles_.Hidden(OdtStyles::Family::kParagraph, style);
    // The text is handed on as it comes, but for a paragraph that is or may
    // turn out hidden: that is held until its end.
    DocumentText* held = nullptr;
    if (hidden || (!learns_ && facts_.hidden_paragraphs)) {
      held = out_;
      held->Hold();
    }
    paragraphs_.push_back({out_->Position(), hidden, held});
    out_->Flush();
    if (!lists_.empty() && ParentIsListItem()) {
      if (!lists_.back().item_labeled) {
        lists_.back().item_labeled = true;
        const ListFrame& frame = lists_.back();
        // A list that names no style takes the one its paragraph's style
        // gives.
        const std::string_view list_style = frame.style.empty()
                                                ? styles_.ListStyleOf(style)
                                                : std::string_view(frame.style);
        out_->Append(lists_styles_.Label(list_style, *frame.list, frame.level,
                                         frame.item_start));
      }
    } else if (heading && a.Value(kTextNs, "is-list-header") != "true") {
      // Headings are numbered by the document's outline style.
      const std::int64_t level =
          DecimalValue(a.Value(kTextNs, "outline-level"), 1);
      const std::string_view start = a.Value(kTextNs, "start-value");
      if (level >= 1 && level <= kOdtMaxLevel) {
        out_->Append(lists_styles_.HeadingLabel(
            static_cast<int>(level),
            start.empty()
                ? std::nullopt
                : std::optional<std::int64_t>(DecimalValue(start, 1))));
      }
    }
  }

  void EndParagraph() {
    if (paragraphs_.empty())
      return;
    const Paragraph paragraph = paragraphs_.back();
    paragraphs_.pop_back();
    if (paragraph.hidden) {
      out_->Truncate(paragraph.start);
    } else {
      out_->EndParagraph();
    }
    if (paragraph.held != nullptr) {
      paragraph.held->Release();
    }
    if (paragraphs_.empty() && table_depth_ == 0 && box_depth_ == 0 &&
        notes_.empty()) {
      EmitNotes();
    }
  }

  bool ParentIsListItem() const { return parent_is_item_; }

  void StartList(const XmlAttributes& a) {
    const std::string_view style = a.Value(kTextNs, "style-name");
    ListFrame frame{nullptr, 1, std::string(style), true, std::nullopt};
    if (!lists_.empty()) {
      frame.list = lists_.back().list;
      frame.level = std::min(lists_.back().level + 1, kOdtMaxLevel);
      if (style.empty())
        frame.style = lists_.back().style;
    } else {
      frame.list = lists_styles_.StartList(frame.style, a);
    }
    lists_styles_.NameList(frame.list, a);
    lists_.push_back(std::move(frame));
  }

  bool StartTable(std::string_view local) {
    if (!InBody()) {
      return false;
    }
    if (local == "table") {
      ++table_depth_;
    } else if (local == "table-row" || local == "table-cell") {
      out_->Flush();
    } else if (local == "covered-table-cell" || local == "table-column" ||
               local == "table-columns") {
      return true;  // a spanned cell shows once
    }
    return false;
  }

  void EndTable(std::string_view local) {
    if (!InBody()) {
      return;
    }
    if (local == "table") {
      --table_depth_;
    } else if (local == "table-cell") {
      out_->EndCell();
    } else if (local == "table-row") {
      out_->EndRow();
      if (table_depth_ == 1 && box_depth_ == 0 && notes_.empty() &&
          paragraphs_.empty()) {
        EmitNotes();
      }
    }
  }

  void EmitNotes() {
    for (const std::u16string& note : pending_notes_) {
      out_->Flush();
      out_->Append(note);
      out_->EndParagraph();
    }
    pending_notes_.clear();
  }

 public:
  // The element just started is a text:list-item (its paragraphs get the
  // label); kept by the caller of StartParagraph.
  bool parent_is_item_ = false;

 private:
  DocumentText* out_;
  DocumentFacts& facts_;
  const bool learns_;
  int depth_ = 0;
  int skip_depth_ = -1;
  int body_depth_ = 0;
  int table_depth_ = 0;
  int box_depth_ = 0;
  bool in_citation_ = false;
  std::vector<char> text_parents_;  // per open element: of the text namespace
  std::vector<Paragraph> paragraphs_;
  std::vector<ListFrame> lists_;
  std::vector<std::unique_ptr<NoteFrame>> notes_;
  std::vector<std::u16string> pending_notes_;
  OdtLists lists_styles_;
  OdtStyles styles_;
};

// Tells the handler whether an element's parent is a text:list-item.
class ItemTracker : public XmlHandler {
 public:
  explicit ItemTracker(OdtHandler& handler) : handler_(handler) {}
  void StartElement(std::string_view ns, std::string_view local,
                    const XmlAttributes& a) override {
    handler_.parent_is_item_ = !items_.empty() && items_.back();
    handler_.StartElement(ns, local, a);
    items_.push_back(ns == kTextNs &&
                     (local == "list-item" || local == "list-header"));
  }
  void EndElement(std::string_view ns, std::string_view local) override {
    items_.pop_back();
    handler_.EndElement(ns, local);
  }
  void Text(std::string_view utf8) override { handler_.Text(utf8); }

 private:
  OdtHandler& handler_;
  std::vector<char> items_;
};

// Looks at the root element only.
class RootProbe : public XmlHandler {
 public:
  XmlReader* reader = nullptr;
  bool flat_odt = false;
  void StartElement(std::string_view ns, std::string_view local,
                    const XmlAttributes& a) override {
    flat_odt = ns == kOfficeNs && local == "document" &&
               a.Value(kOfficeNs, "mimetype") == kTextMimeType;
    reader->Stop();
  }
  void EndElement(std::string_view, std::string_view) override {}
  void Text(std::string_view) override {}
};

void FeedInPieces(XmlReader& reader, std::string_view data) {
  constexpr size_t kPiece = 1 << 16;
  for (size_t at = 0; at < data.size() && !reader.stopped(); at += kPiece) {
    reader.Feed(data.substr(at, kPiece));
  }
  reader.Finish();
}

// The handlers of one reading of a document and the text they write:
// handed to `sink`, or with none (a first reading) nowhere.
class OdtReading {
 public:
  OdtReading(DocumentFacts& facts, Reading reading, const TextSink* sink)
      : sink_(sink != nullptr ? *sink : kNowhere),
        text_(sink_),
        facts_(facts),
        handler_(text_, facts, reading != Reading::kAgain),
        tracker_(handler_),
        reading_(reading) {}

  // Reads one part (or the flat document) through `feed(reader)`.
  template <typename Feed>
  void Read(Feed&& feed) {
    XmlReader reader(tracker_);
    if (reading_ == Reading::kFirst) {
      reader.IgnoreText();
    }
    feed(reader);
  }
  void Finish() {
    text_.Finish();
    // Every paragraph went on as its text came.
    if (reading_ == Reading::kOnly && facts_.hidden_paragraphs) {
      facts_.read_again = true;
    }
  }

 private:
  static inline const TextSink kNowhere = [](std::u16string_view) {
    return true;
  };
  const TextSink& sink_;
  DocumentText text_;
  DocumentFacts& facts_;
  OdtHandler handler_;
  ItemTracker tracker_;
  const Reading reading_;
};

// The manifest's entry for the package itself ("/"): its media type.
class ManifestHandler : public XmlHandler {
 public:
  std::string root_type;
  void StartElement(std::string_view ns, std::string_view local,
                    const XmlAttributes& a) override {
    if (ns == kManifestNs && local == "file-entry" &&
        a.Value(kManifestNs, "full-path") == "/") {
      root_type = std::string(a.Value(kManifestNs, "media-type"));
    }
  }
  void EndElement(std::string_view, std::string_view) override {}
  void Text(std::string_view) override {}
};

}  // namespace

bool IsOdtPackage(ZipArchive& zip) {
  if (zip.entries().empty()) {
    return false;
  }
  if (zip.entries()[0].name == "mimetype") {
    return zip.entries()[0].size <= 256 &&
           zip.Read(zip.entries()[0]) == kTextMimeType;
  }
  // The mimetype entry may be left out; the manifest then tells what the
  // package holds.
  const ZipEntry* manifest = zip.Find("META-INF/manifest.xml");
  if (zip.Find("mimetype") != nullptr || manifest == nullptr ||
      zip.Find("content.xml") == nullptr) {
    return false;
  }
  ManifestHandler handler;
  ReadXmlPart(zip, *manifest, handler);
  return handler.root_type == kTextMimeType;
}

bool IsFlatOdt(std::string_view data) {
  RootProbe probe;
  XmlReader reader(probe);
  probe.reader = &reader;
  try {
    FeedInPieces(reader, data);
  } catch (const EXmlError&) {
    return false;
  }
  return probe.flat_odt;
}

void ReadOdt(ZipArchive& zip, DocumentFacts& facts, Reading which,
             const TextSink* sink) {
  const ZipEntry* content = FindPart(zip, "content.xml");
  if (content == nullptr) {
    throw EZipError("the package has no content.xml");
  }
  OdtReading reading(facts, which, sink);
  if (const ZipEntry* styles = FindPart(zip, "styles.xml")) {
    reading.Read([&](XmlReader& reader) {
      ReadXmlPart(zip, *styles, reader);
    });
  }
  reading.Read([&](XmlReader& reader) {
    ReadXmlPart(zip, *content, reader, EntryUse::kStreamed);
  });
  reading.Finish();
}

void ReadFlatOdt(DocumentBytes& bytes, DocumentFacts& facts, Reading which,
                 const TextSink* sink) {
  OdtReading reading(facts, which, sink);
  reading.Read([&](XmlReader& reader) {
    constexpr size_t kPiece = 1 << 16;
    std::unique_ptr<char[]> piece(new char[kPiece]);
    std::uint64_t at = 0;
    for (;;) {
      const size_t got = bytes.ReadAt(at, piece.get(), kPiece);
      if (got == 0) {
        break;
      }
      reader.Feed(std::string_view(piece.get(), got));
      at += got;
    }
    reader.Finish();
  });
  reading.Finish();
}

}  // namespace brlform
