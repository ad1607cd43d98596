#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/input.h"
#include "platform/input_schedule.h"
#include "platform/joystick_state.h"
#include "platform/mouse_device.h"

namespace platform {

// What the events of a scripted run bring to the game window besides the
// devices' state: the messages the system sends for a real key, pointer,
// button or wheel. The windowing puts them where its real ones arrive.
class InputMessageSink {
public:
    virtual ~InputMessageSink() = default;
    virtual void KeyMessage(int32_t usage, bool down) = 0;
    virtual void PointerMessage(int32_t x, int32_t y) = 0;
    virtual void ButtonMessage(MouseButton button, bool down, int32_t x, int32_t y) = 0;
    virtual void WheelMessage(int32_t notches) = 0;
    // Text typed (UTF-8), which reaches the window only while its text
    // input is on, as typing does.
    virtual void TextMessage(std::string_view utf8) = 0;
};

// Input devices played from a schedule instead of a person: a keyboard and
// a mouse, and one controller when the schedule presses one. The devices
// read the state the schedule has made by the current frame, like real
// devices whose keys and buttons were touched between two frames, and are
// always readable (the window of a scripted run keeps its focus).
class ScriptedInputSystem final : public InputSystem {
public:
    explicit ScriptedInputSystem(std::vector<ScheduledInput> events);
    ~ScriptedInputSystem() override;

    // Null: the events change the devices only.
    void SetMessageSink(InputMessageSink* sink) { sink_ = sink; }

    // Before the poll of logic frame `frame`: the clicks and pad presses of
    // earlier frames are let go, then the events scheduled up to this frame
    // happen in schedule order. Asking for the same frame again (an idle step
    // that ran no frame) changes nothing.
    void BeginFrame(uint32_t frame);

    bool Open() override { return true; }
    std::unique_ptr<KeyboardDevice> CreateKeyboard(Window* window) override;
    int32_t JoystickCount() override { return hasPad_ ? 1 : 0; }
    std::unique_ptr<JoystickDevice> CreateJoystick(int32_t index, Window* window) override;
    std::unique_ptr<MouseDevice> CreateMouse(Window* window) override;

    // The whole schedule, the events that touch no device included.
    const std::vector<ScheduledInput>& Events() const { return events_; }

    // The state the devices read, for tests.
    bool KeyDown(uint8_t scanCode) const { return (keys_[scanCode] & 0x80) != 0; }
    bool ButtonDown(MouseButton button) const { return buttons_[static_cast<int>(button)]; }
    const JoystickState& Pad() const { return pad_; }

private:
    class Keyboard;
    class Mouse;
    class Stick;

    void Apply(const ScheduledInput& event);
    void Press(MouseButton button, int32_t x, int32_t y);
    void Release(MouseButton button);
    void MovePointer(int32_t x, int32_t y);

    std::vector<ScheduledInput> events_;
    size_t next_ = 0;
    uint32_t frame_ = 0;
    InputMessageSink* sink_ = nullptr;

    uint8_t keys_[256] = {};
    int32_t x_ = 0, y_ = 0;
    bool buttons_[3] = {};
    bool clickHeld_[3] = {};  // down by a click, up at the next frame
    bool hasPad_ = false;
    JoystickState pad_;
};

}  // namespace platform
