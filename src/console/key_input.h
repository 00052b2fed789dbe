// Reading single keys from the standard input.
#ifndef BRLFORM_CONSOLE_KEY_INPUT_H_
#define BRLFORM_CONSOLE_KEY_INPUT_H_

namespace brlform {

// Waits for one key that produces a character and returns it, without echo
// and without waiting for Enter. Enter gives 13, Escape 27; keys without a
// character (cursor and function keys, Shift alone) are skipped. From a
// terminal it waits as long as it takes; Ctrl+C ends the process with the
// terminal's mode restored. From a file or a pipe it reads the next
// character, and the end of the input gives 27.
char16_t ReadKey();

// While it lives, the console reads single keys: no line editing, no echo,
// Ctrl+C still ends the process. The previous mode comes back when the scope
// ends, and also when a signal ends the process meanwhile. Does nothing when
// the standard input is no terminal; scopes may nest.
class KeyModeScope {
 public:
  KeyModeScope();
  ~KeyModeScope();
  KeyModeScope(const KeyModeScope&) = delete;
  KeyModeScope& operator=(const KeyModeScope&) = delete;

 private:
  bool switched_;
};

}  // namespace brlform

#endif  // BRLFORM_CONSOLE_KEY_INPUT_H_
