// brltext FILE: writes the text that brlform lays out for FILE (plain text,
// RTF, DOCX, ODT or flat ODT) to standard output in UTF-8, one paragraph a
// line.
#include <iostream>
#include <string>
#include <string_view>

#include "format/format_job.h"
#include "format/input_loader.h"
#include "format/paragraphs.h"
#include "system/code_page.h"
#include "system/file_kind.h"
#include "system/native_string.h"
#include "text/utf8_encoding.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitUnreadable = 1;
constexpr int kExitBroken = 2;

// The paragraphs as the layout takes them: tabs are blanks there.
class LineWriter {
 public:
  void Paragraph(std::u16string_view line) {
    std::u16string text(line);
    for (char16_t& unit : text) {
      if (unit == u'\t')
        unit = u' ';
    }
    out_ += brlform::EncodeUtf8(text);
    out_.push_back('\n');
    FlushIfLarge();
  }
  void EmptyLines(size_t count) {
    out_.append(count, '\n');
    FlushIfLarge();
  }
  bool Finish() {
    std::cout.write(out_.data(), static_cast<std::streamsize>(out_.size()));
    std::cout.flush();
    return static_cast<bool>(std::cout);
  }

 private:
  void FlushIfLarge() {
    if (out_.size() >= (1u << 16)) {
      std::cout.write(out_.data(), static_cast<std::streamsize>(out_.size()));
      out_.clear();
    }
  }
  std::string out_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Aufruf: brltext DATEI\n";
    return kExitUnreadable;
  }
  const std::u16string path = brlform::FromNativeString(argv[1]);
  if (brlform::DetectFileKind(path) == brlform::fkUnreadable) {
    std::cerr << "brltext: " << argv[1] << ": nicht lesbar\n";
    return kExitUnreadable;
  }
  brlform::TFormatJob job;
  if (!brlform::LoadInput(job, path)) {
    if (job.InputEmpty) {
      return kExitOk;  // a document without text: nothing to write
    }
    std::cerr << "brltext: " << argv[1]
              << ": beschädigt oder keine lesbare Dokumentart\n";
    return kExitBroken;
  }
  LineWriter writer;
  brlform::TParagraphState state;
  auto paragraph = [&](auto line) {
    if constexpr (sizeof(line[0]) == 1) {
      std::u16string text;
      brlform::AppendAnsiDecoded(std::string_view(line.data(), line.size()),
                                 text);
      writer.Paragraph(text);
    } else {
      writer.Paragraph(line);
    }
  };
  auto empty_lines = [&](size_t count) { writer.EmptyLines(count); };
  job.Input.ForEachPiece(
      [&](std::string_view piece, bool last) {
        brlform::ForEachParagraph(piece, state, last, paragraph, empty_lines);
      },
      [&](std::u16string_view piece, bool last) {
        brlform::ForEachParagraph(piece, state, last, paragraph, empty_lines);
      });
  return writer.Finish() ? kExitOk : kExitUnreadable;
}
