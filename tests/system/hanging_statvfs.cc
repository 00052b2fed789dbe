// Loaded with LD_PRELOAD into the program under test: statvfs of a
// directory below $BRLFORM_TEST_HANGING_DIR never returns, as it does on a
// network mount whose server is gone.
#include <dlfcn.h>
#include <stdlib.h>
#include <string.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

bool Hangs(const char* path) {
  const char* hanging = getenv("BRLFORM_TEST_HANGING_DIR");
  return hanging != nullptr && *hanging != '\0' &&
         strncmp(path, hanging, strlen(hanging)) == 0;
}

template <typename Stat>
int CallNext(const char* name, const char* path, Stat* buffer) {
  using Function = int (*)(const char*, Stat*);
  auto next = reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
  return next(path, buffer);
}

}  // namespace

extern "C" int statvfs(const char* path, struct statvfs* buffer) {
  while (Hangs(path)) {
    pause();
  }
  return CallNext("statvfs", path, buffer);
}

extern "C" int statvfs64(const char* path, struct statvfs64* buffer) {
  while (Hangs(path)) {
    pause();
  }
  return CallNext("statvfs64", path, buffer);
}
