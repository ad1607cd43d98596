/*
 * Slides the page tabs of an open menu in from the left and removes them after closing. The menu
 * type is read at construction to choose the row and the buttons. State 3 is showing and 6 is
 * closing.
 */
#include "sysui/bars/tab_bar.h"

#include "core/game_definition.h"
#include "core/system_button_table.h"
#include "sysui/system_ui_state.h"

bool CTabBar::ForSaveOrLoadList() { return (g_systemUi.SystemMenuType & SystemMenu::SaveOrLoadList) != 0; }

CTabBar::CTabBar()
    : CBar(g_gameDef.BarLayout[ForSaveOrLoadList() ? BarLayoutSlot::SaveLoadTabRow : BarLayoutSlot::ConfigTabRow]) {
    x = -g_gameDef.EdgeBandSize;
    y = g_gameDef.ListAreaBottom;
    state = 3;
    if (ForSaveOrLoadList()) {
        MakeButtons(SystemButtonId::SavePage, SystemButtonId::SaveCommentMode);
    } else {
        MakeButtons(SystemButtonId::ConfigPage, SystemButtonId::RestoreDefaults);
    }
}

void CTabBar::Close() { state = 6; }

void CTabBar::Update() {
    if (state == 3) {
        uiCounter.Next();
    } else if (state == 6) {
        uiCounter.Prev();
        if (uiCounter.IsStart()) {
            Kill();
            return;
        }
    }
    // With an edge band of 40, x runs from -40 to 0 as the share grows from 0 to 40.
    x = Share(g_gameDef.EdgeBandSize) - g_gameDef.EdgeBandSize;
    alpha = Share(256);
}
