/*
 * Reads the pointer and steps a small state machine for each physical button: idle, pressed, held,
 * released. Poll must run once per frame, since Pressed and Released last for exactly one
 * successful poll. Swapping left and right happens only on the way out, so each button's history
 * stays with the physical button.
 */
#include "core/mouse.h"

#include <algorithm>
#include <cstdlib>

#include "core/dinput.h"
#include "core/input_bits.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/input.h"

CMouse::CMouse() = default;
CMouse::~CMouse() = default;

bool CMouse::Init(platform::Window* window) {
    // Without a mouse Init still succeeds, and Poll returns false.
    mouse_ = g_pDirectInput ? g_pDirectInput->CreateMouse(window) : nullptr;
    for (Button& b : buttons_) b = Button{};
    const platform::Rect screen = platform::GetDisplay().GetVirtualScreen();
    virtualWidth_ = screen.Width();
    virtualHeight_ = screen.Height();
    return true;
}

void CMouse::Step(Button& b, bool down, int32_t x, int32_t y, uint32_t now) {
    using S = MouseButtonState;
    const bool wasDown = (b.state & (S::Pressed | S::Held)) != 0;
    if (down && wasDown) {
        b.state = static_cast<uint8_t>((b.state & S::DoubleClick) | S::Held);
    } else if (down) {
        // Unsigned subtraction stays right when the clock wraps: a press at 0xFFFFFFF0 and one at
        // 0x10 are 32 ms apart.
        const bool quick = b.hasPress && now - b.pressTime < kDoubleClickMs;
        const bool near = std::abs(x - b.pressX) < kDoubleClickDistance && std::abs(y - b.pressY) < kDoubleClickDistance;
        if (quick && near) {
            // The single press it pairs with stays the reference.
            b.state = S::Pressed | S::DoubleClick;
        } else {
            b.state = S::Pressed;
            b.hasPress = true;
            b.pressX = x;
            b.pressY = y;
            b.pressTime = now;
        }
    } else if (wasDown) {
        b.state = static_cast<uint8_t>((b.state & S::DoubleClick) | S::Released);
    } else {
        b.state = S::Idle;
    }
}

bool CMouse::Poll(int32_t& x, int32_t& y, uint8_t& left, uint8_t& right, uint8_t& middle) {
    if (!mouse_) return false;
    int32_t px = 0, py = 0;
    if (!mouse_->GetCursorPosition(px, py)) return false;
    // Client coordinates are negative left of or above the window, hence the range on both sides
    // of zero.
    x = std::clamp(px, -virtualWidth_, virtualWidth_);
    y = std::clamp(py, -virtualHeight_, virtualHeight_);
    const uint32_t now = platform::GetClock().Milliseconds();
    static constexpr platform::MouseButton kPhysical[] = {platform::MouseButton::Left, platform::MouseButton::Right,
                                                          platform::MouseButton::Middle};
    for (int i = 0; i < 3; ++i) Step(buttons_[i], mouse_->IsButtonDown(kPhysical[i]), x, y, now);
    // Read on each poll, so a changed system setting takes effect at once.
    const bool swapped = mouse_->ButtonsSwapped();
    left = buttons_[swapped ? 1 : 0].state;
    right = buttons_[swapped ? 0 : 1].state;
    middle = buttons_[2].state;
    return true;
}
