/*
 * Raises the menu's bar from creation on and removes it after closing. Close only sets state 5;
 * Update then runs the counter back and kills the bar when it reaches the start.
 */
#include "sysui/bars/system_bar.h"

#include "core/game_definition.h"
#include "core/system_button_table.h"

CSystemBar::CSystemBar() : CBar(g_gameDef.BarLayout[BarLayoutSlot::SystemRow]) {
    x = g_gameDef.BarLayout[BarLayoutSlot::SystemX];
    y = g_gameDef.ScreenHeight;
    state = 2;
    MakeButtons(SystemButtonId::ReturnToTitle, SystemButtonId::CloseMenu);
}

void CSystemBar::Close() { state = 5; }

void CSystemBar::Update() {
    if (state == 2) {
        uiCounter.Next();
    } else if (state == 5) {
        uiCounter.Prev();
        if (uiCounter.IsStart()) {
            Kill();
            return;
        }
    }
    y = g_gameDef.ScreenHeight - Share(height);
    alpha = Share(256);
}
