/*
 * Connects the focus moves to the live state of the system UI. It gathers the enabled buttons as
 * plain candidates for the searches, tells whether a button's table row reacts in a given mode and
 * wait, and opens or closes the bars. The queries only read globals, while the bar functions act
 * on the object a handle yields and do nothing when it yields none.
 */
#include "sysui/input/focus_world.h"

#include "app/main.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/setting_id.h"
#include "core/system_button_table.h"
#include "core/user_settings.h"
#include "script/game_state.h"
#include "sysui/bars/play_bar.h"
#include "sysui/bars/quick_config_bar.h"
#include "sysui/gallery/slideshow_bar.h"
#include "sysui/system_ui.h"
#include "sysui/widgets/button.h"
#include "sysui/widgets/system_button_registry.h"
#include "text/backlog.h"

namespace {

// An id outside the table gives null, which RowModePasses and RowWaitPasses turn into a plain
// false.
const SystemButtonDef* RowOf(int32_t id) {
    if (id < 0 || static_cast<size_t>(id) >= SystemButtonTable.size()) return nullptr;
    return &SystemButtonTable[static_cast<size_t>(id)];
}

}  // namespace

std::vector<FocusCandidate> FocusCandidates(int32_t kindMask) {
    std::vector<FocusCandidate> out;
    for (size_t i = 0; i < SystemButtonRegistry.size(); ++i) {
        auto* button = static_cast<CButton*>(SystemButtonRegistry[i].Get());
        if (!button || !button->IsInputEnabled() || (button->GetKind() & kindMask) == 0) continue;
        FocusCandidate c;
        // The registry index is the button's id. Skipped entries leave gaps, so the id cannot be
        // told from a candidate's position in the result.
        c.id = static_cast<int32_t>(i);
        c.x = button->GetX();
        c.y = button->GetY();
        c.kind = button->GetKind();
        // The hit top is relative to the button's y: with y 200, a hit top of 10 and a height of
        // 40, the button spans 210 to 250.
        c.top = button->GetHitTop() + c.y;
        c.bottom = c.top + button->GetHeight();
        out.push_back(c);
    }
    return out;
}

CButton* FocusedSystemButton() {
    // A focus on an object of another class gives null too, so callers see it as no system button
    // focused.
    return g_pMain ? dynamic_cast<CButton*>(g_pMain->FocusHandle.Get()) : nullptr;
}

bool RowModePasses(int32_t id, SystemMode mode) {
    const SystemButtonDef* row = RowOf(id);
    return row && SystemModeMask::FromBits(row->modeMask).Has(mode);
}

bool RowWaitPasses(int32_t id, WaitState wait) {
    const SystemButtonDef* row = RowOf(id);
    return row && WaitStateMask::FromBits(row->waitMask).Has(wait);
}

bool RowReacts(int32_t id, SystemMode mode, WaitState wait) {
    return RowModePasses(id, mode) && RowWaitPasses(id, wait);
}

ListLimits VisibleListArea() {
    ListLimits limits;
    limits.top = g_systemUi.TitleBarHandle ? ListAreaTop() : 0;
    // The backlog's list runs to the foot of the screen; other lists end at ListAreaBottom.
    limits.bottom = g_systemUi.SystemMenuType == SystemMenu::Backlog ? g_gameDef.ScreenHeight
                                                                     : g_gameDef.ListAreaBottom;
    return limits;
}

void OpenBarForFocus(const CObjectHandle& bar) {
    CObject* object = bar.Get();
    if (!object) return;
    if (auto* play = dynamic_cast<CPlayBar*>(object); play && play->keepOpen) return;
    if (auto* quick = dynamic_cast<CQuickConfigBar*>(object); quick && quick->keepOpen) return;
    object->Activate();
}

void CloseBarUnlessPinned(const CObjectHandle& bar) {
    if (auto* play = dynamic_cast<CPlayBar*>(bar.Get())) play->CloseUnlessPinned();
    if (auto* slideshow = dynamic_cast<CSlideshowBar*>(bar.Get())) slideshow->Retract();
}

void DismissQuickConfigBar() {
    // Does not look at keepOpen itself, unlike OpenBarForFocus.
    if (auto* quick = dynamic_cast<CQuickConfigBar*>(g_systemUi.QuickConfigBarHandle.Get()))
        quick->Dismiss();
}

bool HasBacklog() {
    return !BacklogList.empty();
}

bool SaveBarUsable() {
    // Besides the setting and the script's lock, this asks that the bar exists.
    return g_systemUi.SaveBarHandle && g_settings[SettingId::SaveBarEnabled] != 0 &&
           g_gameState.SaveLoadDisabled == 0;
}

bool QuickConfigBarOn() {
    return g_settings[SettingId::QuickConfigBarEnabled] != 0;
}

bool NoChoiceShown() {
    return !IsChoiceOpen();
}
