// Reading the file number of a command or function, and the pending I/O error code.
#pragma once

#include "os/file_state.h"

namespace kv {

struct Runtime;

constexpr int kNotAssigned = 102;

// A command's file number: "#" (else fatal 104), then an integer up to `delimiter` (","
// when operands follow, a blank when it is the only one), 1 to 15 (else fatal 210).
// Unless `keepPending`, the pending code is discarded first. Null after an error.
FileSlot* ReadSlotOperand(Runtime& rt, char delimiter, bool keepPending = false);
// The same with the "#" optional (BLOCKWRITE and @BLOCKREAD).
FileSlot* ReadSlotNumber(Runtime& rt, char delimiter);
// A function's only argument: the file number with or without "#", up to ")".
FileSlot* ReadSlotArgument(Runtime& rt);

// Leaves a failure as the pending code; 0 (success) changes nothing.
inline void SetPending(FileState& files, int error) {
  if (error != 0) files.pending = error;
}
// True when the slot has a name; otherwise pending code 102.
bool Assigned(FileState& files, const FileSlot& slot);

}  // namespace kv
