/*
 * Turns the state of one attached controller into a pad word of direction and button bits. Create
 * binds a device and its button map; each Poll then reads the device and gathers stick, hat and
 * mapped buttons into one word. Until Create has succeeded, and again after Release, Poll gives 0.
 */
#include "core/joypad.h"

#include "core/dinput.h"
#include "core/input_bits.h"
#include "platform/input.h"

CJoypad::CJoypad() { SetButtonMap(nullptr); }

void CJoypad::Release() {
    ReleaseDevice();
    joystick_ = nullptr;
}

bool CJoypad::Create(platform::Window* window, int32_t index, const uint8_t* buttonMap) {
    Release();
    index_ = index;
    if (!g_pDirectInput || index < 0 || index >= g_pDirectInput->JoystickCount()) return false;
    std::unique_ptr<platform::JoystickDevice> device = g_pDirectInput->CreateJoystick(index, window);
    if (!device) return false;
    using platform::JoystickAxis;
    // With the dead zone at a quarter of the range, Poll needs to test only the sign of an axis. A
    // controller that refuses a setting is dropped, and the joypad stays without a device.
    if (!device->SetAxisRange(JoystickAxis::X, -kAxisRange, kAxisRange) ||
        !device->SetAxisRange(JoystickAxis::Y, -kAxisRange, kAxisRange) ||
        !device->SetDeadZone(JoystickAxis::X, kDeadZone) || !device->SetDeadZone(JoystickAxis::Y, kDeadZone)) {
        return false;
    }
    // Taken before the move, which leaves device empty.
    joystick_ = device.get();
    SetDevice(std::move(device));
    SetButtonMap(buttonMap);
    return true;
}

void CJoypad::SetButtonMap(const uint8_t* buttonMap) {
    for (int k = 0; k < 12; ++k) buttonMap_[k] = buttonMap ? buttonMap[k] : static_cast<uint8_t>(k);
}

uint32_t CJoypad::Poll() {
    if (!joystick_) return 0;
    joystick_->Poll();
    if (!joystick_->GetState(state_)) {
        // A failed read counts as nothing pressed and asks for the device again for later polls.
        Reacquire();
        return 0;
    }
    using B = PadButtonBits;
    uint32_t bits = 0;
    if (state_.x < 0) bits |= B::Left;
    if (state_.x > 0) bits |= B::Right;
    if (state_.y < 0) bits |= B::Up;
    if (state_.y > 0) bits |= B::Down;
    // A hat diagonal gives both directions, never the diagonal bit itself.
    switch (state_.pov[0]) {
        // Hat angles are hundredths of a degree clockwise from up: 13500 is right and down.
        case 0: bits |= B::Up; break;
        case 4500: bits |= B::Up | B::Right; break;
        case 9000: bits |= B::Right; break;
        case 13500: bits |= B::Right | B::Down; break;
        case 18000: bits |= B::Down; break;
        case 22500: bits |= B::Down | B::Left; break;
        case 27000: bits |= B::Left; break;
        case 31500: bits |= B::Left | B::Up; break;
        default: break;
    }
    for (int k = 0; k < 12; ++k) {
        // The map comes from the settings file; a number past the 32 buttons
        // presses nothing.
        const uint8_t physical = buttonMap_[k];
        if (physical < 32 && (state_.buttons[physical] & 0x80)) bits |= B::Button(k);
    }
    return bits;
}
