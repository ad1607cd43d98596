#include "sysui/overlays/mouse_cursor.h"

#include "app/system_resources.h"
#include "core/game_definition.h"
#include "core/input_state.h"
#include "graphics/draw_mode.h"
#include "scene/anime.h"

CMouseCursor::CMouseCursor() {
    // Above every other object.
    priority = 105030;
    state = 8;
}

int32_t CMouseCursor::Row() const {
    if (number < 0 || number >= kSystemCursorStyle) return -1;
    return g_gameDef.CursorRows[static_cast<size_t>(number)];
}

void CMouseCursor::SetNumber(int32_t style) {
    number = style;
    patternTime = 0;
    if (g_systemSprite && Row() >= 0) cell = g_systemSprite->GetFramePattern(0, Row());
}

void CMouseCursor::Update() {
    if (g_systemSprite && Row() >= 0) cell = g_systemSprite->AdvanceAnimation(1, patternTime, Row(), true);
}

void CMouseCursor::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    if (!g_systemSprite || Row() < 0) return;
    g_systemSprite->DrawPattern(cell, target, g_inputState.mouseX + offsetX, g_inputState.mouseY + offsetY,
                                static_cast<int32_t>(DrawMode::Blend), 256);
}
