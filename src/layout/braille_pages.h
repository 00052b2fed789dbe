// Reading a finished Braille file (.brl, .brf or .pef) back into pages of
// cells, a page at a time, for showing and checking it.
#ifndef BRLFORM_LAYOUT_BRAILLE_PAGES_H_
#define BRLFORM_LAYOUT_BRAILLE_PAGES_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "layout/braille_codes.h"

namespace brlform {

// One line: a cell (0 to 255, dots 1 to 8 as in U+2800 + cell) per entry,
// or, for a character that is no cell of the file's code, -1 - the
// character's code point.
using BrailleLine = std::vector<std::int32_t>;

inline bool IsCell(std::int32_t entry) {
  return entry >= 0;
}
inline char32_t CharacterOf(std::int32_t entry) {
  return static_cast<char32_t>(-1 - entry);
}

struct BraillePage {
  std::vector<BrailleLine> Lines;
  // .brl and .brf: the page ends with a form feed. Always true for PEF.
  bool FormFeed = true;
};

// A fault of a PEF's structure, with the page it comes before or in (from
// 1; 0 for the head).
struct StructureFault {
  int Page = 0;
  std::u16string Text;
};

// Gets the pages of a file in their order.
class PageVisitor {
 public:
  virtual ~PageVisitor() = default;
  // A PEF volume's width and length, before its pages.
  virtual void Volume(int cols, int rows) = 0;
  virtual void Page(const BraillePage& page) = 0;
  // A PEF that breaks the format's rules, as far as they are checked: the
  // root, version and namespace, dc:format and dc:identifier, the volume's
  // attributes, and rows of Unicode Braille only.
  virtual void Fault(const StructureFault& fault) = 0;
};

enum class BrailleFileKind { kBrl, kBrf, kPef };

// The kind by the file's name: ".pef", ".brf" (either case), else .brl.
BrailleFileKind BrailleFileKindOf(std::u16string_view path);

// Reads `path` as `kind` and hands its pages to `visitor`: a .brl in the
// ANSI code page whose characters stand for cells of `brl_code`, a .brf in
// North American Braille ASCII, a .pef as XML. Pages of .brl and .brf end
// at form feeds, lines at CR LF (or LF alone); a text after the last form
// feed is a page without one. Memory stays bounded by a page. Throws
// EFileError when the file cannot be read and EXmlError for a PEF that is
// no well-formed XML.
void ReadBrailleFile(std::u16string_view path, BrailleFileKind kind,
                     BrailleCode brl_code, PageVisitor& visitor);

// Reads text in the .brl or .brf form from `bytes` (for tests and for the
// reader above, which feeds it the file in pieces).
class BrailleTextReader {
 public:
  // `ansi`: the bytes are in the ANSI code page (.brl); else ASCII (.brf).
  BrailleTextReader(BrailleCode code, bool ansi, PageVisitor& visitor);
  void Feed(std::string_view bytes);
  void Finish();

 private:
  void EndLine();
  const signed char* index_;
  bool ansi_;
  PageVisitor& visitor_;
  BraillePage page_;
  bool line_open_ = false;  // something of the current line has come
  bool after_cr_ = false;
};

}  // namespace brlform

#endif  // BRLFORM_LAYOUT_BRAILLE_PAGES_H_
