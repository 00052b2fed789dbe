// brltext FILE: writes the text that brlform lays out for FILE (plain text,
// RTF, DOCX, ODT or flat ODT) to standard output in UTF-8, one paragraph a
// line.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "input/file_kind.h"
#include "input/format_job.h"
#include "input/input_loader.h"
#include "input/paragraphs.h"
#include "system/native_string.h"
#include "system/process.h"
#include "text/utf8_encoding.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitUnreadable = 1;
constexpr int kExitBroken = 2;

// The paragraphs as the layout takes them: tabs are blanks there.
class LineWriter {
 public:
  // A paragraph, whole or in parts.
  void Line(std::u16string_view line) {
    LinePart(line);
    LineEnd();
  }
  void LineStart() {}
  void LinePart(std::u16string_view part) {
    std::u16string text(part);
    for (char16_t& unit : text) {
      if (unit == u'\t')
        unit = u' ';
    }
    out_ += brlform::EncodeUtf8(text);
    FlushIfLarge();
  }
  void LineEnd() {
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
  brlform::InitProcess(argc, argv);
  const std::vector<std::u16string>& arguments = brlform::ProcessArguments();
  if (arguments.size() != 1) {
    std::cerr << "Aufruf: brltext DATEI\n";
    return kExitUnreadable;
  }
  const std::u16string& path = arguments[0];
  const std::string name = brlform::NativeString(path);
  if (brlform::DetectFileKind(path) == brlform::fkUnreadable) {
    std::cerr << "brltext: " << name << ": nicht lesbar\n";
    return kExitUnreadable;
  }
  brlform::TFormatJob job;
  if (!brlform::LoadInput(job, path)) {
    if (job.InputEmpty) {
      return kExitOk;  // a document without text: nothing to write
    }
    std::cerr << "brltext: " << name
              << ": beschädigt oder keine lesbare Dokumentart\n";
    return kExitBroken;
  }
  LineWriter writer;
  brlform::ParagraphReader<LineWriter> paragraphs(writer);
  try {
    job.Input.Read(paragraphs);
  } catch (const std::exception&) {
    std::cerr << "brltext: " << name << ": nicht lesbar\n";
    return kExitUnreadable;
  }
  return writer.Finish() ? kExitOk : kExitUnreadable;
}
