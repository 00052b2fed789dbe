// A shared library opened at run time, for the optional parts of the
// program that work only when the library is there.
#ifndef BRLFORM_SYSTEM_SHARED_LIBRARY_H_
#define BRLFORM_SYSTEM_SHARED_LIBRARY_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace brlform {

// Where the system finds a library such as liblouis: installed by the
// system's packages (POSIX), or put beside the program by the user
// (Windows).
enum class LibrarySource { kSystemPackages, kBesideProgram };
LibrarySource SharedLibrarySource();

// `text` as a library of the system takes a name in a char string (a file
// name, a list of them): UTF-8 on POSIX, the ANSI code page on Windows.
std::string LibraryString(std::u16string_view text);

// A library opened for the rest of the process: it is never closed, so that
// what it hands out (function addresses, its own static data) stays valid.
class SharedLibrary {
 public:
  // Opens the library `name` ("louis") of the major `version`: on POSIX
  // lib<name>.so.<version> from the system's library path, on Windows
  // lib<name>.dll from the folder of the running executable only. Loaded()
  // tells whether it was found.
  SharedLibrary(std::string_view name, int version);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool Loaded() const { return handle_ != 0; }

  // The address of the exported function `symbol`, or nullptr when the
  // library is not loaded or has no such function.
  void* Function(const char* symbol) const;

 private:
  std::intptr_t handle_ = 0;
};

}  // namespace brlform

#endif  // BRLFORM_SYSTEM_SHARED_LIBRARY_H_
