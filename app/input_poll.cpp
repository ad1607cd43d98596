#include "app/input_poll.h"

#include <algorithm>
#include <cstring>

#include "app/main_window.h"
#include "core/game_definition.h"
#include "core/input.h"
#include "core/input_bits.h"
#include "core/input_state.h"
#include "script/game_state.h"
#include "sysui/system_ui.h"

namespace {

// DirectInput scan codes of the page and line keys that hand the control to
// the keyboard.
constexpr uint8_t kPageUp = 201, kPageDown = 209, kHome = 199, kEnd = 207;
constexpr int32_t kMouseIdleFrames = 128;

int32_t ScaleToGame(int32_t client, int32_t bar, int32_t game, int32_t span) {
    const int64_t v = int64_t{client - bar} * game / span;
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

void ClientToGame(int32_t clientX, int32_t clientY, int32_t clientWidth, int32_t clientHeight, int32_t letterboxX,
                  int32_t letterboxY, int32_t& gameX, int32_t& gameY) {
    gameX = gameY = -1;
    if (clientWidth == 0 || clientHeight == 0) return;
    // Bars that leave no picture between them (a window narrower than the
    // bars of its last size) give no position rather than a division by 0.
    const int32_t spanX = clientWidth - 2 * letterboxX, spanY = clientHeight - 2 * letterboxY;
    if (spanX <= 0 || spanY <= 0) return;
    gameX = ScaleToGame(clientX, letterboxX, g_gameDef.ScreenWidth, spanX);
    gameY = ScaleToGame(clientY, letterboxY, g_gameDef.ScreenHeight, spanY);
}

void PollInput() {
    InputState& in = g_inputState;
    int32_t x = 0, y = 0;
    if (g_pInput && g_isActive) {
        in.pad0Repeat = g_pInput->GetButtonsRepeat(0);
        in.pad0Held = g_pInput->GetButtons(0);
        in.pad1Repeat = g_pInput->GetButtonsRepeat(1);
        in.pad1Held = g_pInput->GetButtons(1);
        if (in.clearInputRequest || IsSaveCommentBoxOpen()) {
            in.pad0Repeat = in.pad0Held = 0;
            // The presses held back are taken, not left for the next poll:
            // the keys typed into the comment editor are its own, and the
            // Enter that closed it must not reach the game as a fresh press.
            g_pInput->PollKeyboardEdges(in.keyPressed);
            std::memset(in.keyPressed, 0, sizeof in.keyPressed);
            if (!g_pInput->ReadKeyboardRaw(in.keyStates)) std::memset(in.keyStates, 0, sizeof in.keyStates);
            g_pInput->PollMouse(x, y, in.mouseLeft, in.mouseRight, in.mouseMiddle);
            in.clearInputRequest = 0;
            in.mouseLeft = in.mouseRight = in.mouseMiddle = 0;
        } else {
            if (!g_pInput->PollKeyboardEdges(in.keyPressed)) std::memset(in.keyPressed, 0, sizeof in.keyPressed);
            if (!g_pInput->ReadKeyboardRaw(in.keyStates)) std::memset(in.keyStates, 0, sizeof in.keyStates);
            if (!g_pInput->PollMouse(x, y, in.mouseLeft, in.mouseRight, in.mouseMiddle)) {
                x = y = 0;
                in.wheel = 0;
                in.mouseLeft = in.mouseRight = in.mouseMiddle = 0;
            }
            if (g_gameState.CancelLabelActive) {
                in.cancelPad0Repeat = in.pad0Repeat;
                in.cancelPad0Held = in.pad0Held;
                in.cancelLeft = in.mouseLeft;
                in.cancelRight = in.mouseRight;
                in.cancelMiddle = in.mouseMiddle;
                in.pad0Repeat = in.pad0Held = 0;
                in.mouseLeft = in.mouseRight = in.mouseMiddle = 0;
            }
        }
    } else {
        in.pad0Repeat = in.pad0Held = 0;
        std::memset(in.keyPressed, 0, sizeof in.keyPressed);
        std::memset(in.keyStates, 0, sizeof in.keyStates);
        if (g_pInput) {
            uint8_t l = 0, r = 0, m = 0;
            g_pInput->PollMouse(x, y, l, r, m);
        }
        in.mouseLeft = in.mouseRight = in.mouseMiddle = 0;
    }

    // The live client size: a minimised window has none.
    int32_t cw = 0, ch = 0;
    platform::Window* window = g_pMainWindow ? g_pMainWindow->GetWindow() : nullptr;
    if (window) window->GetClientSize(cw, ch);
    const int32_t lx = g_pMainWindow ? g_pMainWindow->LetterboxX() : 0;
    const int32_t ly = g_pMainWindow ? g_pMainWindow->LetterboxY() : 0;
    ClientToGame(x, y, cw, ch, lx, ly, in.mouseX, in.mouseY);
}

bool IsMouseInScreen() {
    const InputState& in = g_inputState;
    return in.mouseX >= 0 && in.mouseX < g_gameDef.ScreenWidth && in.mouseY >= 0 && in.mouseY < g_gameDef.ScreenHeight;
}

void UpdateMouseActivity() {
    InputState& in = g_inputState;
    // A press outside the picture is no press.
    if (!IsMouseInScreen()) {
        in.mouseLeft &= static_cast<uint8_t>(~MouseButtonState::PressBits);
        in.mouseRight &= static_cast<uint8_t>(~MouseButtonState::PressBits);
        in.mouseMiddle &= static_cast<uint8_t>(~MouseButtonState::PressBits);
    }
    in.wheel = g_gameState.CancelLabelActive ? 0 : in.pendingWheel;
    in.pendingWheel = 0;

    if (in.mouseX == in.lastMouseX && in.mouseY == in.lastMouseY && in.mouseLeft == 0 && in.mouseRight == 0 &&
        in.wheel == 0) {
        if (in.mouseActive && ++in.mouseIdleFrames >= kMouseIdleFrames) in.mouseActive = 0;
    } else {
        in.mouseActive = 1;
        in.mouseIdleFrames = 0;
    }
    in.lastMouseX = in.mouseX;
    in.lastMouseY = in.mouseY;

    if (in.pad0Repeat != 0 || in.keyPressed[kPageUp] || in.keyPressed[kPageDown] || in.keyPressed[kHome] ||
        in.keyPressed[kEnd] || !g_isActive) {
        in.mouseActive = 0;
    }
}
