// Whether the standard handles are consoles. Private to the console's
// Windows files.
#ifndef BRLFORM_CONSOLE_CONSOLE_WINDOWS_H_
#define BRLFORM_CONSOLE_CONSOLE_WINDOWS_H_

namespace brlform {

bool InputIsConsole();
bool OutputIsConsole();

}  // namespace brlform

#endif  // BRLFORM_CONSOLE_CONSOLE_WINDOWS_H_
