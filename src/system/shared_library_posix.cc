// Shared libraries on POSIX: dlopen from the system's library path.
#include <dlfcn.h>

#include <string>

#include "system/native_string.h"
#include "system/shared_library.h"

namespace brlform {

LibrarySource SharedLibrarySource() {
  return LibrarySource::kSystemPackages;
}

std::string LibraryString(std::u16string_view text) {
  return NativeString(text);
}

SharedLibrary::SharedLibrary(std::string_view name, int version) {
  // For name "louis" and version 3 this gives "liblouis.so.3"; a name without a slash makes dlopen
  // search the system's library path.
  const std::string file =
      "lib" + std::string(name) + ".so." + std::to_string(version);
  // RTLD_NOW resolves every symbol at open, so unresolved symbols make the open fail; a failed
  // dlopen yields null, stored as 0.
  handle_ = reinterpret_cast<std::intptr_t>(
      dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL));
}

void* SharedLibrary::Function(const char* symbol) const {
  if (handle_ == 0) {
    return nullptr;
  }
  return dlsym(reinterpret_cast<void*>(handle_), symbol);
}

}  // namespace brlform
