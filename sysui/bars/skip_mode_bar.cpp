/*
 * Builds the skip bar just below the screen with its range of buttons; CPlayBar shows and hides
 * it.
 */
#include "sysui/bars/skip_mode_bar.h"

#include "core/game_definition.h"
#include "core/system_button_table.h"

CSkipModeBar::CSkipModeBar() : CPlayBar(PlayBar::Skip, g_gameDef.BarLayout[BarLayoutSlot::SkipRow]) {
    x = g_gameDef.BarLayout[BarLayoutSlot::SkipX];
    y = g_gameDef.ScreenHeight;
    MakeButtons(SystemButtonId::PinSkipBar, SystemButtonId::SkipSpeed);
}
