/*
 * Fades the message window in and out and draws its two sprite rows. Show and Hide set the state
 * and start the counter through StartFade, Update moves the counter on and ends the state, and
 * Draw reads the copy in fade_, which those three refresh. PickCells is virtual so that the name
 * window can reuse all of this with other rows.
 */
#include "text/message_window.h"

#include <algorithm>

#include "app/skip_level.h"
#include "core/game_definition.h"
#include "core/input_state.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "scene/object_layer.h"
#include "sysui/overlays/mascot.h"
#include "text/window_cell.h"

CMessageWindow::CMessageWindow(int32_t alternate) {
    const auto& l = g_gameDef.MessageWindowLayout;
    layer = ObjectLayer::Message;
    priority = 103008;
    number = alternate;
    x = l[5];
    y = l[6];
    // The size comes from the back row, so the cells are picked first; the mascots are then placed
    // by that width.
    PickCells();
    width = WindowCellWidth(backCell_);
    height = WindowCellHeight(backCell_);
    uiCounter.Init(FadeFrames(), 0, 256);
    state = 0;
    if (!(number != 0 && g_settings[SettingId::AltWindowFrame] != 0)) PlaceMascots();
    Show();
}

int32_t CMessageWindow::FadeFrames() { return std::max(1, 32 - g_settings[SettingId::WindowFadeSpeed]); }

void CMessageWindow::ChooseCells(int32_t normalBack, int32_t normalFrame, int32_t altBack, int32_t altFrame) {
    const bool alt = number != 0 && g_settings[SettingId::AltWindowFrame] != 0;
    const int32_t back = alt ? altBack : normalBack;
    const int32_t frame = alt ? altFrame : normalFrame;
    // A row that changes starts its animation from the beginning; an unchanged one keeps its time,
    // since this runs every frame.
    if (back != backCell_) backTime_ = 0;
    if (frame != frameCell_) frameTime_ = 0;
    backCell_ = back;
    frameCell_ = frame;
}

// The mascots stand on the window, inside its limits.
void CMessageWindow::PlaceMascots() {
    const auto& area = g_gameDef.MascotArea;
    for (CObjectHandle& h : MascotHandles) {
        CObject* m = h.Get();
        if (!m) continue;
        int32_t mx = m->GetX();
        // The right limit counts from the window's far edge: with x 100, width 600 and area[1] -50
        // it is 650, so a mascot at 700 moves to 650. The left limit is applied last and wins if
        // the two cross.
        if (mx > x + area[1] + width) mx = x + area[1] + width;
        if (mx < x + area[0]) mx = x + area[0];
        m->SetPos(mx, y + area[2]);
    }
}

bool CMessageWindow::StartFade(int32_t to) {
    const int32_t from = uiCounter.GetValue();
    uiCounter.Init(FadeFrames(), from, to);
    if (SkipLevel != 0) uiCounter.Finish();
    return uiCounter.IsEnd();
}

void CMessageWindow::PickCells() {
    const auto& l = g_gameDef.MessageWindowLayout;
    ChooseCells(l[0], l[1], l[2], l[3]);
}

void CMessageWindow::Update() {
    PickCells();
    StepWindowCell(backCell_, backTime_);
    StepWindowCell(frameCell_, frameTime_);
    switch (state) {
    case 3:
        uiCounter.Next();
        if (uiCounter.IsEnd()) state = 2;
        break;
    case 6:
        uiCounter.Next();
        if (uiCounter.IsEnd()) Kill();
        break;
    case 9:
        uiCounter.Next();
        if (uiCounter.IsEnd()) state = 8;
        break;
    default: break;
    }
    fade_ = uiCounter.GetValue();
}

void CMessageWindow::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    if (state == 8) return;
    const int32_t opacity = std::clamp(g_settings[SettingId::WindowOpacity], 0, 32);
    // Only the back follows the opacity setting: at fade 128 and opacity 16 it is drawn at 64, the
    // frame at 128.
    DrawWindowCell(backCell_, backTime_, target, x + offsetX, y + offsetY, fade_ * opacity / 32);
    DrawWindowCell(frameCell_, frameTime_, target, x + offsetX, y + offsetY, fade_);
}

void CMessageWindow::Show() {
    if (state == 3 || state == 2) return;
    state = 3;
    if (StartFade(256)) state = 2;
    fade_ = uiCounter.GetValue();
}

void CMessageWindow::Hide() {
    if (state == 9) return;
    // The click that hides the windows does not also advance the page.
    g_inputState.clearInputRequest = 1;
    state = 9;
    if (StartFade(0)) state = 8;
    fade_ = uiCounter.GetValue();
}

void CMessageWindow::Close() {
    if (state == 8) {
        Kill();
        return;
    }
    state = 6;
    uiCounter.Init(FadeFrames(), 256, 0);
    if (SkipLevel != 0) uiCounter.Finish();
    // While skipping, the counter is already at its end, so the window goes in this call without
    // waiting for Update.
    if (uiCounter.IsEnd()) Kill();
}
