/*
 * Merges keyboard and joypad state into one button mask per pad and thins out held buttons by a
 * repeat schedule. Init must come before CreateJoypad, which uses the window it stores, and before
 * SetKeyMap, which does nothing without a keyboard. Queries for an absent device give 0, false or
 * null.
 */
#include "core/input.h"

#include <cstring>

#include "core/dinput.h"
#include "core/input_bits.h"
#include "core/joypad.h"
#include "core/keyboard.h"
#include "core/mouse.h"

CInput* g_pInput = nullptr;

CInput::CInput() {
    for (int32_t& r : repeat_) r = 1;
    std::memset(held_, 0, sizeof held_);
}

CInput::~CInput() { ReleaseDevices(); }

void CInput::ReleaseDevices() {
    keyboard_.reset();
    mouse_.reset();
    dinput_.reset();
    joypads_[0].reset();
    joypads_[1].reset();
}

// Joypads are dropped here too, so after a repeated Init they have to be created again.
bool CInput::Init(platform::Window* window) {
    ReleaseDevices();
    window_ = window;
    dinput_ = std::make_unique<CDInput>();
    if (!dinput_->Create()) return false;
    keyboard_ = std::make_unique<CKeyboard>();
    if (!keyboard_->Create(window)) {
        keyboard_.reset();
        return false;
    }
    mouse_ = std::make_unique<CMouse>();
    mouse_->Init(window);
    return true;
}

bool CInput::CreateJoypad(int32_t index, const uint8_t* buttonMap) {
    if (index < 0 || index > 1) return false;
    joypads_[index] = std::make_unique<CJoypad>();
    if (joypads_[index]->Create(window_, index, buttonMap)) return true;
    joypads_[index].reset();
    return false;
}

uint32_t CInput::GetButtons(int32_t pad) {
    if (pad < 0 || pad > 1) return 0;
    uint32_t bits = keyboard_ ? keyboard_->GetButtons(pad) : 0;
    if (joypads_[pad]) bits |= joypads_[pad]->Poll();
    using B = PadButtonBits;
    // A diagonal bit adds its two directions and stays set itself, so a test for Up alone also
    // catches UpRight.
    if (bits & B::UpRight) bits |= B::Up | B::Right;
    if (bits & B::DownRight) bits |= B::Down | B::Right;
    if (bits & B::DownLeft) bits |= B::Down | B::Left;
    if (bits & B::UpLeft) bits |= B::Up | B::Left;
    return bits;
}

// Each call counts as one step of the hold time, so a second call for the same pad in one frame
// would speed up the repeat.
uint32_t CInput::GetButtonsRepeat(int32_t pad) {
    if (pad < 0 || pad > 1) return 0;
    const uint32_t bits = GetButtons(pad);
    uint32_t reported = 0;
    for (int b = 0; b < 32; ++b) {
        int32_t& h = held_[pad][b];
        if (!(bits & (1u << b))) {
            h = 0;
            continue;
        }
        ++h;
        // A key held for years would overflow; stepping back by a multiple
        // of 4 keeps the schedule.
        if (h > (1 << 30)) h -= 1 << 29;
        const int32_t r = repeat_[b];
        // Repeat 0 reports only the first step, 1 every step. With r = 10 a held button is
        // reported at steps 1, 12, 16, 20 and so on; a negative value never reports.
        const bool report = (r == 0 && h == 1) || r == 1 || (r >= 2 && (h == 1 || (h > r && h % 4 == 0)));
        if (report) reported |= 1u << b;
    }
    return reported;
}

bool CInput::ReadKeyboardRaw(uint8_t (&keys)[256]) { return keyboard_ && keyboard_->GetState(keys); }

bool CInput::PollKeyboardEdges(uint8_t (&pressed)[256]) { return keyboard_ && keyboard_->PollEdges(pressed); }

bool CInput::PollMouse(int32_t& x, int32_t& y, uint8_t& left, uint8_t& right, uint8_t& middle) {
    return mouse_ && mouse_->Poll(x, y, left, right, middle);
}

const platform::JoystickState* CInput::GetJoypadState() const {
    return joypads_[0] ? &joypads_[0]->State() : nullptr;
}

void CInput::SetKeyMap(int32_t pad, const uint8_t* row0, const uint8_t* row1, const uint8_t* row2,
                       const uint8_t* row3) {
    if (keyboard_) keyboard_->SetKeyMap(pad, row0, row1, row2, row3);
}

// Only joypad 0 takes the new map; without that joypad the map is dropped, not kept for later.
void CInput::SetPadButtonMap(const uint8_t* buttonMap) {
    if (joypads_[0]) joypads_[0]->SetButtonMap(buttonMap);
}

void CInput::SetRepeat(const int32_t (&repeat)[32]) { std::memcpy(repeat_, repeat, sizeof repeat_); }
