/*
 * Keeps the visible save slots in step with the list position in the user settings and one mark on
 * the newest save's slot. Each update first shifts the slots' displays if the position moved, then
 * places the mark. Opening or closing the list drops the mark, and a later update puts it back
 * once its slot has settled. RefreshShownSaves needs no manager: it rereads the slots directly.
 */
#include "sysui/menus/save_menu_manager.h"

#include "core/game_definition.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "scene/object_manager.h"
#include "sysui/menus/new_icon.h"
#include "sysui/menus/save_menu.h"
#include "sysui/system_ui.h"

namespace {

constexpr int32_t kShown = 2, kInBar = 0;

// The save bar has slid all the way in and the slot stands with it. (The
// bar may be wider than the band of a slot that shows in it.)
bool BarFullyOpen(CSaveMenu& slot) {
    CObject* bar = g_systemUi.SaveBarHandle.Get();
    return bar && bar->state == kShown && slot.GetX() == g_gameDef.ScreenWidth - bar->GetWidth();
}

}  // namespace

CSaveMenuManager::CSaveMenuManager(int32_t markedVariable, int32_t firstNumber)
    : markedVariable_(markedVariable), firstNumber_(firstNumber) {
    state = 2;
}

void CSaveMenuManager::SetNewSlot(int32_t markedVariable) {
    markedVariable_ = markedVariable;
    if (CObject* mark = mark_.Get()) mark->Close();
    mark_.Reset();
    // Done before the slots open, so that they come out showing the saves of the current position.
    Refresh();
    // At a setting of 30 the step is 2 frames, so slot 3 waits 6.
    const int32_t stagger = 32 - g_settings[SettingId::MenuFadeSpeed];
    for (int32_t i = 0; i < CSaveMenu::VisibleCount(); ++i) {
        if (CSaveMenu* slot = CSaveMenu::At(i)) slot->Open(stagger * i);
    }
}

void CSaveMenuManager::Close() {
    markedVariable_ = -1;
    if (CObject* mark = mark_.Get()) mark->Close();
    mark_.Reset();
    for (int32_t i = 0; i < CSaveMenu::VisibleCount(); ++i) {
        if (CSaveMenu* slot = CSaveMenu::At(i)) slot->Close();
    }
}

void CSaveMenuManager::Refresh() {
    const int32_t top = g_userSettings.SaveListTop;
    if (top != firstNumber_) {
        // The shift needs the old firstNumber_: going from 10 to 13 gives 3, and each slot takes
        // the display three places on.
        ShiftSaveSlots(top - firstNumber_);
        firstNumber_ = top;
        if (CObject* chip = g_systemUi.HelpChipHandle.Get()) chip->Refresh();
    }
}

void CSaveMenuManager::Update() {
    Refresh();
    PlaceNewMark();
}

void CSaveMenuManager::PlaceNewMark() {
    int32_t want = -1, frame = 0;
    // Newest save 12 with the list at 10 gives slot 2.
    const int32_t k = g_userSettings.NewestSaveNumber - g_userSettings.SaveListTop;
    if (g_settings[SettingId::NewSaveIcon] != 0 && g_userSettings.NewestSaveNumber >= 0 && k >= 0 &&
        k < CSaveMenu::VisibleCount()) {
        if (CSaveMenu* slot = CSaveMenu::At(k)) {
            if (slot->state == kShown) {
                want = k, frame = 1;
            } else if (slot->state == kInBar && !g_systemUi.ScrollBarHandle && BarFullyOpen(*slot)) {
                want = k, frame = 0;
            }
        }
    }
    auto* mark = static_cast<CNewIcon*>(mark_.Get());
    // A slot in any other state leaves want at -1, which removes the mark while the slot moves.
    if (mark && (want < 0 || mark->Slot() != CSaveMenu::At(want) || mark->Frame() != frame)) {
        mark->Close();
        mark_.Reset();
        mark = nullptr;
    }
    if (want >= 0 && !mark && g_pObjectManager) mark_ = g_pObjectManager->Add(new CNewIcon(CSaveMenu::At(want), frame));
}

void RefreshShownSaves(int32_t first, int32_t last) {
    bool any = false;
    for (int32_t i = 0; i < CSaveMenu::VisibleCount(); ++i) {
        CSaveMenu* slot = CSaveMenu::At(i);
        // Both ends of the range count.
        if (!slot || slot->SaveNumber() < first || slot->SaveNumber() > last) continue;
        slot->LoadDisplay(0);
        any = true;
    }
    if (CObject* chip = g_systemUi.HelpChipHandle.Get(); chip && any) chip->Refresh();
}
