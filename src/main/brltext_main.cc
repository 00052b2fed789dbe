// brltext FILE [/T:TABLE]: writes the text that brlform lays out for FILE
// (plain text, RTF, DOCX, ODT or flat ODT) to standard output in UTF-8, one
// paragraph a line; with /T: its Braille translation, as brlform /T: lays it
// out, so that a translation can be proofread first.
#include <iostream>
#include <memory>
#include <optional>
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
#include "translation/translating_handler.h"
#include "translation/translation_table.h"
#include "translation/translator.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitUnreadable = 1;
constexpr int kExitBroken = 2;
constexpr int kExitNoTranslation = 3;

struct Arguments {
  std::u16string file;
  std::optional<std::u16string> table;  // the value of /T:
};

// One file and at most one /T: (either case), in any order.
bool ReadArguments(const std::vector<std::u16string>& argv,
                   Arguments& arguments) {
  bool have_file = false;
  for (const std::u16string& argument : argv) {
    if (argument.size() >= 3 && argument[0] == u'/' &&
        (argument[1] == u'T' || argument[1] == u't') && argument[2] == u':') {
      arguments.table = argument.substr(3);
    } else if (!have_file) {
      arguments.file = argument;
      have_file = true;
    } else {
      return false;
    }
  }
  return have_file;
}

void ShowMessage(const std::u16string& message) {
  std::cerr << "brltext: " << brlform::EncodeUtf8(message) << '\n';
}

// Reads the paragraphs of `job` into `writer`, through `translator` when
// there is one.
template <typename Writer>
void ReadParagraphs(const brlform::TFormatJob& job, Writer& writer,
                    brlform::Translator* translator) {
  if (translator == nullptr) {
    brlform::ParagraphReader<Writer> paragraphs(writer);
    job.Input.Read(paragraphs);
    return;
  }
  brlform::TranslatingHandler<Writer> translating(*translator, writer);
  brlform::ParagraphReader<brlform::TranslatingHandler<Writer>> paragraphs(
      translating);
  job.Input.Read(paragraphs);
}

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
  Arguments arguments;
  if (!ReadArguments(brlform::ProcessArguments(), arguments)) {
    std::cerr << "Aufruf: brltext DATEI [/T:Tafel]\n";
    return kExitUnreadable;
  }
  // The tables first: a translation that cannot run reads nothing.
  std::unique_ptr<brlform::Translator> translator;
  if (arguments.table) {
    switch (brlform::CheckTable(*arguments.table)) {
      case brlform::TableCheck::kLoads:
        translator = brlform::OpenTranslator(*arguments.table);
        break;
      case brlform::TableCheck::kNoLibrary:
        ShowMessage(brlform::NoLibraryMessage(brlform::ProgramFileName()));
        return kExitNoTranslation;
      case brlform::TableCheck::kNotLoadable:
        ShowMessage(brlform::TableNotLoadableMessage(*arguments.table));
        return kExitNoTranslation;
    }
  }
  const std::u16string& path = arguments.file;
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
  try {
    ReadParagraphs(job, writer, translator.get());
  } catch (const std::exception&) {
    std::cerr << "brltext: " << name << ": nicht lesbar\n";
    return kExitUnreadable;
  }
  if (!writer.Finish()) {
    return kExitUnreadable;
  }
  if (translator != nullptr && translator->UnruledTotal() > 0) {
    ShowMessage(brlform::UnruledNotice(*translator));
  }
  return kExitOk;
}
