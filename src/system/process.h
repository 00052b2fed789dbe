// The running process: its arguments, its own file name, and how it treats
// the signals of broken pipes and full files or the system's critical-error
// dialogs.
#ifndef BRLFORM_SYSTEM_PROCESS_H_
#define BRLFORM_SYSTEM_PROCESS_H_

#include <string>
#include <vector>

namespace brlform {

// Keeps the process arguments that follow the program's own name, and makes
// a refused write (a closed pipe, the file size limit) an error that the
// write itself reports instead of a death by signal. A standard input,
// output or error that the process was started without gets a stand-in that
// refuses reads or writes as the closed one did, so that no file the
// program opens can take its place. On Windows the
// arguments come from the wide command line (`argv` is not used), the
// system's critical-error dialogs (a drive without a medium) are off until
// the process ends, and the standard streams carry bytes unchanged, with no
// CR added before LF.
void InitProcess(int argc, const char* const* argv);

// The process arguments after the program's own name, as InitProcess kept
// them (empty before).
const std::vector<std::u16string>& ProcessArguments();

// The file name of the running executable, without its directory.
std::u16string ProgramFileName();

}  // namespace brlform

#endif  // BRLFORM_SYSTEM_PROCESS_H_
