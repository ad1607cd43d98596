/*
 * Lowers a menu's title banner from above the screen, animates it, and removes it after closing.
 * The state goes from 3 (entering) to 2 (standing), and Close sets 6 from either.
 */
#include "sysui/bars/title_bar.h"

#include "app/system_resources.h"
#include "core/game_definition.h"
#include "graphics/draw_mode.h"
#include "scene/anime.h"

int32_t CTitleBar::RowOf(int32_t title) {
    if (title < 0 || title >= kTitles) return -1;
    return g_gameDef.TitleBarRows[static_cast<size_t>(title)];
}

CTitleBar::CTitleBar(int32_t title) : CBar(RowOf(title)) {
    number = title;
    x = 0;
    y = -height;
    state = 3;
}

void CTitleBar::Close() { state = 6; }

void CTitleBar::Update() {
    if (Row() >= 0 && g_systemSprite) {
        const int32_t p = g_systemSprite->AdvanceAnimation(1, patternTime, Row(), true);
        // A negative result leaves the last cell in place.
        if (p >= 0) cell = p;
    }
    if (state == 3) {
        uiCounter.Next();
        if (uiCounter.IsEnd()) state = 2;
    } else if (state == 6) {
        uiCounter.Prev();
        if (uiCounter.IsStart()) {
            Kill();
            return;
        }
    }
    x = 0;
    // With a height of 60, y runs from -60 to 0.
    y = Share(height) - height;
    alpha = Share(256);
}

void CTitleBar::Draw(CSurface& target, int32_t, int32_t) { CBar::Draw(target, 0, 0); }
