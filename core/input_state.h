#pragma once
#include <cstdint>

// The input of the current frame, filled once per main-loop iteration by the
// frame's input poll and read by every part of the game.
struct InputState {
    // PadButtonBits of the two logical pads, with auto-repeat and as held.
    uint32_t pad0Repeat = 0, pad0Held = 0;
    uint32_t pad1Repeat = 0, pad1Held = 0;
    // MouseButtonState of each button.
    uint8_t mouseLeft = 0, mouseRight = 0, mouseMiddle = 0;
    // The pointer in game pixels; -1 while the window has no client area.
    int32_t mouseX = 0, mouseY = 0;
    // Wheel delta of this frame, negative towards the player, and what the
    // window's wheel handler collected for the next frame.
    int32_t wheel = 0;
    int32_t pendingWheel = 0;
    // By DirectInput scan code: bit 0x80 while down, and the keys that went
    // down in this frame.
    uint8_t keyStates[256] = {};
    uint8_t keyPressed[256] = {};
    // The next poll discards the frame's buttons and key presses.
    uint8_t clearInputRequest = 0;
    // The mouse was used within the last 128 frames.
    uint8_t mouseActive = 0;
    int32_t mouseIdleFrames = 0;
    int32_t lastMouseX = 0, lastMouseY = 0;
    // Pad 0 and the buttons as they were, diverted here while the script's
    // cancel label is active.
    uint32_t cancelPad0Repeat = 0, cancelPad0Held = 0;
    uint8_t cancelLeft = 0, cancelRight = 0, cancelMiddle = 0;
    // Frames either Ctrl or either Shift key has been held; 0 when up.
    int32_t ctrlHoldFrames = 0, shiftHoldFrames = 0;
};

inline InputState g_inputState;

// The key of a setting went down in this frame. A setting holds any number:
// 0 and numbers that are no scan code name no key.
inline bool IsKeyPressed(int32_t scanCode) {
    return scanCode > 0 && scanCode < 256 && g_inputState.keyPressed[scanCode] != 0;
}
