/*
 * Draws a mark that hangs on another object. Update copies that object's position and kills the
 * mark once the object is gone. One counter drives the fade both ways, while the bob has its own
 * frame count and shifts only the drawn height, never y.
 */
#include "sysui/menus/new_icon.h"

#include <algorithm>

#include "app/system_resources.h"
#include "core/game_definition.h"
#include "core/math_tables.h"
#include "graphics/draw_mode.h"
#include "scene/anime.h"
#include "sysui/menus/save_menu.h"
#include "sysui/overlays/help_chip.h"

namespace {

constexpr int32_t kPriority = 105025;
constexpr int32_t kBobFrames = 48, kBobPixels = 4;

}  // namespace

CNewIcon::CNewIcon(CObject* slot, int32_t frame) : frame_(frame) {
    link = slot;
    priority = kPriority;
    cell = SaveLayout::Cell(SaveLayout::NewMarkRow, frame);
    uiCounter.Init(CHelpChip::OpeningSteps(), 0, 256);
    state = 3;
}

void CNewIcon::Update() {
    CObject* slot = link.Get();
    if (!slot) {
        Kill();
        return;
    }
    x = slot->GetX() + g_gameDef.EdgeBandSize / 2;
    y = slot->GetY() + slot->GetHeight() / 2;
    bob_ = (bob_ + 1) % kBobFrames;
    if (state == 3) {
        uiCounter.Next();
        if (uiCounter.IsEnd()) state = 2;
    } else if (state == 6) {
        uiCounter.Prev();
        if (uiCounter.IsStart()) Kill();
    }
    alpha = uiCounter.GetValue();
}

void CNewIcon::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    if (cell < 0 || !g_systemSprite) return;
    // A cosine over the bob's frames: 65536 steps make a turn.
    const int32_t dy = g_cosTable[static_cast<size_t>(bob_ * 65536 / kBobFrames)] * kBobPixels / 1024;
    g_systemSprite->DrawPattern(cell, target, x + offsetX, y + offsetY - dy, static_cast<int32_t>(DrawMode::Blend),
                                std::clamp(alpha, 0, 256));
}

void CNewIcon::Close() {
    if (state != 6) state = 6;
}
