// What each platform supplies to OutputFile (output_file.cc): the steps on
// its state, each of which throws EFileError naming the target. Private to
// the system's files.
#ifndef BRLFORM_SYSTEM_OUTPUT_FILE_PLATFORM_H_
#define BRLFORM_SYSTEM_OUTPUT_FILE_PLATFORM_H_

#include <cstdint>
#include <string_view>

#include "system/file_services.h"

namespace brlform {

// Writes all of `bytes` to the open file.
void WriteOutput(OutputFileState& state, std::string_view bytes);

// Writes all of `bytes` over those written before at `offset`; the next
// write goes where these end.
void RewriteOutput(OutputFileState& state, std::uint64_t offset,
                   std::string_view bytes);

// True while the file is open: from the constructor until Close or Discard.
bool OutputIsOpen(const OutputFileState& state);

// True when the bytes go to a new file beside the target, not to the target
// itself (a device or a pipe).
bool WritesNewFile(const OutputFileState& state);

// Closes the target that was written in place.
void CloseInPlace(OutputFileState& state);

// Flushes the new file to the disk, closes it, checks that the target has
// not become the file that must not be replaced, and moves the new file
// over the target.
void PutInPlace(OutputFileState& state);

// Removes the new file, if there is one, and closes the file. Never throws.
void DiscardOutput(OutputFileState& state);

// Throws the error of a Close after a failed write or Close.
[[noreturn]] void ThrowClosedAfterFailure(const OutputFileState& state);

}  // namespace brlform

#endif  // BRLFORM_SYSTEM_OUTPUT_FILE_PLATFORM_H_
