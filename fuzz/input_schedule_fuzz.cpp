// The input-schedule reader of the deterministic mode on any text: it either
// reads every line as an event, in frame order, or names the first bad line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_schedule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<platform::ScheduledInput> events;
    std::string error;
    if (!platform::ParseInputSchedule(text, events, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    // At most one event a line, each on a frame the mode knows, in order.
    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    if (events.size() > lines) std::abort();
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].frame < 1 || events[i].frame > platform::kLastScheduleFrame) std::abort();
        if (i > 0 && events[i].frame < events[i - 1].frame) std::abort();
        // Typed text is what stands on its line before any comment.
        const std::string& typed = events[i].text;
        if (events[i].kind == platform::ScheduledInput::Kind::Text &&
            (typed.empty() || typed.find_first_of("\n#") != std::string::npos || typed.front() == ' ' ||
             typed.back() == ' ')) {
            std::abort();
        }
    }
    return 0;
}
