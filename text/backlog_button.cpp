/*
 * Runs a backlog button through its life by state: 3 while fading in, 2 once uiCounter reaches its
 * end, and 6 from Close until the fade-out is over and Update kills it. The registry number taken
 * in the constructor is given back in Close, before the fade-out starts.
 */
#include "text/backlog_button.h"

#include <algorithm>

#include "core/game_definition.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "scene/object_layer.h"
#include "sysui/widgets/system_button_registry.h"

// A speed of 0 gives 32 * 8 / 16 = 16 frames; 31 gives 8 / 16 = 0, which is raised to 1.
int32_t CBacklogButton::FadeFrames() { return std::max(1, (32 - g_settings[SettingId::MenuFadeSpeed]) * 8 / 16); }

CBacklogButton::CBacklogButton(int32_t kind) : CButton(kind, SystemMode::MenuOpen, kPlayerOrMenuWaits) {
    number = RegisterUnlistedSystemButton(*this);
    layer = ObjectLayer::System;
    priority = 103010;
    uiCounter.Init(FadeFrames(), 0, 256);
    focusCounter_.Init(FadeFrames(), 0, 256);
    state = 3;
}

bool CBacklogButton::OnScreen() const { return y + height > 0 && y < g_gameDef.ScreenHeight; }

bool CBacklogButton::HitTest(int32_t px, int32_t py) {
    return py >= 0 && py < g_gameDef.ScreenHeight && px >= x && px < x + width && py >= y && py < y + height;
}

void CBacklogButton::SetFocus(bool gained) { focused_ = gained ? 1 : 0; }

void CBacklogButton::Update() {
    if (state == 3) {
        uiCounter.Next();
        if (uiCounter.IsEnd()) state = 2;
    } else if (state == 6) {
        uiCounter.Prev();
        if (uiCounter.IsStart()) Kill();
    }
    if (focused_ != 0 && state != 6) {
        focusCounter_.Next();
    } else {
        focusCounter_.Prev();
    }
}

void CBacklogButton::Close() {
    UnregisterSystemButton(number, *this);
    // The fade-out starts from full strength, even when the button is closed halfway through its
    // fade-in.
    uiCounter.Init(FadeFrames(), 0, 256);
    uiCounter.Finish();
    state = 6;
}
