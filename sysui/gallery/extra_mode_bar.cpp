#include "sysui/gallery/extra_mode_bar.h"

#include "core/game_definition.h"
#include "core/system_button_table.h"

namespace {

// One above the other bars: the tabs share the top band with the list's
// title, and stand in front of it.
constexpr int32_t kTabBarPriority = 105017;

}  // namespace

CExtraModeBar::CExtraModeBar() : CBar(g_gameDef.GalleryBarLayout[0]) {
    priority = kTabBarPriority;
    x = g_gameDef.GalleryBarLayout[1];
    y = -height;
    state = 5;
    MakeButtons(SystemButtonId::GalleryCG, SystemButtonId::GalleryChara);
}

void CExtraModeBar::Open() { state = 2; }

void CExtraModeBar::Close() { state = 5; }

void CExtraModeBar::Update() {
    if (state == 2) {
        uiCounter.Next();
    } else if (state == 5) {
        uiCounter.Prev();
    }
    y = Share(height) - height;
    alpha = Share(256);
}
