// liblouis, the Braille translation library, opened at run time: the few
// functions the program calls, with the text converted to the library's
// character width at this seam. The rest of the program stays UTF-16.
#ifndef BRLFORM_TRANSLATION_LOUIS_LIBRARY_H_
#define BRLFORM_TRANSLATION_LOUIS_LIBRARY_H_

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "system/shared_library.h"

namespace brlform {

// liblouis keeps its tables and buffers in static storage and is not
// thread-safe: the program calls it from one thread only.
class LouisLibrary {
 public:
  // Translation modes of liblouis that the program uses.
  static constexpr int kDefaultMode = 0;
  static constexpr int kNoUndefined = 128;  // drops characters without rule

  // The library of this process, opened on the first call: nullptr when it
  // is missing, lacks one of the functions, or has a character width other
  // than 2 or 4 bytes. Its messages are switched off: they would land in
  // the console transcript.
  static LouisLibrary* Get();

  // True when liblouis can compile the table list `tables` (comma-separated
  // names or paths, as liblouis takes them); the compiled tables are kept.
  bool TableLoads(const std::string& tables) const;

  // Translates `text` forward with the table list `tables` and `mode`,
  // appending the Braille (the table's display characters) to `out`.
  // Answers false when liblouis fails on the text; `out` is unchanged then.
  // The output room grows until the whole text is taken.
  bool Translate(const std::string& tables, std::u16string_view text, int mode,
                 std::u16string& out);

  // The library's version, as it gives it ("3.24.0").
  std::string Version() const;

 private:
  struct Functions;
  LouisLibrary(std::unique_ptr<SharedLibrary> library,
               std::unique_ptr<Functions> functions, int char_size);
  bool CallOnce(const std::string& tables, int in_length, int mode, size_t room,
                int& taken, int& written);

  std::unique_ptr<SharedLibrary> library_;
  std::unique_ptr<Functions> functions_;
  int char_size_;                  // bytes of liblouis's widechar: 2 or 4
  std::vector<unsigned char> in_;  // the text in the library's width
  std::vector<unsigned char> out_;
};

}  // namespace brlform

#endif  // BRLFORM_TRANSLATION_LOUIS_LIBRARY_H_
