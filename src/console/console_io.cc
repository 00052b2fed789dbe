// The console seam bound to the real console.
#include "console/console_io.h"

#include <cstdint>

#include "console/console.h"
#include "console/key_input.h"

namespace brlform {
namespace {

// Each override forwards to the free function of the same name. The brlform:: qualification is
// needed because the plain name would find the member itself.
class SystemConsole : public ConsoleIo {
 public:
  void Write(std::u16string_view text) override { ConWrite(text); }
  char16_t ReadKey() override { return brlform::ReadKey(); }
  int WhereX() override { return brlform::WhereX(); }
  int WhereY() override { return brlform::WhereY(); }
  void GotoXY(int x, int y) override {
    // The narrowed values reach GotoXY, whose below-1 check then applies.
    brlform::GotoXY(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
  }
};

}  // namespace

ConsoleIo& SystemConsoleIo() {
  // One instance serves the whole process, built at the first call.
  static SystemConsole console;
  return console;
}

}  // namespace brlform
