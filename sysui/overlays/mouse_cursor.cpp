/*
 * Switches between a pointer drawn from the system sprite sheet and the platform's own, so that
 * the two are not shown together. Show and Hide only record a wish; Update combines it with the
 * idle test, moves between the hidden and shown states and steps the fade. Draw uses the fade for
 * the sprite alone, since the system pointer is simply turned on or off.
 */
#include "sysui/overlays/mouse_cursor.h"

#include "app/input_poll.h"
#include "app/main_window.h"
#include "app/system_resources.h"
#include "core/game_definition.h"
#include "core/input_state.h"
#include "core/user_settings.h"
#include "graphics/draw_mode.h"
#include "platform/cursor.h"
#include "scene/anime.h"

CMouseCursor::CMouseCursor() {
    // Above every other object.
    priority = 105030;
    state = kHiddenState;
    uiCounter.Init(kFadeFrames, 0, 256);
    g_inputState.mouseIdleFrames = 0;
    platform::GetCursor().Show(false);
}

CMouseCursor::~CMouseCursor() {
    // The platform's pointer outlives this object, so it is turned back on if it was left hidden.
    if (!systemCursorVisible_) platform::GetCursor().Show(true);
}

int32_t CMouseCursor::Row() const {
    return UsesSprite() ? g_gameDef.CursorRows[static_cast<size_t>(number)] : -1;
}

void CMouseCursor::ShowSystemCursor(bool visible) {
    // Only changes reach the platform, so Update may ask for the same state in every frame.
    if (visible == systemCursorVisible_) return;
    systemCursorVisible_ = visible;
    platform::GetCursor().Show(visible);
}

void CMouseCursor::Show() { shown_ = true; }

void CMouseCursor::Hide() { shown_ = false; }

void CMouseCursor::SetNumber(int32_t style) {
    number = style;
    patternTime = 0;
    if (UsesSprite()) {
        cell = g_systemSprite ? g_systemSprite->GetFramePattern(0, Row()) : -1;
        ShowSystemCursor(false);
    } else if (shown_ && g_inputState.mouseActive) {
        ShowSystemCursor(true);
    }
}

void CMouseCursor::Update() {
    if (UsesSprite()) {
        cell = g_systemSprite ? g_systemSprite->AdvanceAnimation(1, patternTime, Row(), true) : -1;
        // Over the bars around the game's picture, or while another window
        // is active, the pointer is the system's.
        if (!g_isActive || !IsMouseInScreen()) {
            ShowSystemCursor(true);
            // Returning here leaves the state and the fade as they were, so the sprite comes back
            // at the same opacity.
            return;
        }
        ShowSystemCursor(false);
    }
    // Idleness counts only inside the picture and only if the player has turned the fade on.
    const bool idle = g_settings[SettingId::CursorIdleFade] != 0 && !g_inputState.mouseActive && IsMouseInScreen();
    if (state == kHiddenState) {
        // The counter goes on falling after the state has become hidden, and Draw does not test
        // the state, so the sprite fades out instead of vanishing.
        uiCounter.Prev();
        if (shown_ && !idle) {
            state = kShownState;
            if (!UsesSprite()) ShowSystemCursor(true);
        }
    } else if (state == kShownState) {
        uiCounter.Next();
        if (!shown_ || idle) {
            state = kHiddenState;
            if (!UsesSprite()) ShowSystemCursor(false);
        }
    }
}

void CMouseCursor::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    if (!UsesSprite() || systemCursorVisible_ || !g_systemSprite) return;
    g_systemSprite->DrawPattern(cell, target, g_inputState.mouseX + offsetX, g_inputState.mouseY + offsetY,
                                static_cast<int32_t>(DrawMode::Blend), uiCounter.GetValue());
}
