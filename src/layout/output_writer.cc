// The write stage: the formatter's entries are encoded as they come and
// written a chunk at a time.
#include "layout/output_writer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "layout/format_stage.h"
#include "layout/page_formatter.h"
#include "system/code_page.h"
#include "system/file_services.h"
#include "text/byte_scan.h"

namespace brlform {
namespace {

// Bytes gathered before they are written at once.
constexpr size_t kChunkBytes = size_t{1} << 18;
// Room past the chunk: blanks are written sixteen at a time.
constexpr size_t kSlack = 16;

// Entries joined by CR LF, in the ANSI code page: the one place where the
// text's characters become the bytes of the output. Each text is encoded
// as it comes into a chunk that is written when full; a text whose units
// are all their own byte (most lines) is narrowed here, the rest goes to
// EncodeAnsi.
class FileSink {
 public:
  explicit FileSink(OutputFile& file)
      : file_(file),
        bytes_(new char[kChunkBytes + kSlack]),
        latin1_(AnsiKeepsLatin1()) {}

  void NewEntry() {
    if (started_) {
      char* room = Room(2);
      room[0] = '\r';
      room[1] = '\n';
      used_ += 2;
    }
    started_ = true;
  }
  void Spaces(size_t count) {
    static constexpr char kBlanks[16] = {' ', ' ', ' ', ' ', ' ', ' ',
                                         ' ', ' ', ' ', ' ', ' ', ' ',
                                         ' ', ' ', ' ', ' '};
    while (count > 0) {
      const size_t run = std::min(count, kChunkBytes);
      char* room = Room(run);
      for (size_t at = 0; at < run; at += 16) {
        std::memcpy(room + at, kBlanks, 16);  // may run into the slack
      }
      used_ += run;
      count -= run;
    }
  }
  // A surrogate pair cut between two chunks becomes two "?" instead of
  // one; only text longer than a chunk is cut.
  void Text(std::u16string_view text) {
    while (!text.empty()) {
      const std::u16string_view part = text.substr(0, kChunkBytes);
      char* room = Room(part.size());
      used_ += latin1_ && NarrowLatin1(part.data(), part.size(), room)
                   ? part.size()
                   : EncodeAnsi(part, room);
      text.remove_prefix(part.size());
    }
  }

  void Finish() {
    Flush();
    file_.Close();
  }

 private:
  // Space for `count` more bytes, at most a chunk.
  char* Room(size_t count) {
    if (kChunkBytes - used_ < count) {
      Flush();
    }
    return bytes_.get() + used_;
  }
  void Flush() {
    file_.Write(std::string_view(bytes_.get(), used_));
    used_ = 0;
  }

  OutputFile& file_;
  std::unique_ptr<char[]> bytes_;
  size_t used_ = 0;
  const bool latin1_;  // units of Latin-1 may be narrowed here
  bool started_ = false;
};

}  // namespace

bool SaveOutput(const TFormatJob& job, const LayoutSettings& settings,
                std::u16string_view in_file, std::u16string_view out_file,
                Translator* translator) {
  if (!LayoutSettingsValid(settings)) {
    return false;
  }
  try {
    OutputFile file(out_file, in_file);
    FileSink sink(file);
    FormatPagesTo(job.Input, settings, sink, translator);
    sink.Finish();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace brlform
