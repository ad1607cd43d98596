// The list scroll bar's track and arrows and the save bar's arrows.
#include "app/main.h"
#include "audio/system_sounds.h"
#include "core/input_state.h"
#include "core/system_button_table.h"
#include "sysui/commands/command_helpers.h"
#include "sysui/system_ui_state.h"
#include "sysui/widgets/scroll_bar.h"

namespace {

using Id = SystemButtonId;
using Outcome = SystemCommandOutcome;

constexpr const char* kCannotScroll = "これ以上スクロールできません";

// Above the thumb pages up, below it pages down; on it the drag begins,
// which the input carries on while the button is held.
Outcome Track(const SystemCommandCall& c) {
    const auto* bar = dynamic_cast<const CScrollBar*>(g_systemUi.ScrollBarHandle.Get());
    if (!bar) return Outcome::Select;
    const int32_t y = g_inputState.mouseY;
    if (y < bar->Thumb().top) {
        c.main.PageUp(true);
    } else if (y >= bar->Thumb().bottom) {
        c.main.PageDown(true);
    } else {
        c.main.ThumbDragPosition = bar->Position();
        c.main.ThumbDragPointerY = y;
        c.main.ThumbDrag = 1;
        return Outcome::Silent;
    }
    return Outcome::Select;
}

// The focus stays where it is: the arrow the player clicks keeps it.
Outcome Up(const SystemCommandCall& c) { return c.main.ScrollUp(false) ? Outcome::Select : Refuse(kCannotScroll); }
Outcome Down(const SystemCommandCall& c) {
    return c.main.ScrollDown(false) ? Outcome::Select : Refuse(kCannotScroll);
}

}  // namespace

void RegisterScrollCommands(SystemCommandTable& t) {
    Register(t, Id::ScrollTrack, &Track);
    Register(t, Id::ScrollUp, &Up);
    Register(t, Id::SaveBarUp, &Up);
    Register(t, Id::ScrollDown, &Down);
    Register(t, Id::SaveBarDown, &Down);
}

// The middle button on the track makes the thumb jump under the pointer
// once; on an arrow it pages.
void ExecuteMiddleScrollCommand(CMain& main, int32_t id) {
    switch (id) {
        case Id::ScrollTrack:
            // Anchored here too, so that the left button held with it drags
            // from where the thumb is, not from the last drag's place.
            if (const auto* bar = dynamic_cast<const CScrollBar*>(g_systemUi.ScrollBarHandle.Get())) {
                main.ThumbDragPosition = bar->Position();
                main.ThumbDragPointerY = g_inputState.mouseY;
            }
            main.ThumbDrag = 1;
            break;
        case Id::ScrollUp:
        case Id::SaveBarUp: main.PageUp(true); break;
        case Id::ScrollDown:
        case Id::SaveBarDown: main.PageDown(true); break;
        default: return;
    }
    PlaySystemSE(1);
}
