/*
 * Reads the keyboard's 256-byte state and derives two things from it: pad words through the key
 * assignments, and the keys newly pressed since the last look. GetButtons and PollEdges both go
 * through GetState, which asks for the device again after a failed read. Only PollEdges keeps
 * history, so calling GetButtons in between does not disturb it.
 */
#include "core/keyboard.h"

#include <cstring>

#include "core/dinput.h"
#include "platform/input.h"

CKeyboard::CKeyboard() {
    std::memset(keyMap_, 0, sizeof keyMap_);
    std::memset(keyHeld_, 0, sizeof keyHeld_);
}

bool CKeyboard::Create(platform::Window* window) {
    ReleaseDevice();
    keyboard_ = nullptr;
    if (!g_pDirectInput) return false;
    std::unique_ptr<platform::KeyboardDevice> device = g_pDirectInput->CreateKeyboard(window);
    if (!device) return false;
    keyboard_ = device.get();
    device->Acquire();  // may fail without the focus; the first read retries
    SetDevice(std::move(device));
    return true;
}

void CKeyboard::SetKeyMap(int32_t pad, const uint8_t* row0, const uint8_t* row1, const uint8_t* row2,
                          const uint8_t* row3) {
    if (pad < 0 || pad > 1) return;
    const uint8_t* rows[4] = {row0, row1, row2, row3};
    for (int r = 0; r < 4; ++r) {
        // Copies 32 bytes, so a row must hold that many.
        if (rows[r]) std::memcpy(keyMap_[r][pad], rows[r], 32);
    }
}

bool CKeyboard::GetState(uint8_t (&state)[256]) {
    if (!keyboard_) return false;
    if (keyboard_->GetState(state)) return true;
    Reacquire();
    return false;
}

uint32_t CKeyboard::GetButtons(int32_t pad) {
    if (pad < 0 || pad > 1) return 0;
    uint8_t state[256];
    if (!GetState(state)) return 0;
    state[0] = 0;  // an empty assignment is never pressed
    uint32_t bits = 0;
    for (int k = 0; k < 32; ++k) {
        for (int r = 0; r < 4; ++r) {
            // The four rows are alternatives: with 0x2C in row 0 and 0x1E in row 1 at k = 8,
            // either key sets bit 0x100.
            if (state[keyMap_[r][pad][k]] & 0x80) bits |= 1u << k;
        }
    }
    return bits;
}

bool CKeyboard::PollEdges(uint8_t (&pressed)[256]) {
    // A failed read leaves the counts alone, so a key held across it is not reported as pressed
    // again.
    if (!GetState(pressed)) return false;
    for (int c = 0; c < 256; ++c) {
        if (pressed[c] & 0x80) {
            // Counting stops at 2: only "first poll" or "later" matters.
            if (keyHeld_[c] < 2) ++keyHeld_[c];
            if (keyHeld_[c] > 1) pressed[c] = 0;
        } else {
            keyHeld_[c] = 0;
        }
    }
    return true;
}
