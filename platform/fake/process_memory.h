#pragma once
#include <cstdint>

namespace platform {

// The process's resident memory for tests that hold an operation to a
// memory bound when the memory is taken by a library beside operator new
// (FFmpeg's decoders): the peak since the start or since the last reset.
// Linux keeps it as VmHWM; 0 when it cannot be read.
uint64_t PeakResidentBytes();
// Starts the peak afresh from what is resident now; false when the system
// does not let it.
bool ResetPeakResidentBytes();

}  // namespace platform
