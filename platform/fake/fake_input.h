/*
 * Stands in for keyboard, joysticks and mouse with plain fields that a test writes and the devices
 * read at each call. The devices hold no input state of their own, only a reference back to the
 * system, so the system has to outlive them. Keyboard and joystick acquires draw on one shared
 * queue of answers, while whether a read succeeds hangs on separate flags. Two devices made for
 * the same keyboard or stick therefore see the same state and add to the same counter.
 */
#pragma once
#include <cstring>
#include <memory>
#include <vector>

#include "platform/input.h"
#include "platform/fake/scoped_fake.h"

namespace platform {

// Input whose state the test sets. Devices made from it keep reading the
// system's fields, so a test changes a key or a button after creating the
// devices and the next read sees it.
class FakeInputSystem final : public InputSystem {
public:
    struct Joystick {
        JoystickState state;      // as the device reports it (already scaled)
        bool readable = true;     // false: reads fail (unplugged, or no focus)
        int acquires = 0;
        // Indexed by the numeric value of JoystickAxis, which has to stay below 2. The values are
        // only recorded: GetState hands out `state` without scaling or clipping it by them.
        int32_t rangeMin[2] = {}, rangeMax[2] = {}, deadZone[2] = {};
    };

    bool Open() override { return available; }

    // The presence flag counts only at creation. Clearing it later leaves a keyboard already made
    // working; clear keyboardReadable to make its reads fail.
    std::unique_ptr<KeyboardDevice> CreateKeyboard(Window*) override {
        if (!keyboardPresent) return nullptr;
        return std::make_unique<Keyboard>(*this);
    }
    int32_t JoystickCount() override { return static_cast<int32_t>(joysticks.size()); }
    std::unique_ptr<JoystickDevice> CreateJoystick(int32_t index, Window*) override {
        // With two entries in `joysticks`, indices 0 and 1 pass, while -1 and 2 give null.
        if (index < 0 || index >= JoystickCount()) return nullptr;
        return std::make_unique<Stick>(*this, index);
    }
    std::unique_ptr<MouseDevice> CreateMouse(Window*) override {
        if (!mousePresent) return nullptr;
        return std::make_unique<Mouse>(*this);
    }

    // Sets or clears bit 0x80 of one scan code.
    void SetKey(uint8_t scanCode, bool down) { keys[scanCode] = down ? 0x80 : 0; }

    // Only Open reports this; the Create methods don't look at it.
    bool available = true;
    bool keyboardPresent = true, mousePresent = true;
    uint8_t keys[256] = {};
    bool keyboardReadable = true;
    int keyboardAcquires = 0;
    // Answers of Acquire, front first; empty: Acquired.
    std::vector<AcquireResult> acquireAnswers;
    std::vector<Joystick> joysticks;
    int32_t mouseX = 0, mouseY = 0;
    bool mouseDown[3] = {};
    bool buttonsSwapped = false;

private:
    // Uses up one answer per call, whichever device asks. With two answers queued, a keyboard
    // acquire takes the first, a stick acquire the second, and a third acquire by either gets
    // Acquired.
    AcquireResult NextAcquire() {
        if (acquireAnswers.empty()) return AcquireResult::Acquired;
        AcquireResult r = acquireAnswers.front();
        acquireAnswers.erase(acquireAnswers.begin());
        return r;
    }

    class Keyboard final : public KeyboardDevice {
    public:
        explicit Keyboard(FakeInputSystem& s) : s_(s) {}
        AcquireResult Acquire() override {
            ++s_.keyboardAcquires;
            return s_.NextAcquire();
        }
        void Unacquire() override {}
        bool GetState(uint8_t (&state)[256]) override {
            if (!s_.keyboardReadable) return false;
            // `state` is a reference to an array, so sizeof gives the full 256 bytes; with a
            // pointer parameter it would give only the pointer's size.
            std::memcpy(state, s_.keys, sizeof state);
            return true;
        }

    private:
        FakeInputSystem& s_;
    };

    // Keeps an index rather than a pointer, so `joysticks` may grow and reallocate while the
    // device lives. It must not shrink to i_ entries or fewer, as the methods index it unchecked.
    class Stick final : public JoystickDevice {
    public:
        Stick(FakeInputSystem& s, int32_t i) : s_(s), i_(i) {}
        AcquireResult Acquire() override {
            ++s_.joysticks[i_].acquires;
            return s_.NextAcquire();
        }
        void Unacquire() override {}
        bool SetAxisRange(JoystickAxis axis, int32_t minimum, int32_t maximum) override {
            s_.joysticks[i_].rangeMin[static_cast<int>(axis)] = minimum;
            s_.joysticks[i_].rangeMax[static_cast<int>(axis)] = maximum;
            return true;
        }
        bool SetDeadZone(JoystickAxis axis, int32_t deadZone) override {
            s_.joysticks[i_].deadZone[static_cast<int>(axis)] = deadZone;
            return true;
        }
        bool Poll() override { return s_.joysticks[i_].readable; }
        bool GetState(JoystickState& out) override {
            // On failure `out` keeps what the caller had in it.
            if (!s_.joysticks[i_].readable) return false;
            out = s_.joysticks[i_].state;
            return true;
        }

    private:
        FakeInputSystem& s_;
        int32_t i_;
    };

    class Mouse final : public MouseDevice {
    public:
        explicit Mouse(FakeInputSystem& s) : s_(s) {}
        bool GetCursorPosition(int32_t& x, int32_t& y) override {
            x = s_.mouseX;
            y = s_.mouseY;
            return true;
        }
        // The button's own entry is read as it is: buttonsSwapped isn't applied here, so a caller
        // has to ask ButtonsSwapped and exchange the buttons itself.
        bool IsButtonDown(MouseButton b) override { return s_.mouseDown[static_cast<int>(b)]; }
        bool ButtonsSwapped() override { return s_.buttonsSwapped; }

    private:
        FakeInputSystem& s_;
    };
};

using ScopedFakeInput = ScopedFake<FakeInputSystem, &SetInputSystem>;

}  // namespace platform
