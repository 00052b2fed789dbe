// The write stage: the formatter's entries are encoded straight into a
// buffer of about a megabyte, which goes to the file whenever it is full.
#include "format/output_writer.h"

#include <cstring>
#include <memory>
#include <string>

#include "format/line_breaking.h"
#include "format/page_formatter.h"
#include "system/code_page.h"
#include "system/file_services.h"
#include "text/byte_copy.h"

namespace brlform {
namespace {

constexpr size_t kChunkSize = 1 << 20;

// Entries joined by CR LF, in the ANSI code page: the one place where the
// text's characters become the bytes of the output.
class TFileSink {
 public:
  explicit TFileSink(OutputFile& file)
      : file_(file), buffer_(new char[kChunkSize]) {}

  void NewEntry() {
    if (started_) {
      std::memcpy(Room(2), "\r\n", 2);
      used_ += 2;
    }
    started_ = true;
  }
  void Spaces(size_t count) {
    FillBlanks(Room(count), count);
    used_ += count;
  }
  void Text(std::u16string_view text) {
    // One code unit never gives more than one byte.
    used_ += EncodeAnsi(text, Room(text.size()));
  }

  void Finish() {
    Flush();
    file_.Close();
  }

 private:
  // Space for `size` more bytes at the end of the buffer.
  char* Room(size_t size) {
    if (used_ + size > capacity_) {
      Flush();
      if (size > capacity_) {
        buffer_.reset(new char[size]);  // larger than a chunk
        capacity_ = size;
      }
    }
    return buffer_.get() + used_;
  }
  void Flush() {
    file_.Write(std::string_view(buffer_.get(), used_));
    used_ = 0;
  }

  OutputFile& file_;
  std::unique_ptr<char[]> buffer_;
  size_t capacity_ = kChunkSize;
  size_t used_ = 0;
  bool started_ = false;
};

}  // namespace

bool SaveOutput(const TFormatJob& job, const TLayoutSettings& settings,
                std::u16string_view in_file, std::u16string_view out_file) {
  if (!LayoutSettingsValid(settings)) {
    return false;
  }
  try {
    OutputFile file(out_file, in_file);
    TFileSink sink(file);
    FormatPagesTo(job.Input, settings, sink);
    sink.Finish();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace brlform
