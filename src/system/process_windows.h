// The Windows command line cut into arguments. Private to the system's
// Windows files and their tests.
#ifndef BRLFORM_SYSTEM_PROCESS_WINDOWS_H_
#define BRLFORM_SYSTEM_PROCESS_WINDOWS_H_

#include <string>
#include <string_view>
#include <vector>

namespace brlform {

// The arguments of a command line, the program's own name first, cut as
// console programs of this kind cut it: blanks and control characters
// separate; double quotes group and are removed, wherever they stand; a
// backslash is an ordinary character, also before a quote, so that
// "C:\Texte\" is the folder C:\Texte\.
std::vector<std::u16string> SplitCommandLine(std::u16string_view line);

}  // namespace brlform

#endif  // BRLFORM_SYSTEM_PROCESS_WINDOWS_H_
