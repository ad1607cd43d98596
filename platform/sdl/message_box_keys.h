#pragma once
#include <cstdint>
#include <optional>

#include "platform/message_box.h"

namespace platform::sdl {

enum class BoxKey { Enter, Escape, Previous, Next, Yes, No, Close };

// What a key (or the window's close button) does to an open box: the framed
// button moves, or the box ends with a result. Escape and closing answer only
// where the box has a way out: Cancel, or the OK of a box with nothing else;
// a yes/no box waits for one of its two answers.
struct BoxKeyOutcome {
    int32_t focused;
    std::optional<MessageBoxResult> result;
};

BoxKeyOutcome ApplyBoxKey(MessageBoxButtons buttons, int32_t focused, BoxKey key);

}  // namespace platform::sdl
