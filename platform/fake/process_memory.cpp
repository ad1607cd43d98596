/*
 * Reads and resets the kernel's peak resident size through two files in /proc/self, so the figures
 * cover the whole process with its threads.
 */
#include "platform/fake/process_memory.h"

#include <fstream>
#include <sstream>
#include <string>

namespace platform {

uint64_t PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) != 0) continue;
        std::istringstream fields(line.substr(6));
        uint64_t kilobytes = 0;
        fields >> kilobytes;
        // The field is in kB: 2048 gives 2048 * 1024 = 2097152 bytes.
        return kilobytes * 1024;
    }
    return 0;
}

bool ResetPeakResidentBytes() {
    // "5" resets the peak resident size to the present one.
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    // The stream buffers the write, so a refusal by the kernel shows in its state only after this
    // flush.
    clear.flush();
    return static_cast<bool>(clear);
}

}  // namespace platform
