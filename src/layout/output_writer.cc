// The write stage: the formatter's entries are gathered, encoded and
// written a chunk at a time.
#include "layout/output_writer.h"

#include <algorithm>
#include <memory>
#include <string>

#include "layout/format_stage.h"
#include "layout/page_formatter.h"
#include "system/code_page.h"
#include "system/file_services.h"
#include "text/byte_copy.h"

namespace brlform {
namespace {

// Units gathered before they are encoded and written at once.
constexpr size_t kChunkUnits = size_t{1} << 18;

// Entries joined by CR LF, in the ANSI code page: the one place where the
// text's characters become the bytes of the output. The entries are
// gathered as UTF-16 and encoded a chunk at a time, which costs less than
// encoding each short line on its own.
class FileSink {
 public:
  explicit FileSink(OutputFile& file)
      : file_(file),
        units_(new char16_t[kChunkUnits]),
        bytes_(new char[kChunkUnits]) {}

  void NewEntry() {
    if (started_) {
      char16_t* room = Room(2);
      room[0] = u'\r';
      room[1] = u'\n';
      used_ += 2;
    }
    started_ = true;
  }
  void Spaces(size_t count) {
    std::fill_n(Room(count), count, u' ');
    used_ += count;
  }
  void Text(std::u16string_view text) {
    if (text.size() > kChunkUnits) {
      Flush();
      for (size_t at = 0; at < text.size(); at += kChunkUnits) {
        Encode(text.substr(at, kChunkUnits));
      }
      return;
    }
    CopyBytes(reinterpret_cast<char*>(Room(text.size())),
              reinterpret_cast<const char*>(text.data()), 2 * text.size());
    used_ += text.size();
  }

  void Finish() {
    Flush();
    file_.Close();
  }

 private:
  // Space for `count` more units, at most a chunk.
  char16_t* Room(size_t count) {
    if (kChunkUnits - used_ < count) {
      Flush();
    }
    return units_.get() + used_;
  }
  void Flush() {
    Encode(std::u16string_view(units_.get(), used_));
    used_ = 0;
  }
  // A surrogate pair cut between two chunks becomes two "?" instead of
  // one; only text longer than a chunk is cut.
  void Encode(std::u16string_view text) {
    file_.Write(std::string_view(bytes_.get(), EncodeAnsi(text, bytes_.get())));
  }

  OutputFile& file_;
  std::unique_ptr<char16_t[]> units_;
  std::unique_ptr<char[]> bytes_;  // one byte a unit at most
  size_t used_ = 0;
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
