// The few console services that the choice field and the help screen use,
// behind one interface so that tests can script keys and capture text.
#ifndef BRLFORM_CONSOLE_CONSOLE_IO_H_
#define BRLFORM_CONSOLE_CONSOLE_IO_H_

#include <string_view>

namespace brlform {

class ConsoleIo {
 public:
  virtual ~ConsoleIo() = default;
  virtual void Write(std::u16string_view text) = 0;  // as ConWrite
  virtual char16_t ReadKey() = 0;                    // as ReadKey
  virtual int WhereX() = 0;                          // as WhereX
  virtual int WhereY() = 0;                          // as WhereY
  virtual void GotoXY(int x, int y) = 0;             // as GotoXY
};

// The process's own console: ConWrite, ReadKey, WhereX, WhereY and GotoXY.
ConsoleIo& SystemConsoleIo();

}  // namespace brlform

#endif  // BRLFORM_CONSOLE_CONSOLE_IO_H_
