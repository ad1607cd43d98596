/*
 * Plays a schedule of input events into plain key, pointer, button and pad state, which the
 * keyboard, mouse and stick devices read through a reference to the system. BeginFrame drives it:
 * it lets go of what earlier clicks and pad events pressed, then applies the events now due. Key,
 * pointer and button changes are stored before the sink, if one is set, hears of them.
 */
#include "platform/scripted_input.h"

#include <cstring>

#include "platform/scan_codes.h"

namespace platform {

// Reads the system's state through a reference, so the system must outlive the devices it made.
class ScriptedInputSystem::Keyboard final : public KeyboardDevice {
public:
    explicit Keyboard(const ScriptedInputSystem& s) : s_(s) {}
    AcquireResult Acquire() override { return AcquireResult::Acquired; }
    void Unacquire() override {}
    bool GetState(uint8_t (&state)[256]) override {
        std::memcpy(state, s_.keys_, sizeof state);
        return true;
    }

private:
    const ScriptedInputSystem& s_;
};

class ScriptedInputSystem::Mouse final : public MouseDevice {
public:
    explicit Mouse(const ScriptedInputSystem& s) : s_(s) {}
    bool GetCursorPosition(int32_t& x, int32_t& y) override {
        x = s_.x_;
        y = s_.y_;
        return true;
    }
    bool IsButtonDown(MouseButton button) override { return s_.buttons_[static_cast<int>(button)]; }
    bool ButtonsSwapped() override { return false; }

private:
    const ScriptedInputSystem& s_;
};

// The controller reports the state as it is; range and dead zone matter only
// to axes, which a schedule does not move.
class ScriptedInputSystem::Stick final : public JoystickDevice {
public:
    explicit Stick(const ScriptedInputSystem& s) : s_(s) {}
    AcquireResult Acquire() override { return AcquireResult::Acquired; }
    void Unacquire() override {}
    bool SetAxisRange(JoystickAxis, int32_t, int32_t) override { return true; }
    bool SetDeadZone(JoystickAxis, int32_t) override { return true; }
    bool Poll() override { return true; }
    bool GetState(JoystickState& out) override {
        out = s_.pad_;
        return true;
    }

private:
    const ScriptedInputSystem& s_;
};

ScriptedInputSystem::ScriptedInputSystem(std::vector<ScheduledInput> events) : events_(std::move(events)) {
    // The whole schedule is searched up front, so the controller exists from the start even when
    // its first event comes late.
    for (const ScheduledInput& e : events_) hasPad_ |= e.kind == ScheduledInput::Kind::Pad;
}

ScriptedInputSystem::~ScriptedInputSystem() = default;

std::unique_ptr<KeyboardDevice> ScriptedInputSystem::CreateKeyboard(Window*) {
    return std::make_unique<Keyboard>(*this);
}

std::unique_ptr<JoystickDevice> ScriptedInputSystem::CreateJoystick(int32_t index, Window*) {
    if (index != 0 || !hasPad_) return nullptr;
    return std::make_unique<Stick>(*this);
}

std::unique_ptr<MouseDevice> ScriptedInputSystem::CreateMouse(Window*) { return std::make_unique<Mouse>(*this); }

void ScriptedInputSystem::BeginFrame(uint32_t frame) {
    // frame_ starts at 0, so events of frame 0 wait for the first call with a later frame.
    if (frame <= frame_) return;
    frame_ = frame;
    for (int i = 0; i < 3; ++i) {
        if (clickHeld_[i]) Release(static_cast<MouseButton>(i));
    }
    // Pad events last one frame: holding a button over frames 5 to 7 takes an event in each of
    // them.
    std::memset(pad_.buttons, 0, sizeof pad_.buttons);
    pad_.pov[0] = JoystickState::kPovCentred;
    // Stops at the first event still to come, so the schedule must be ordered by frame: with
    // frames 5, 3 the second event waits until 5. Events of skipped frames are caught up in one
    // call.
    for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) Apply(events_[next_]);
}

void ScriptedInputSystem::Apply(const ScheduledInput& e) {
    using Kind = ScheduledInput::Kind;
    switch (e.kind) {
        case Kind::Key:
        case Kind::KeyUp: {
            // Usages that share a scan code share the key's state: 0x31 and 0x32 both give 0x2B,
            // so pressing one while the other is down does nothing. The message carries the usage,
            // not the scan code.
            const uint8_t code = ScanCodeFromUsbUsage(e.usage);
            const bool down = e.kind == Kind::Key;
            // A key already in the asked state makes no message, as a
            // board cannot press a held key again.
            if (code == 0 || ((keys_[code] & 0x80) != 0) == down) return;
            keys_[code] = down ? 0x80 : 0;
            if (sink_) sink_->KeyMessage(e.usage, down);
            return;
        }
        case Kind::Click:
        case Kind::RightClick:
        case Kind::MiddleClick: {
            const MouseButton button = e.kind == Kind::Click        ? MouseButton::Left
                                       : e.kind == Kind::RightClick ? MouseButton::Right
                                                                    : MouseButton::Middle;
            // A second click within one frame lets the first go where it
            // was.
            if (buttons_[static_cast<int>(button)]) Release(button);
            // Clicks at (10, 10) and (50, 20) in one frame send down and up at the first point,
            // then the move, then down at the second, which goes up at the next frame.
            MovePointer(e.x, e.y);
            Press(button, e.x, e.y);
            clickHeld_[static_cast<int>(button)] = true;
            return;
        }
        case Kind::Press:
            MovePointer(e.x, e.y);
            if (!buttons_[static_cast<int>(MouseButton::Left)]) Press(MouseButton::Left, e.x, e.y);
            // Held from now on, even when a click of this frame pressed it.
            clickHeld_[static_cast<int>(MouseButton::Left)] = false;
            return;
        case Kind::Release:
            // Moves first so that the release message carries the event's position, as at the end
            // of a drag.
            MovePointer(e.x, e.y);
            if (buttons_[static_cast<int>(MouseButton::Left)]) Release(MouseButton::Left);
            return;
        case Kind::Move:
            MovePointer(e.x, e.y);
            return;
        case Kind::Wheel:
            if (sink_) sink_->WheelMessage(e.notches);
            return;
        case Kind::Pad:
            // A button number outside 0 to 31 makes this a hat event.
            if (e.padButton >= 0 && e.padButton < 32) {
                pad_.buttons[e.padButton] = 0x80;
            } else {
                pad_.pov[0] = e.padHat;
            }
            return;
        case Kind::Text:
            if (sink_) sink_->TextMessage(e.text);
            return;
        case Kind::Save:
        case Kind::Load:
            // The run's own events touch no device.
            return;
    }
}

void ScriptedInputSystem::Press(MouseButton button, int32_t x, int32_t y) {
    buttons_[static_cast<int>(button)] = true;
    if (sink_) sink_->ButtonMessage(button, true, x, y);
}

void ScriptedInputSystem::Release(MouseButton button) {
    buttons_[static_cast<int>(button)] = false;
    // Cleared on every release, so that BeginFrame does not send a second one for the same click.
    clickHeld_[static_cast<int>(button)] = false;
    if (sink_) sink_->ButtonMessage(button, false, x_, y_);
}

void ScriptedInputSystem::MovePointer(int32_t x, int32_t y) {
    if (x == x_ && y == y_) return;
    x_ = x;
    y_ = y;
    if (sink_) sink_->PointerMessage(x, y);
}

}  // namespace platform
