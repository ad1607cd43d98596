/*
 * Builds the control bar just below the screen with its range of buttons; CPlayBar does all the
 * rest.
 */
#include "sysui/bars/control_bar.h"

#include "core/game_definition.h"
#include "core/system_button_table.h"

CControlBar::CControlBar() : CPlayBar(PlayBar::Control, g_gameDef.BarLayout[BarLayoutSlot::ControlRow]) {
    x = g_gameDef.BarLayout[BarLayoutSlot::ControlX];
    y = g_gameDef.ScreenHeight;
    MakeButtons(SystemButtonId::PinControlBar, SystemButtonId::OpenConfigMenu);
}
