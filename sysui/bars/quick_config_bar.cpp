/*
 * Slides the quick configuration bar in and out from the left, with a counter that holds the
 * number of its pixels on the screen. Update asks StepQuickBar for a move, lets Open or Close arm
 * a new run of the counter, then steps it and derives x. State 2 means open and 5 closed, even
 * while the slide is still under way.
 */
#include "sysui/bars/quick_config_bar.h"

#include "app/main.h"
#include "app/system_resources.h"
#include "core/game_definition.h"
#include "core/system_button_table.h"
#include "graphics/draw_mode.h"
#include "scene/anime.h"
#include "sysui/bars/bar_rules.h"
#include "sysui/widgets/button.h"

namespace {

constexpr int32_t kOwnKinds = ButtonKind::QuickRadio | ButtonKind::QuickToggle | ButtonKind::QuickSlider;

}  // namespace

CQuickConfigBar::CQuickConfigBar() : CBar(g_gameDef.BarLayout[BarLayoutSlot::QuickConfigRow]) {
    x = -width;
    y = g_gameDef.ScreenHeight - height;
    alpha = 256;
    state = 5;
    MakeButtons(46, 55);
}

void CQuickConfigBar::Open() {
    // The run starts from the current value, so a bar reopened halfway through closing turns round
    // without a jump.
    uiCounter.InitDecelerate(FadeFrames(), uiCounter.GetValue(), width);
    state = 2;
}

void CQuickConfigBar::Close() {
    uiCounter.InitDecelerate(FadeFrames(), uiCounter.GetValue(), 0);
    if (g_pMain) {
        const auto* focused = dynamic_cast<const CButton*>(g_pMain->FocusHandle.Get());
        // The focus must not stay on a button that slides off the screen; a focus elsewhere is
        // left alone.
        if (focused && (focused->GetKind() & kOwnKinds) != 0) g_pMain->ClearFocus();
    }
    state = 5;
}

void CQuickConfigBar::Dismiss() {
    // The flag goes first, or the next Update would open the bar again.
    keepOpen = 0;
    Close();
}

void CQuickConfigBar::Activate() {
    if (MayKeepOpen(PlayBar::QuickConfig, CurrentBarWorld())) keepOpen = 1;
}

void CQuickConfigBar::Update() {
    const BarWorld world = CurrentBarWorld();
    QuickBarInputs in;
    in.open = state == 2;
    in.mouseActive = world.mouseActive;
    in.inBand = IsInBand(PlayBar::QuickConfig, world, BarPlace{x, y, width, height});
    in.sliderHeld = world.sliderState != 0;
    in.allowed = IsBarAllowed(PlayBar::QuickConfig, world);
    bool keep = keepOpen != 0;
    const QuickBarMove move = StepQuickBar(in, keep);
    keepOpen = keep ? 1 : 0;
    // StepQuickBar gives Open only for a closed bar and Close only for an open one, so a run is
    // not armed anew in each frame.
    if (move == QuickBarMove::Open) Open();
    if (move == QuickBarMove::Close) Close();

    // The counter runs in every state: until the bar first opens, the run it
    // was armed with at creation leaves that many pixels of its right edge
    // on the screen.
    uiCounter.Next();
    // With a width of 300 and a counter at 120, x is -180 and the right 120 pixels show.
    x = uiCounter.GetValue() - width;
}

void CQuickConfigBar::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    if (cell < 0 || !g_systemSprite) return;
    g_systemSprite->DrawPattern(cell, target, x + offsetX, y + offsetY, static_cast<int32_t>(DrawMode::Copy), 256);
}
