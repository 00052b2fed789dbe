// System strings on Windows. The system itself takes UTF-16 (every call goes
// through the wide functions), so a system string only carries text inside
// the program, in messages: UTF-8, with a lone surrogate written as the three
// bytes its code point would take, so that every file name comes back whole.
#include "system/native_string.h"

namespace brlform {

LoneSurrogates NativeLoneSurrogates() {
  return LoneSurrogates::kThreeBytes;
}

}  // namespace brlform
