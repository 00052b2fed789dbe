// A DOCX package: content types and relationships lead to the parts.
#include "documents/docx/docx_reader.h"

#include <vector>

#include "documents/docx/docx_body.h"
#include "documents/docx/docx_names.h"
#include "documents/package/package_parts.h"
#include "documents/package/zip_archive.h"

namespace brlform {

namespace {

struct Relationship {
  std::string type;
  std::string target;
};

// The relationships of a part (a .rels part): type and target of each that
// points into the package.
class RelationshipsHandler : public XmlHandler {
 public:
  // Each internal relationship in document order, with type and target as written; a missing
  // attribute gives an empty string.
  std::vector<Relationship> list;

  void StartElement(std::string_view, std::string_view local,
                    const XmlAttributes& a) override {
    // Only the local name is checked, not the namespace; external targets are left out because
    // they name no part of the package.
    if (local == "Relationship" && PlainAttr(a, "TargetMode") != "External") {
      list.push_back({std::string(PlainAttr(a, "Type")),
                      std::string(PlainAttr(a, "Target"))});
    }
  }
  void EndElement(std::string_view, std::string_view) override {}
  void Text(std::string_view) override {}
};

// [Content_Types].xml: the content type of each part named in it.
class ContentTypesHandler : public XmlHandler {
 public:
  std::vector<std::pair<std::string, std::string>> overrides;

  // Only Override entries are kept, with their part names resolved; Default entries, which give a
  // type by extension, are not read, so a main part must be named by an Override to be found.
  void StartElement(std::string_view, std::string_view local,
                    const XmlAttributes& a) override {
    const std::string_view* name = a.Find({}, "PartName");
    const std::string_view* type = a.Find({}, "ContentType");
    if (local == "Override" && name && type) {
      overrides.emplace_back(ResolvePartName("", *name), std::string(*type));
    }
  }
  void EndElement(std::string_view, std::string_view) override {}
  void Text(std::string_view) override {}
};

// The ends_with tests accept the document and template main types whatever comes before them; the
// macro-enabled types must match in full.
bool IsWordMainType(std::string_view type) {
  return type.ends_with("wordprocessingml.document.main+xml") ||
         type.ends_with("wordprocessingml.template.main+xml") ||
         type == "application/vnd.ms-word.document.macroEnabled.main+xml" ||
         type ==
             "application/vnd.ms-word.template.macroEnabledTemplate.main+xml";
}

std::vector<Relationship> ReadRelationships(ZipArchive& zip,
                                            std::string_view part) {
  // The .rels part sits in a _rels folder beside the part: word/document.xml gives
  // word/_rels/document.xml.rels, and a part at the root, document.xml, gives
  // _rels/document.xml.rels. Without that part the list is empty.
  std::string rels;
  const size_t slash = part.rfind('/');
  if (slash != std::string_view::npos) {
    rels = std::string(part.substr(0, slash + 1));
  }
  rels += "_rels/";
  rels += part.substr(slash == std::string_view::npos ? 0 : slash + 1);
  rels += ".rels";
  RelationshipsHandler handler;
  if (const ZipEntry* entry = FindPart(zip, rels)) {
    ReadXmlPart(zip, *entry, handler);
  }
  return std::move(handler.list);
}

// The part of the main part's relationship whose type ends with `kind`.
const ZipEntry* RelatedPart(ZipArchive& zip, const std::string& main_part,
                            const std::vector<Relationship>& relationships,
                            std::string_view kind) {
  // The kind must be the whole last segment of the type, after a slash, so a type that only ends
  // in the same letters is passed over; the first match wins, and its target is resolved against
  // the main part.
  for (const Relationship& relationship : relationships) {
    const std::string_view type = relationship.type;
    if (type.ends_with(kind) && type.size() > kind.size() &&
        type[type.size() - kind.size() - 1] == '/') {
      return FindPart(zip, ResolvePartName(main_part, relationship.target));
    }
  }
  return nullptr;
}

}  // namespace

std::string FindDocxMainPart(ZipArchive& zip) {
  // Without [Content_Types].xml no main part can be identified, and the answer is empty.
  const ZipEntry* types_entry = FindPart(zip, "[Content_Types].xml");
  if (types_entry == nullptr) {
    return {};
  }
  ContentTypesHandler types;
  ReadXmlPart(zip, *types_entry, types);
  // The package's relationships name the main part (Word Online calls it
  // document2.xml); its content type says that it is a word processor's.
  RelationshipsHandler root;
  if (const ZipEntry* rels = FindPart(zip, "_rels/.rels")) {
    ReadXmlPart(zip, *rels, root);
  }
  for (const Relationship& relationship : root.list) {
    if (!relationship.type.ends_with("/officeDocument"))
      continue;
    const std::string name = ResolvePartName("", relationship.target);
    for (const auto& [part, type] : types.overrides) {
      // A part counts when an Override gives it a word processor's main type and it is the
      // relationship's target, compared by name and also by the entry FindPart finds for each; the
      // name is answered as the entry itself stores it.
      if (IsWordMainType(type) && FindPart(zip, part) != nullptr &&
          (part == name || FindPart(zip, part) == FindPart(zip, name))) {
        return FindPart(zip, part)->name;
      }
    }
  }
  return {};
}

// Settings, styles and numbering are read before any text, because the notes and the body need the
// note numbering, the styles and the lists; a missing related part is skipped.
void ReadDocx(ZipArchive& zip, const std::string& main_part,
              DocumentFacts& facts, Reading reading, const TextSink* sink) {
  const ZipEntry* main = FindPart(zip, main_part);
  if (main == nullptr) {
    throw EZipError("the main part is missing");
  }
  const std::vector<Relationship> relationships =
      ReadRelationships(zip, main_part);
  DocxContext context;
  if (const ZipEntry* e =
          RelatedPart(zip, main_part, relationships, "settings")) {
    ReadXmlPart(zip, *e, *DocxSettingsHandler(context));
  }
  if (const ZipEntry* e =
          RelatedPart(zip, main_part, relationships, "styles")) {
    ReadXmlPart(zip, *e, *context.numbering.StylesHandler());
  }
  if (const ZipEntry* e =
          RelatedPart(zip, main_part, relationships, "numbering")) {
    ReadXmlPart(zip, *e, *context.numbering.NumberingHandler());
  }
  DocumentText unused;
  for (auto [kind, part] :
       {std::pair{"footnotes", DocxBodyHandler::Part::kFootnotes},
        std::pair{"endnotes", DocxBodyHandler::Part::kEndnotes}}) {
    if (const ZipEntry* e = RelatedPart(zip, main_part, relationships, kind)) {
      // Each notes part gets its own handler and reader, with the reader set before reading; its
      // text goes to the note maps of context, so the DocumentText handed over stays unused.
      DocxBodyHandler notes(part, context, unused);
      XmlReader reader(notes);
      notes.set_reader(&reader);
      ReadXmlPart(zip, *e, reader);
    }
  }
  // The text goes on with the marks of its notes put in; a first reading
  // hands it nowhere. An only reading counts them with the settings' note
  // numbering, which the body's last section may set otherwise.
  const NoteNumbering before_body = context.notes;
  NoteMarks marks(reading == Reading::kAgain ? facts.notes : before_body);
  std::u16string marked;
  // Without a sink, pieces are dropped and reading goes on; otherwise each piece has its
  // placeholders replaced, with marked reused as the buffer, so the sink must be done with the
  // view before the next piece comes.
  const TextSink put_marks = [&](std::u16string_view piece) {
    if (sink == nullptr) {
      return true;
    }
    return (*sink)(marks.Put(piece, marked));
  };
  DocumentText text(put_marks);
  DocxBodyHandler body(DocxBodyHandler::Part::kDocument, context, text);
  XmlReader reader(body);
  body.set_reader(&reader);
  if (sink == nullptr) {
    // With no sink the reader skips the text as well, since this reading hands no text on.
    reader.IgnoreText();
  }
  ReadXmlPart(zip, *main, reader, EntryUse::kStreamed);
  text.Finish();
  if (reading != Reading::kAgain) {
    // A second reading keeps the numbering that the first reading stored, learnt from the whole
    // document.
    facts.notes = context.notes;
  }
  // A second reading is asked for only when marks were put with the settings' numbering and the
  // body's section properties then changed it, so the marks given may not match the final
  // numbering.
  if (reading == Reading::kOnly && marks.put_any() &&
      !(context.notes == before_body)) {
    facts.read_again = true;
  }
}

}  // namespace brlform
