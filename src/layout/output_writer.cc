// The write stage: the formatter's entries are encoded as they come and
// written a chunk at a time.
#include "layout/output_writer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "layout/byte_buffer.h"
#include "layout/format_stage.h"
#include "layout/page_formatter.h"
#include "system/code_page.h"
#include "system/file_services.h"
#include "text/byte_scan.h"

namespace brlform {
namespace {

// Entries joined by CR LF, in the ANSI code page: the one place where the
// text's characters become the bytes of the output. Each text is encoded
// as it comes into the output's chunk; a text whose units are all their own
// byte (most lines) is narrowed here, the rest goes to EncodeAnsi.
class FileSink {
 public:
  static constexpr size_t kChunkBytes = ByteBuffer::kChunkBytes;

  explicit FileSink(OutputFile& file)
      : file_(file), out_(&file), latin1_(AnsiKeepsLatin1()) {}

  void NewEntry() {
    if (started_) {
      out_.Append("\r\n");
    }
    started_ = true;
  }
  // Both take a line's part, far less than a chunk; more is cut into
  // chunks out of the way of the common path.
  void Spaces(size_t count) {
    if (count > kChunkBytes) [[unlikely]] {
      SpacesInChunks(count);
      return;
    }
    static_assert(ByteBuffer::kSlack >= 16);
    static constexpr char kBlanks[16] = {' ', ' ', ' ', ' ', ' ', ' ',
                                         ' ', ' ', ' ', ' ', ' ', ' ',
                                         ' ', ' ', ' ', ' '};
    char* room = out_.Reserve(count);
    for (size_t at = 0; at < count; at += 16) {
      std::memcpy(room + at, kBlanks, 16);  // may run into the slack
    }
    out_.Commit(room + count);
  }
  void Text(std::u16string_view text) {
    if (text.size() > kChunkBytes) [[unlikely]] {
      TextInChunks(text);
      return;
    }
    char* room = out_.Reserve(text.size());
    out_.Commit(room + (latin1_ && NarrowLatin1(text.data(), text.size(), room)
                            ? text.size()
                            : EncodeAnsi(text, room)));
  }

  void Finish() { out_.Flush(); }

 private:
  [[gnu::noinline]] void SpacesInChunks(size_t count) {
    for (; count > kChunkBytes; count -= kChunkBytes) {
      Spaces(kChunkBytes);
    }
    Spaces(count);
  }
  // A surrogate pair cut between two chunks becomes two "?" instead of
  // one.
  [[gnu::noinline]] void TextInChunks(std::u16string_view text) {
    for (; text.size() > kChunkBytes; text.remove_prefix(kChunkBytes)) {
      Text(text.substr(0, kChunkBytes));
    }
    Text(text);
  }

  OutputFile& file_;
  ByteBuffer out_;
  const bool latin1_;  // units of Latin-1 may be narrowed here
  bool started_ = false;
};

}  // namespace

bool SaveOutput(const TFormatJob& job, const LayoutSettings& settings,
                std::u16string_view in_file, std::u16string_view out_file,
                Translator* translator,
                std::unique_ptr<OutputFile>* unclosed) {
  if (!LayoutSettingsValid(settings)) {
    return false;
  }
  try {
    auto file =
        std::make_unique<OutputFile>(out_file, in_file, unclosed != nullptr);
    FileSink sink(*file);
    FormatPagesTo(job.Input, settings, sink, translator);
    sink.Finish();
    if (unclosed != nullptr) {
      *unclosed = std::move(file);
    } else {
      file->Close();
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace brlform
