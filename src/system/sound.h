// The two alert sounds. Neither holds the program up.
#ifndef BRLFORM_SYSTEM_SOUND_H_
#define BRLFORM_SYSTEM_SOUND_H_

namespace brlform {

// The error beep that precedes every error message.
void ErrorBeep();

// The sound that announces the overwrite question.
void QuestionSound();

}  // namespace brlform

#endif  // BRLFORM_SYSTEM_SOUND_H_
