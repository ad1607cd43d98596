/*
 * Raises and sinks the gallery's bar with its counter. Open and Close only set the state, and
 * Update turns that into position and opacity, so the bar can be reopened at any point of its
 * slide.
 */
#include "sysui/bars/sound_bar.h"

#include "core/game_definition.h"
#include "core/system_button_table.h"

CSoundBar::CSoundBar() : CBar(g_gameDef.BarLayout[BarLayoutSlot::SoundRow]) {
    x = g_gameDef.BarLayout[BarLayoutSlot::SoundX];
    y = g_gameDef.ScreenHeight;
    state = 5;
    MakeButtons(SystemButtonId::GalleryView, SystemButtonId::LeaveGallery);
}

void CSoundBar::Open() { state = 2; }

void CSoundBar::Close() { state = 5; }

void CSoundBar::Update() {
    if (state == 2) {
        uiCounter.Next();
    } else if (state == 5) {
        uiCounter.Prev();
    }
    y = g_gameDef.ScreenHeight - Share(height);
    alpha = Share(256);
}
