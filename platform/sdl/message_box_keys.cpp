/*
 * Maps one key press to the next state of a message box without keeping any state itself. The
 * caller passes in the focused button and gets back the new focus, plus a result when the box is
 * to end.
 */
#include "platform/sdl/message_box_keys.h"

namespace platform::sdl {

BoxKeyOutcome ApplyBoxKey(MessageBoxButtons buttons, int32_t focused, BoxKey key) {
    const int32_t count = buttons == MessageBoxButtons::Ok ? 1 : 2;
    // A focus outside the box's buttons counts as the first button, so the arithmetic below starts
    // in range.
    if (focused < 0 || focused >= count) focused = 0;
    const MessageBoxResult first = buttons == MessageBoxButtons::YesNo ? MessageBoxResult::Yes : MessageBoxResult::Ok;
    const MessageBoxResult second = buttons == MessageBoxButtons::YesNo ? MessageBoxResult::No : MessageBoxResult::Cancel;
    switch (key) {
        case BoxKey::Enter:
            return {focused, focused == 0 ? first : second};
        case BoxKey::Previous:
            // Adding count first keeps the sum from going negative: from button 0 of two, (0 + 2 -
            // 1) % 2 gives 1. With a single button the focus stays at 0.
            return {(focused + count - 1) % count, std::nullopt};
        case BoxKey::Next:
            return {(focused + 1) % count, std::nullopt};
        case BoxKey::Escape:
        case BoxKey::Close:
            if (buttons == MessageBoxButtons::Ok) return {focused, MessageBoxResult::Ok};
            if (buttons == MessageBoxButtons::OkCancel) return {focused, MessageBoxResult::Cancel};
            return {focused, std::nullopt};
        case BoxKey::Yes:
            if (buttons == MessageBoxButtons::YesNo) return {focused, MessageBoxResult::Yes};
            return {focused, std::nullopt};
        case BoxKey::No:
            if (buttons == MessageBoxButtons::YesNo) return {focused, MessageBoxResult::No};
            return {focused, std::nullopt};
    }
    return {focused, std::nullopt};
}

}  // namespace platform::sdl
