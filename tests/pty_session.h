// Running the built program as a child process: with its standard streams
// in pipes, or on a pseudo-terminal of a chosen size.
#ifndef BRLFORM_TESTS_PTY_SESSION_H_
#define BRLFORM_TESTS_PTY_SESSION_H_

#include <string>
#include <string_view>
#include <vector>

struct termios;

namespace brlform {

// The outcome of a piped run.
struct PipedRun {
  int status = -1;     // as waitpid gives it
  std::string output;  // standard output
  std::string errors;  // standard error
};

// Runs `argv` (argv[0] is the executable) in `cwd` in a new session without
// a controlling terminal, with `input` as its whole standard input.
PipedRun RunPiped(const std::vector<std::string>& argv, const std::string& cwd,
                  std::string_view input);

// The program on the slave side of a pseudo-terminal, as its controlling
// terminal and its standard input, output and error.
class PtySession {
 public:
  // `answer_cursor_reports`: the session answers every cursor position
  // request (ESC [ 6 n) with ESC [ `report_row` ; `report_col` R, as a
  // terminal emulator would; otherwise requests go unanswered.
  PtySession(const std::vector<std::string>& argv, const std::string& cwd,
             int rows, int cols, bool answer_cursor_reports = false,
             int report_row = 5, int report_col = 40);
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  void Send(std::string_view bytes);

  // The program's process id; -1 once WaitExit has seen it end.
  int pid() const { return pid_; }

  // Reads output until everything read so far holds `needle` `count` times;
  // false after `timeout_ms` or when the program has closed the terminal.
  bool WaitFor(std::string_view needle, int count = 1, int timeout_ms = 5000);

  // Reads the rest of the output and waits for the program to end; answers
  // the wait status, or -1 when it did not end within `timeout_ms`.
  int WaitExit(int timeout_ms = 5000);

  // Everything the program wrote so far, raw (ONLCR's extra CRs included).
  const std::string& output() const { return output_; }

  // The terminal's current mode, read on the slave side.
  bool GetMode(termios& mode) const;

  // Waits until the program has switched the terminal to single keys
  // (canonical input off), reading its output meanwhile.
  bool WaitForKeyMode(int timeout_ms = 5000);

 private:
  // Reads what is there, waiting at most `timeout_ms`; false at the end.
  bool Pump(int timeout_ms);

  int master_ = -1;
  int slave_ = -1;
  int pid_ = -1;
  bool answer_reports_;
  std::string report_;
  size_t requests_answered_ = 0;
  std::string output_;
};

// `text` with every CR removed, for comparing lines of terminal output.
std::string WithoutCr(std::string_view text);

// `text` cut into lines at LF (a last line without LF included).
std::vector<std::string> Lines(std::string_view text);

}  // namespace brlform

#endif  // BRLFORM_TESTS_PTY_SESSION_H_
