/*
 * Reads game controllers through SDL and reports them in the platform's joystick state. A device
 * must be acquired before Poll or GetState works; Poll refreshes SDL's values and GetState copies
 * them out, scaled. Each read first checks focus and connection, and losing either ends the hold
 * until Acquire is called again.
 */
#include "platform/sdl/sdl_joystick_device.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/window.h"

namespace platform::sdl {
namespace {

struct AxisSetting {
    int32_t minimum = 0, maximum = 65535, deadZone = 0;  // the classic defaults
};

// Directions are in hundredths of a degree clockwise from up, so right-up is 4500. The centred
// position and any other combination give the centred value.
uint32_t HatToPov(uint8_t hat) {
    switch (hat) {
        case SDL_HAT_UP:
            return 0;
        case SDL_HAT_RIGHTUP:
            return 4500;
        case SDL_HAT_RIGHT:
            return 9000;
        case SDL_HAT_RIGHTDOWN:
            return 13500;
        case SDL_HAT_DOWN:
            return 18000;
        case SDL_HAT_LEFTDOWN:
            return 22500;
        case SDL_HAT_LEFT:
            return 27000;
        case SDL_HAT_LEFTUP:
            return 31500;
        default:
            return JoystickState::kPovCentred;
    }
}

// One controller, held while the window has the focus. When it is unplugged
// its reads fail; acquiring it again reopens the same controller (found by
// its GUID) once it is back.
class SdlJoystickDevice final : public JoystickDevice {
public:
    // Takes over the open joystick and closes it in the destructor. The GUID is stored now because
    // Reopen needs it after the controller has gone.
    SdlJoystickDevice(SDL_Joystick* joystick, Window* window)
        : joystick_(joystick), guid_(SDL_JoystickGetGUID(joystick)), window_(window) {}
    ~SdlJoystickDevice() override {
        if (joystick_) SDL_JoystickClose(joystick_);
    }

    AcquireResult Acquire() override {
        // Reopening comes before the focus test, so a returned controller may be reopened even
        // though Acquire then fails for lack of focus.
        if (!Attached() && !Reopen()) return AcquireResult::Failed;
        acquired_ = Focused();
        return acquired_ ? AcquireResult::Acquired : AcquireResult::Failed;
    }
    void Unacquire() override { acquired_ = false; }

    bool SetAxisRange(JoystickAxis axis, int32_t minimum, int32_t maximum) override {
        // An empty or reversed range is refused and the old one kept. The axis must convert to 0
        // or 1, since axes_ has two entries.
        if (minimum >= maximum) return false;
        axes_[static_cast<int>(axis)].minimum = minimum;
        axes_[static_cast<int>(axis)].maximum = maximum;
        return true;
    }
    bool SetDeadZone(JoystickAxis axis, int32_t deadZone) override {
        if (deadZone < 0 || deadZone > 10000) return false;
        axes_[static_cast<int>(axis)].deadZone = deadZone;
        return true;
    }

    bool Poll() override {
        if (!Readable()) return false;
        SDL_JoystickUpdate();
        // Asked again because the update itself may discover that the controller was unplugged.
        return Attached();
    }

    bool GetState(JoystickState& out) override {
        if (!Readable()) return false;
        // Starting from a default state leaves axes, hats and buttons the controller lacks at
        // their defaults.
        out = JoystickState{};
        const int axisCount = SDL_JoystickNumAxes(joystick_);
        int32_t* axes[] = {&out.x, &out.y, &out.z, &out.rx, &out.ry, &out.rz, &out.sliders[0], &out.sliders[1]};
        for (int i = 0; i < 8 && i < axisCount; ++i) {
            // Only the first two axes have adjustable settings; the other six use the default
            // range and no dead zone.
            const AxisSetting s = i < 2 ? axes_[i] : AxisSetting{};
            *axes[i] = ScaleJoystickAxis(SDL_JoystickGetAxis(joystick_, i), s.minimum, s.maximum, s.deadZone);
        }
        for (int i = 0, n = std::min(SDL_JoystickNumHats(joystick_), 4); i < n; ++i) {
            out.pov[i] = HatToPov(SDL_JoystickGetHat(joystick_, i));
        }
        for (int i = 0, n = std::min(SDL_JoystickNumButtons(joystick_), 32); i < n; ++i) {
            out.buttons[i] = SDL_JoystickGetButton(joystick_, i) ? 0x80 : 0;
        }
        return true;
    }

private:
    bool Attached() { return joystick_ && SDL_JoystickGetAttached(joystick_); }
    bool Focused() { return !window_ || window_->HasFocus(); }
    bool Readable() {
        // Clearing the flag makes the loss stick: getting the focus back does not make reads work
        // again by itself.
        if (!Focused() || !Attached()) acquired_ = false;
        return acquired_;
    }
    bool Reopen() {
        for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i) {
            const SDL_JoystickGUID g = SDL_JoystickGetDeviceGUID(i);
            // Identical controllers can share a GUID, so a match alone does not settle which one
            // this is.
            if (std::memcmp(&g, &guid_, sizeof g) != 0) continue;
            // A twin controller already held by the other pad is not this one.
            if (SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(i))) continue;
            SDL_Joystick* j = SDL_JoystickOpen(i);
            if (!j) continue;
            // The old handle is closed only once the new one is open, so a failed attempt leaves
            // joystick_ as it was.
            if (joystick_) SDL_JoystickClose(joystick_);
            joystick_ = j;
            return true;
        }
        return false;
    }

    SDL_Joystick* joystick_;
    SDL_JoystickGUID guid_;
    // Not owned. When null, the device counts as focused at all times.
    Window* window_;
    AxisSetting axes_[2];
    bool acquired_ = false;
};

}  // namespace

std::unique_ptr<JoystickDevice> CreateSdlJoystick(int32_t index, Window* window) {
    if (index < 0 || index >= SDL_NumJoysticks()) return nullptr;
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    if (!joystick) return nullptr;
    return std::make_unique<SdlJoystickDevice>(joystick, window);
}

}  // namespace platform::sdl
