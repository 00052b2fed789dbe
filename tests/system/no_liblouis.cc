// Loaded with LD_PRELOAD into the program under test: liblouis cannot be
// opened, as on a system without the package.
#include <dlfcn.h>
#include <string.h>

extern "C" void* dlopen(const char* file, int mode) {
  if (file != nullptr && strstr(file, "liblouis") != nullptr) {
    return nullptr;
  }
  using Function = void* (*)(const char*, int);
  auto next = reinterpret_cast<Function>(dlsym(RTLD_NEXT, "dlopen"));
  return next(file, mode);
}
