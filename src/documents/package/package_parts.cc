/*
 * Finds a ZIP entry by name, trying an exact lookup first and then an ASCII case-blind scan;
 * streams an entry's pieces into an XmlReader and finishes it; and joins a relative target to its
 * source part's folder before resolving dot steps.
 */
#include "documents/package/package_parts.h"

#include "text/dot_segments.h"

namespace brlform {

namespace {

// Only A-Z are folded, so other bytes, UTF-8 letters included, must match exactly.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z')
      x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z')
      y = static_cast<char>(y - 'A' + 'a');
    if (x != y)
      return false;
  }
  return true;
}

}  // namespace

const ZipEntry* FindPart(const ZipArchive& zip, std::string_view name) {
  if (const ZipEntry* entry = zip.Find(name)) {
    return entry;
  }
  // This scan runs only when the exact lookup fails; the first entry in archive order wins among
  // names that differ only by case.
  for (const ZipEntry& entry : zip.entries()) {
    if (SameIgnoringCase(entry.name, name)) {
      return &entry;
    }
  }
  return nullptr;
}

void ReadXmlPart(ZipArchive& zip, const ZipEntry& entry, XmlReader& reader,
                 EntryUse use) {
  zip.ReadPieces(
      entry, [&](std::string_view piece) { reader.Feed(piece); }, use);
  // Finishing makes a part that ends early throw EXmlError instead of reading as complete.
  reader.Finish();
}

void ReadXmlPart(ZipArchive& zip, const ZipEntry& entry, XmlHandler& handler) {
  XmlReader reader(handler);
  ReadXmlPart(zip, entry, reader);
}

std::string ResolvePartName(std::string_view source, std::string_view target) {
  std::string path;
  // Example: source "word/document.xml" and target "media/a.png" give "word/media/a.png"; a source
  // without '/' leaves the target unprefixed.
  if (!target.starts_with('/')) {
    const size_t slash = source.rfind('/');
    if (slash != std::string_view::npos) {
      path = std::string(source.substr(0, slash + 1));
    }
  }
  path += target;
  // "." and ".." steps, as relationship targets may have them. A part's
  // name has no '/' in front.
  std::string name;
  if (AppendDotResolved(path, '/', name) > 0) {
    name.erase(0, 1);
  }
  return name;
}

}  // namespace brlform
