// The output file's transaction, the same on every platform: the complete
// file takes the target's place once, and a failure anywhere before leaves
// the target as it was. The platform opens, writes, moves and removes.
#include "system/output_file_platform.h"

namespace brlform {

void OutputFile::Write(std::string_view bytes) {
  try {
    WriteOutput(*state_, bytes);
  } catch (...) {
    DiscardOutput(*state_);
    broken_ = true;
    throw;
  }
}

bool OutputFile::WritesInPlace() const {
  return !WritesNewFile(*state_);
}

void OutputFile::Rewrite(std::uint64_t offset, std::string_view bytes) {
  try {
    RewriteOutput(*state_, offset, bytes);
  } catch (...) {
    DiscardOutput(*state_);
    broken_ = true;
    throw;
  }
}

void OutputFile::Close() {
  OutputFileState& state = *state_;
  if (broken_) {
    ThrowClosedAfterFailure(state);
  }
  if (!OutputIsOpen(state)) {
    return;  // closed already
  }
  if (!WritesNewFile(state)) {
    CloseInPlace(state);
    return;
  }
  try {
    PutInPlace(state);
  } catch (...) {
    DiscardOutput(state);
    broken_ = true;
    throw;
  }
}

}  // namespace brlform
