// TFormatJob: what the load, format and write stages of one run share.
#ifndef BRLFORM_INPUT_FORMAT_JOB_H_
#define BRLFORM_INPUT_FORMAT_JOB_H_

#include <string>

#include "input/input_text.h"

namespace brlform {

struct TFormatJob {
  InputText Input;          // the loaded text, filled by LoadInput
  bool InputEmpty = false;  // the load failed because the input held no text
  std::u16string Title;     // the document's own title; empty: none
};

}  // namespace brlform

#endif  // BRLFORM_INPUT_FORMAT_JOB_H_
