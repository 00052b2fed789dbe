// Alert sounds on Windows: the default message beep, and the system's
// question sound, both played by the system while the program goes on.
#include <windows.h>
// After windows.h, which it needs.
#include <mmsystem.h>

#include "system/sound.h"

namespace brlform {

void ErrorBeep() {
  MessageBeep(MB_OK);
}

void QuestionSound() {
  PlaySoundW(L"SystemQuestion", nullptr, SND_ASYNC);
}

}  // namespace brlform
