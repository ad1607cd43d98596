// Compiled scripts ".bin": the counts and their items, what the machine
// derives from them when it takes the script (block count, bank records), and
// the first steps of the machine over the code, every command answered 0.
#include "core/file.h"
#include "fuzz_support.h"
#include "script/decode.h"

namespace {

// Commands are the dispatcher's; here only the machine runs.
class SilentMachine final : public CDecode {
protected:
    int32_t ExecuteCommand(int32_t, const Arguments&) override { return 0; }
};

// Enough steps for jumps, label searches and calls; a script that loops
// runs into it.
constexpr int kSteps = 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CFile file;
    file.OpenView(Bytes(data, size));
    SilentMachine machine;
    if (!machine.LoadFromStream(file, "fuzz.bin")) return 0;
    for (int i = 0; i < kSteps && machine.Step() != StepResult::End; ++i) {
    }
    return 0;
}
