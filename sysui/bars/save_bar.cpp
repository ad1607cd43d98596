/*
 * Builds the save bar just past the right edge with its arrows and pin; CPlayBar slides it in.
 */
#include "sysui/bars/save_bar.h"

#include "core/game_definition.h"
#include "core/system_button_table.h"

CSaveBar::CSaveBar() : CPlayBar(PlayBar::Save, g_gameDef.BarLayout[BarLayoutSlot::SaveRow]) {
    x = g_gameDef.ScreenWidth;
    y = 0;
    MakeButtons({SystemButtonId::SaveBarUp, SystemButtonId::SaveBarDown, SystemButtonId::PinSaveBar});
}
