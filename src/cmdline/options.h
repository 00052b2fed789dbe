// Reading the command line into the run settings.
#ifndef BRLFORM_CMDLINE_OPTIONS_H_
#define BRLFORM_CMDLINE_OPTIONS_H_

#include "main/run_settings.h"

namespace brlform {

// Applies the switches of the process arguments to `settings`, fills InFile
// and OutFile and checks both files. Answers true when the run may start;
// false when it may not, after the user has been told why.
bool EvaluateCommandLine(TRunSettings& settings);

}  // namespace brlform

#endif  // BRLFORM_CMDLINE_OPTIONS_H_
