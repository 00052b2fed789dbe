// TFormatJob: what the load, format and write stages of one run share.
#ifndef BRLFORM_FORMAT_FORMAT_JOB_H_
#define BRLFORM_FORMAT_FORMAT_JOB_H_

#include "format/line_list.h"

namespace brlform {

struct TFormatJob {
  TLineList InLines;        // one paragraph per line, filled by LoadInput
  TLineList OutLines;       // the pages, filled by FormatText
  bool InputEmpty = false;  // the load failed because the input held no text
};

}  // namespace brlform

#endif  // BRLFORM_FORMAT_FORMAT_JOB_H_
