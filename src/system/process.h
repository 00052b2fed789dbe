// The running process: its arguments, its own file name, and how it treats
// the signals of broken pipes and full files.
#ifndef BRLFORM_SYSTEM_PROCESS_H_
#define BRLFORM_SYSTEM_PROCESS_H_

#include <string>
#include <vector>

namespace brlform {

// Keeps the process arguments that follow the program's own name, and makes
// a refused write (a closed pipe, the file size limit) an error that the
// write itself reports instead of a death by signal. A standard input,
// output or error that the process was started without gets a stand-in that
// refuses reads or writes as the closed descriptor did, so that no file the
// program opens can take its place.
void InitProcess(int argc, const char* const* argv);

// The process arguments after the program's own name, as InitProcess kept
// them (empty before).
const std::vector<std::u16string>& ProcessArguments();

// The file name of the running executable, without its directory.
std::u16string ProgramFileName();

}  // namespace brlform

#endif  // BRLFORM_SYSTEM_PROCESS_H_
