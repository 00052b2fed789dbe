// Console output on a POSIX terminal, file or pipe.
#include <errno.h>
#include <langinfo.h>
#include <locale.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/console_platform.h"
#include "console/terminal_io_posix.h"
#include "system/iconv_posix.h"
#include "text/utf16.h"

namespace brlform {
namespace {

// The user's character set, from LC_CTYPE of the environment; plain ASCII
// locales get UTF-8 so that the umlauts of the messages stay readable.
std::string UserCharset() {
  // UTF-8 stays the answer when newlocale fails or the code set is empty.
  std::string charset = "UTF-8";
  locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (user != static_cast<locale_t>(0)) {
    const char* codeset = nl_langinfo_l(CODESET, user);
    // Both names stand for plain ASCII, which would turn the umlauts into "?".
    if (codeset != nullptr && *codeset != '\0' &&
        strcmp(codeset, "ANSI_X3.4-1968") != 0 &&
        strcmp(codeset, "ASCII") != 0) {
      charset = codeset;
    }
    freelocale(user);
  }
  return charset;
}

// Converts UTF-16 text into the user's character set, one conversion
// descriptor for the whole run.
class ConsoleEncoder {
 public:
  // If iconv cannot open the user's set, UTF-8 is tried instead. If that fails too, EncodeUnits
  // answers false and each character becomes "?".
  ConsoleEncoder() : iconv_(std::in_place, UserCharset().c_str(), "UTF-16LE") {
    if (!iconv_->ok()) {
      iconv_.emplace("UTF-8", "UTF-16LE");
    }
  }

  std::string Encode(std::u16string_view text) {
    std::string out;
    out.reserve(text.size() * 2 + 8);
    // Converting one character at a time, with a surrogate pair as one, means a character the set
    // lacks costs only its own "?" rather than the whole text.
    for (size_t i = 0; i < text.size();) {
      size_t units = IsSurrogatePair(text, i) ? 2 : 1;
      if (!EncodeUnits(text.substr(i, units), out)) {
        out.push_back('?');
      }
      i += units;
    }
    return out;
  }

 private:
  static bool IsSurrogatePair(std::u16string_view text, size_t i) {
    // A lone surrogate is passed on by itself, one unit.
    return i + 1 < text.size() && IsHighSurrogate(text[i]) &&
           IsLowSurrogate(text[i + 1]);
  }

  bool EncodeUnits(std::u16string_view units, std::string& out) {
    char in_bytes[4];
    for (size_t k = 0; k < units.size(); ++k) {
      // The bytes are laid out low byte first to match "UTF-16LE": U+00E4 gives E4 00. Four bytes
      // hold the two units of a pair at most.
      in_bytes[2 * k] = static_cast<char>(units[k] & 0xFF);
      in_bytes[2 * k + 1] = static_cast<char>(units[k] >> 8);
    }
    char out_bytes[16];
    size_t written = 0;
    if (!iconv_->ok() ||
        !iconv_->Convert(in_bytes, units.size() * 2, out_bytes,
                         sizeof(out_bytes), written, /*flush=*/false)) {
      return false;
    }
    out.append(out_bytes, written);
    return true;
  }

  std::optional<Iconv> iconv_;
};

// write may take only part of the bytes, so the loop goes on from where it stopped. An interrupted
// call is retried, and any other error throws with errno.
void WriteAll(int fd, const std::string& bytes) {
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t written = write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      throw EInOutError(errno);
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
}

}  // namespace

bool ReadWindowSize(std::int16_t& cols, std::int16_t& rows) {
  winsize size{};
  // A terminal that reports 0 rows or 0 columns counts as having no window.
  if (!isatty(STDOUT_FILENO) || ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 ||
      size.ws_row == 0 || size.ws_col == 0) {
    return false;
  }
  cols = static_cast<std::int16_t>(size.ws_col);
  rows = static_cast<std::int16_t>(size.ws_row);
  return true;
}

void SetRawOutput(bool raw) {
  // Raw output means the terminal's processing is turned off.
  SetOutputProcessing(!raw);
}

void SetProcessedInput(bool on) {
  SetInputSignals(on);
}

void WritePrintableText(std::u16string_view text) {
  // The encoder is built at the first write, so the locale is read once per run.
  static ConsoleEncoder encoder;
  WriteAll(ConsoleState().OutputHandle, encoder.Encode(text));
}

bool ReadCursorPosition(int& col, int& row) {
  // QueryCursorPosition takes the row first, hence the swapped order.
  return QueryCursorPosition(row, col);
}

void MoveCursor(std::int16_t x, std::int16_t y) {
  // The escape sequence puts the row before the column: x 5, y 3 gives ESC[3;5H. It is written
  // directly, since ConWrite's PrintableText would turn ESC into "?".
  std::string move =
      "\x1b[" + std::to_string(y) + ";" + std::to_string(x) + "H";
  [[maybe_unused]] ssize_t ignored =
      write(ConsoleState().OutputHandle, move.data(), move.size());
}

}  // namespace brlform
