#pragma once
#include <cstdint>

#include "platform/scripted_input.h"

namespace platform::sdl {

// A double click is a second press within this time and distance of the
// first: the desktop defaults the game was made for, given to SDL for real
// mice and kept here for scripted ones.
inline constexpr uint32_t kDoubleClickMs = 500;
inline constexpr int32_t kDoubleClickRadius = 2;

// Scripted input's window messages as SDL events in SDL's queue, addressed
// to the game window: the message pump hands them to the window as it does
// a real device's, with the modifiers the scripted keys hold and the click
// count a real mouse would have. Clicks are timed by the engine's clock.
// Nothing is sent while there is no game window.
class SdlScriptedMessages final : public InputMessageSink {
public:
    void KeyMessage(int32_t usage, bool down) override;
    void PointerMessage(int32_t x, int32_t y) override;
    void ButtonMessage(MouseButton button, bool down, int32_t x, int32_t y) override;
    void WheelMessage(int32_t notches) override;
    // In pieces that fit SDL's text event, cut between characters.
    void TextMessage(std::string_view utf8) override;

private:
    uint16_t modifiers_ = 0;
    uint32_t buttonMask_ = 0;
    int32_t lastX_ = 0, lastY_ = 0;
    // The last press: which button, where and when, and its click count.
    int lastButton_ = -1;
    int32_t pressX_ = 0, pressY_ = 0;
    uint32_t pressTime_ = 0;
    uint8_t clicks_ = 0;
};

}  // namespace platform::sdl
