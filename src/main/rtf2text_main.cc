// rtf2text FILE: writes the plain text of an RTF document to standard output
// in UTF-8, one paragraph a line.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "documents/rtf/rtf_reader.h"
#include "system/file_names.h"
#include "system/native_string.h"
#include "system/process.h"
#include "text/utf8_encoding.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitNotRtf = 3;

bool ReadWholeFile(const std::filesystem::path& path, std::string& data) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return false;
  }
  const auto size = std::filesystem::file_size(path, error);
  if (!error) {
    data.resize(static_cast<std::size_t>(size));
    in.read(data.data(), static_cast<std::streamsize>(size));
    data.resize(static_cast<std::size_t>(in.gcount()));
  } else {  // not a regular file: read until its end
    std::ostringstream buffer;
    buffer << in.rdbuf();
    data = std::move(buffer).str();
  }
  return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
  brlform::InitProcess(argc, argv);
  const std::vector<std::u16string>& arguments = brlform::ProcessArguments();
  if (arguments.size() != 1) {
    std::cerr << "Aufruf: rtf2text DATEI\n";
    return kExitFailure;
  }
  std::string data;
  if (!ReadWholeFile(brlform::FileSystemPath(arguments[0]), data)) {
    std::cerr << "rtf2text: " << brlform::NativeString(arguments[0])
              << ": nicht lesbar\n";
    return kExitFailure;
  }
  std::u16string text;
  if (!brlform::ReadRtfText(data, text)) {
    return kExitNotRtf;
  }
  std::string().swap(data);  // the text is all that is needed now
  // Page breaks become line ends: the output has one paragraph a line.
  for (char16_t& unit : text) {
    if (unit == u'\f') {
      unit = u'\n';
    }
  }
  if (!text.empty() && text.back() != u'\n') {
    text.push_back(u'\n');
  }
  const std::string utf8 = brlform::EncodeUtf8(text);
  std::cout.write(utf8.data(), static_cast<std::streamsize>(utf8.size()));
  std::cout.flush();
  return std::cout ? kExitOk : kExitFailure;
}
