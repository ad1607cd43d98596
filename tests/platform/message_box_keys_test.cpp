/*
 * Drives ApplyBoxKey with a table of box layouts, framed buttons and keys, and checks both halves
 * of what it returns: the button framed afterwards and the answer, if one was given. The current
 * frame goes in as a plain number and the next one comes back, so no window or event loop is
 * needed.
 */
#include <gtest/gtest.h>

#include "platform/sdl/message_box_keys.h"

namespace {

using platform::MessageBoxButtons;
using platform::MessageBoxResult;
using platform::sdl::ApplyBoxKey;
using platform::sdl::BoxKey;

TEST(MessageBoxKeys, KeysMoveTheFrameOrAnswer) {
    struct Row {
        const char* name;
        MessageBoxButtons buttons;
        int32_t focused;
        BoxKey key;
        int32_t focusedAfter;
        std::optional<MessageBoxResult> result;
    };
    // Buttons count from 0, so in YesNo 0 is Yes and 1 is No. With two buttons, Next from 1 gives
    // 0 and Previous from 0 gives 1. A result of nullopt means the key gave no answer, whether or
    // not it moved the frame.
    const Row rows[] = {
        {"Enter on OK", MessageBoxButtons::Ok, 0, BoxKey::Enter, 0, MessageBoxResult::Ok},
        {"Escape on a lone OK answers OK", MessageBoxButtons::Ok, 0, BoxKey::Escape, 0, MessageBoxResult::Ok},
        {"Escape cancels", MessageBoxButtons::OkCancel, 0, BoxKey::Escape, 0, MessageBoxResult::Cancel},
        {"closing cancels", MessageBoxButtons::OkCancel, 0, BoxKey::Close, 0, MessageBoxResult::Cancel},
        {"Enter on the framed Cancel", MessageBoxButtons::OkCancel, 1, BoxKey::Enter, 1, MessageBoxResult::Cancel},
        {"right arrow frames No", MessageBoxButtons::YesNo, 0, BoxKey::Next, 1, std::nullopt},
        {"next wraps around", MessageBoxButtons::YesNo, 1, BoxKey::Next, 0, std::nullopt},
        {"previous wraps around", MessageBoxButtons::OkCancel, 0, BoxKey::Previous, 1, std::nullopt},
        {"Enter on the framed No", MessageBoxButtons::YesNo, 1, BoxKey::Enter, 1, MessageBoxResult::No},
        {"Escape does not end a yes/no box", MessageBoxButtons::YesNo, 0, BoxKey::Escape, 0, std::nullopt},
        {"nor does closing it", MessageBoxButtons::YesNo, 0, BoxKey::Close, 0, std::nullopt},
        {"N answers No", MessageBoxButtons::YesNo, 0, BoxKey::No, 0, MessageBoxResult::No},
        {"Y answers Yes", MessageBoxButtons::YesNo, 1, BoxKey::Yes, 1, MessageBoxResult::Yes},
        {"Y means nothing to OK/Cancel", MessageBoxButtons::OkCancel, 0, BoxKey::Yes, 0, std::nullopt},
    };
    for (const Row& r : rows) {
        const auto o = ApplyBoxKey(r.buttons, r.focused, r.key);
        EXPECT_EQ(o.focused, r.focusedAfter) << r.name;
        EXPECT_EQ(o.result, r.result) << r.name;
    }
}

}  // namespace
