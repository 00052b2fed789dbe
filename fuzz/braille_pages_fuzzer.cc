// Fuzz target: a finished Braille file (.brl, .brf or .pef) read back into
// pages, checked and shown, as brlview does. The first byte chooses the
// kind, the code and the width; every byte of a .brl or .brf must end up in
// exactly one cell, character, line end or page end.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "documents/package/xml_reader.h"
#include "fuzz_check.h"
#include "layout/braille_pages.h"
#include "layout/page_check.h"
#include "layout/page_view.h"
#include "system/file_services.h"
#include "system/native_string.h"

namespace {

using namespace brlform;

// Counts what the pages hold while the checker and the viewer see them.
class CountingVisitor : public PageVisitor {
 public:
  CountingVisitor(int width, bool pef)
      : pef_(pef),
        checker_(width, 0, [](const PageFault&) {}),
        viewer_(width, [](std::string_view) {}) {}

  void Volume(int cols, int rows) override {
    checker_.Volume(cols, rows);
    viewer_.Volume(cols, rows);
  }
  void Page(const BraillePage& page) override {
    ++pages;
    form_feeds += page.FormFeed ? 1 : 0;
    // A page of .brl or .brf has a line at least (an empty page is an
    // empty line before its form feed); a PEF page may have no row.
    if (page.Lines.empty()) {
      FUZZ_CHECK(pef_);
    } else {
      line_ends += page.Lines.size() - 1;
    }
    for (const BrailleLine& line : page.Lines) {
      entries += line.size();
    }
    checker_.Page(page);
    viewer_.Page(page);
  }
  void Fault(const StructureFault& fault) override { checker_.Fault(fault); }

  size_t pages = 0;
  size_t form_feeds = 0;
  size_t line_ends = 0;
  size_t entries = 0;

 private:
  bool pef_;
  PageChecker checker_;
  PageViewer viewer_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size < 1) {
    return 0;
  }
  const std::uint8_t options = data[0];
  const auto kind = static_cast<BrailleFileKind>(options % 3);
  const BrailleCode code =
      options & 4 ? BrailleCode::kNorthAmerican : BrailleCode::kGerman;
  const int width = (options & 8) ? 15 + (options >> 4) : 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1,
                               size - 1);
  const int fd = memfd_create("in", MFD_CLOEXEC);
  FUZZ_CHECK(fd >= 0);
  FUZZ_CHECK(write(fd, bytes.data(), bytes.size()) ==
             static_cast<ssize_t>(bytes.size()));
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  CountingVisitor visitor(width, kind == BrailleFileKind::kPef);
  try {
    ReadBrailleFile(FromNativeString(path), kind, code, visitor);
  } catch (const EXmlError&) {
    FUZZ_CHECK(kind == BrailleFileKind::kPef);
    close(fd);
    return 0;
  }
  close(fd);
  if (kind == BrailleFileKind::kPef) {
    return 0;
  }
  size_t form_feeds = 0;
  size_t line_ends = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    form_feeds += bytes[i] == '\f';
    line_ends += bytes[i] == '\n';
  }
  size_t pairs = 0;
  for (size_t i = 0; i + 1 < bytes.size(); ++i) {
    pairs += bytes[i] == '\r' && bytes[i + 1] == '\n';
  }
  FUZZ_CHECK(visitor.form_feeds == form_feeds);
  FUZZ_CHECK(visitor.line_ends == line_ends);
  FUZZ_CHECK(visitor.entries == bytes.size() - form_feeds - line_ends - pairs);
  return 0;
}
