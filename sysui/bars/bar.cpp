/*
 * Sets up what the system bars have in common and draws their background. The constructor picks a
 * cell from the sprite sheet and arms the counter; a derived bar then calls MakeButtons, which
 * passes each id to MakeButton. A bar without a cell draws no background but can still own
 * buttons.
 */
#include "sysui/bars/bar.h"

#include <algorithm>

#include "app/system_resources.h"
#include "core/definition_tables.h"
#include "core/setting_id.h"
#include "core/system_button_table.h"
#include "core/user_settings.h"
#include "graphics/draw_mode.h"
#include "scene/anime.h"
#include "scene/object_manager.h"
#include "sysui/widgets/button.h"
#include "sysui/widgets/slider.h"

namespace {

constexpr int32_t kBarPriority = 105016;

}  // namespace

// Multiplies before dividing and never gives less than 1: speed 0 gives 16 frames, 16 gives 8, and
// 31 or more gives 1.
int32_t CBar::FadeFrames() { return std::max(1, (32 - g_settings[SettingId::MenuFadeSpeed]) * 8 / 16); }

CBar::CBar(int32_t row) : row_(row) {
    priority = kBarPriority;
    cell = row >= 0 && g_systemSprite ? g_systemSprite->GetFramePattern(0, row) : -1;
    if (cell >= 0) {
        width = g_systemSprite->GetPatternWidth(cell);
        height = g_systemSprite->GetPatternHeight(cell);
    }
    ArmCounter();
}

void CBar::ArmCounter() {
    const int32_t n = FadeFrames();
    uiCounter.Init(n, 0, n);
}

void CBar::MakeButton(int32_t id) {
    if (id < 0 || static_cast<size_t>(id) >= SystemButtonTable.size()) return;
    const SystemButtonDef& def = SystemButtonTable[static_cast<size_t>(id)];
    CButton* button = nullptr;
    if (def.kind & ButtonKind::AnySlider) {
        // A slider kind with only a focused row gets no button at all; it does not fall through to
        // CButton.
        if (def.cellNormal >= 0) button = new CSlider(this, id);
    } else if (def.cellNormal >= 0 || def.cellFocused >= 0) {
        button = new CButton(this, id);
    }
    if (!button) return;
    if (g_pObjectManager) {
        g_pObjectManager->AddChild(this, button);
    } else {
        // With no manager to attach it to the bar, the new button is freed here.
        delete button;
    }
}

void CBar::MakeButtons(std::initializer_list<int32_t> ids) {
    for (int32_t id : ids) MakeButton(id);
}

void CBar::MakeButtons(int32_t first, int32_t last) {
    for (int32_t id = first; id <= last; ++id) MakeButton(id);
}

void CBar::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    if (cell < 0 || alpha <= 0 || !g_systemSprite) return;
    g_systemSprite->DrawPattern(cell, target, x + offsetX, y + offsetY, static_cast<int32_t>(DrawMode::Blend), alpha);
}
