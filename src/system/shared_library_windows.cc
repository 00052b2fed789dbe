// Shared libraries on Windows: a DLL from the folder of the running
// executable, never from the search path, so that no other copy of the same
// name is taken by chance.
#include <windows.h>

#include <string>
#include <vector>

#include "system/code_page.h"
#include "system/shared_library.h"

namespace brlform {
namespace {

// The folder of the running executable with its final backslash; empty when
// it cannot be told.
std::wstring ProgramFolder() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(),
                                            static_cast<DWORD>(buffer.size()));
    if (length == 0) {
      return L"";
    }
    if (length < buffer.size()) {
      std::wstring path(buffer.data(), length);
      const size_t slash = path.find_last_of(L"\\/");
      return slash == std::wstring::npos ? L"" : path.substr(0, slash + 1);
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

LibrarySource SharedLibrarySource() {
  return LibrarySource::kBesideProgram;
}

std::string LibraryString(std::u16string_view text) {
  std::string bytes(text.size(), '\0');
  bytes.resize(EncodeAnsi(text, bytes.data()));
  return bytes;
}

SharedLibrary::SharedLibrary(std::string_view name, int /*version*/) {
  const std::wstring folder = ProgramFolder();
  if (folder.empty()) {
    return;
  }
  std::wstring file = folder + L"lib";
  for (char c : name) {
    file += static_cast<wchar_t>(static_cast<unsigned char>(c));
  }
  file += L".dll";
  // The DLL's own dependencies are looked for beside it first.
  handle_ = reinterpret_cast<std::intptr_t>(
      LoadLibraryExW(file.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
}

void* SharedLibrary::Function(const char* symbol) const {
  if (handle_ == 0) {
    return nullptr;
  }
  return reinterpret_cast<void*>(
      GetProcAddress(reinterpret_cast<HMODULE>(handle_), symbol));
}

}  // namespace brlform
