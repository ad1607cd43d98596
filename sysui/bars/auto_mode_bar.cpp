/*
 * Builds the auto mode bar from its layout slots, starting just below the screen, with an
 * inclusive button range.
 */
#include "sysui/bars/auto_mode_bar.h"

#include "core/game_definition.h"
#include "core/system_button_table.h"

CAutoModeBar::CAutoModeBar() : CPlayBar(PlayBar::Auto, g_gameDef.BarLayout[BarLayoutSlot::AutoRow]) {
    x = g_gameDef.BarLayout[BarLayoutSlot::AutoX];
    y = g_gameDef.ScreenHeight;
    MakeButtons(SystemButtonId::PinAutoBar, SystemButtonId::AutoSpeed);
}
