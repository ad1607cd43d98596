/*
 * Reuses the message window's fades and drawing for the name's backdrop, with its own place, rows
 * and priority. The flag that picks the alternate row is copied from the message window before the
 * rows are chosen.
 */
#include "text/name_window.h"

#include "core/game_definition.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "scene/object_layer.h"
#include "text/message_handles.h"
#include "text/window_cell.h"

CNameWindow::CNameWindow(int32_t faceless) : CMessageWindow(NoPlacement{}), faceless_(faceless) {
    const auto& l = g_gameDef.NameWindowLayout;
    layer = ObjectLayer::Message;
    priority = g_gameDef.NameWindowOnTop != 0 ? 103014 : 103006;
    if (CObject* window = g_messageHandles.window.Get()) number = window->GetNumber();
    x = faceless_ ? l[4] : l[2];
    y = faceless_ ? l[5] : l[3];
    PickCells();
    width = WindowCellWidth(backCell_);
    height = WindowCellHeight(backCell_);
    uiCounter.Init(FadeFrames(), 0, 256);
    state = 0;
    Show();
}

void CNameWindow::PickCells() {
    const auto& l = g_gameDef.NameWindowLayout;
    // There is no frame row here, only a back, so both frame choices are -1.
    ChooseCells(l[0], -1, l[1], -1);
}

void CNameWindow::Update() {
    // The copy comes first because the base Update calls PickCells, which depends on it; with no
    // message window the last number stays.
    if (CObject* window = g_messageHandles.window.Get()) number = window->GetNumber();
    CMessageWindow::Update();
}

void CNameWindow::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    if (number == 1 && g_settings[SettingId::AltWindowFrame] != 0 && g_gameDef.NameInAltFrame == 0) return;
    CMessageWindow::Draw(target, offsetX, offsetY);
}
