// A scripted console for tests: keys come from a script, text lands on a
// small screen model with a cursor.
#ifndef BRLFORM_TESTS_FAKE_CONSOLE_IO_H_
#define BRLFORM_TESTS_FAKE_CONSOLE_IO_H_

#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/console_io.h"

namespace brlform {

// Thrown by ReadKey when the script has no key left: the code under test
// would still be waiting.
struct OutOfKeys : std::runtime_error {
  OutOfKeys() : std::runtime_error("waits for a key the script lacks") {}
};

class FakeConsoleIo : public ConsoleIo {
 public:
  // `has_window` false behaves like redirected output: no cursor position
  // (WhereX/WhereY give 0) and moves to 0,0 change nothing.
  FakeConsoleIo(std::u16string_view keys, bool has_window = true)
      : keys_(keys.begin(), keys.end()), has_window_(has_window) {}

  void Write(std::u16string_view text) override {
    written += text;
    for (char16_t c : text) {
      if (c == u'\r') {
        x_ = 1;
      } else if (c == u'\n') {
        ++y_;
      } else {
        std::u16string& row = screen[y_];
        if (row.size() < static_cast<size_t>(x_)) {
          row.resize(x_, u' ');
        }
        row[x_ - 1] = c;
        ++x_;
      }
    }
  }
  char16_t ReadKey() override {
    if (keys_.empty()) {
      throw OutOfKeys();
    }
    ++keys_read;
    char16_t key = keys_.front();
    keys_.pop_front();
    return key;
  }
  int WhereX() override { return has_window_ ? x_ : 0; }
  int WhereY() override { return has_window_ ? y_ : 0; }
  void GotoXY(int x, int y) override {
    if (x >= 1 && y >= 1) {
      x_ = x;
      y_ = y;
    }
  }

  std::u16string written;                // every text, in order
  std::map<int, std::u16string> screen;  // row -> its cells
  int keys_read = 0;
  int x() const { return x_; }
  int y() const { return y_; }
  size_t keys_left() const { return keys_.size(); }

  // Puts the cursor somewhere, as if text stood before it.
  void MoveTo(int x, int y) { x_ = x, y_ = y; }

 private:
  std::deque<char16_t> keys_;
  bool has_window_;
  int x_ = 1;
  int y_ = 1;
};

}  // namespace brlform

#endif  // BRLFORM_TESTS_FAKE_CONSOLE_IO_H_
