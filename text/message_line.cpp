/*
 * Draws and fades the strip under one shown text line. The constructor, Show, Hide and Close
 * mostly just start a fade on the object's counter; Update steps it each frame and Draw uses its
 * value as the strength. The two free functions work on any CObject that uses the same state
 * numbers.
 */
#include "text/message_line.h"

#include <algorithm>

#include "app/skip_level.h"
#include "core/game_definition.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "scene/object_layer.h"
#include "text/message_handles.h"
#include "text/window_cell.h"

void StepSmallWindowFade(CObject& o) {
    switch (o.state) {
    case 3:
        o.uiCounter.Next();
        if (o.uiCounter.IsEnd()) o.state = 2;
        break;
    case 6:
        o.uiCounter.Next();
        if (o.uiCounter.IsEnd()) o.Kill();
        break;
    case 9:
        o.uiCounter.Next();
        if (o.uiCounter.IsEnd()) o.state = 8;
        break;
    default: break;
    }
}

void StartSmallWindowFade(CObject& o, int32_t newState, int32_t frames) {
    const int32_t from = o.uiCounter.GetValue();
    // The fade starts at the counter's present value, so a hide that cuts into a half-done opening
    // runs from 128 down to 0 without a jump.
    o.uiCounter.Init(frames, from, newState == 9 || newState == 6 ? 0 : 256);
    o.state = newState;
    if (SkipLevel != 0) {
        o.uiCounter.Finish();
        if (newState == 3) o.state = 2;
        if (newState == 9) o.state = 8;
    }
}

// Half the frames of the window's own fade: speed 20 gives 6, and 30 or more gives the least, 1.
int32_t CMessageLine::FadeFrames() { return std::max(1, (32 - g_settings[SettingId::WindowFadeSpeed]) / 2); }

CMessageLine::CMessageLine(int32_t lineY) {
    layer = ObjectLayer::Message;
    priority = 103012;
    x = g_gameDef.MessageWindowLayout[5] + g_gameDef.MessageTextBox[0];
    y = lineY;
    cell = g_gameDef.MessageWindowLayout[4];
    const CObject* window = g_messageHandles.window.Get();
    // A line made while the window is hidden or hiding starts hidden too, with its counter at 0
    // for a later Show to fade up from.
    if (window && (window->state == 8 || window->state == 9)) {
        uiCounter.Init(FadeFrames(), 0, 0);
        uiCounter.Finish();
        state = 8;
    } else {
        StartSmallWindowFade(*this, 3, FadeFrames());
    }
}

void CMessageLine::Update() {
    StepWindowCell(cell, patternTime);
    StepSmallWindowFade(*this);
}

void CMessageLine::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    if (g_settings[SettingId::MessageLines] == 0) return;
    if (state != 2 && state != 3 && state != 6 && state != 9) return;
    DrawWindowCell(cell, patternTime, target, x + offsetX, y + offsetY, uiCounter.GetValue());
}

void CMessageLine::Show() { StartSmallWindowFade(*this, 3, FadeFrames()); }
void CMessageLine::Hide() { StartSmallWindowFade(*this, 9, FadeFrames()); }

void CMessageLine::Close() {
    if (state == 8 || SkipLevel != 0) {
        Kill();
        return;
    }
    StartSmallWindowFade(*this, 6, FadeFrames());
}
