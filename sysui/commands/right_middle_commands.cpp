// What the right button (or pad B) and the middle button (or pad C, or
// Shift) do on the focused button: load from the save bar's slot, let a bar
// go, protect a save, drag the list's thumb or page the list.
#include <cstdint>
#include <cstdio>

#include "app/main.h"
#include "audio/system_sounds.h"
#include "core/input_bits.h"
#include "core/input_state.h"
#include "core/system_button_table.h"
#include "core/user_settings.h"
#include "platform/text_encoding.h"
#include "script/save_files.h"
#include "script/save_header.h"
#include "sysui/bars/play_bar.h"
#include "sysui/bars/quick_config_bar.h"
#include "sysui/commands/command_helpers.h"
#include "sysui/dialogs/check_window.h"
#include "sysui/system_ui.h"
#include "sysui/widgets/system_button_registry.h"
#include "text/message_display.h"
#include "text/message_handles.h"
#include "text/string_object.h"

namespace {

using Id = SystemButtonId;

constexpr int32_t kSelectSound = 1, kFailSound = 3;

// The save number of a slot of the save list; -1 outside the saves.
int32_t SaveNumberOf(int32_t id) {
    const int32_t n = g_userSettings.SaveListTop + id - Id::SaveSlot;
    return n >= 0 && n < UserSettings::kSaveNumbers ? n : -1;
}

bool IsSaveSlot(int32_t id) { return id >= Id::SaveSlot && id < Id::SaveSlot + kSaveSlotHandles; }

void RefuseNotSaved(int32_t n) {
    char text[64];
    if (n < kFirstAutoSave) {
        std::snprintf(text, sizeof text, "%d番にはセーブされていません", static_cast<int>(n + 1));
    } else {
        std::snprintf(text, sizeof text, "AUTO %d番にはセーブされていません", static_cast<int>(n - kFirstAutoSave + 1));
    }
    Refuse(text);
    PlaySystemSE(kFailSound);
}

// Pad B lets the bar of the focused button go, unless it is pinned.
void LetBarGo(CMain& m, int32_t kind) {
    CObjectHandle* bar = nullptr;
    if (kind & ButtonKind::ControlBar) bar = &g_systemUi.ControlBarHandle;
    if (kind & ButtonKind::SaveBar) bar = &g_systemUi.SaveBarHandle;
    if (kind & (ButtonKind::AutoBarButton | ButtonKind::AutoBarSlider)) bar = &g_systemUi.AutoModeBarHandle;
    if (kind & (ButtonKind::SkipBarButton | ButtonKind::SkipBarSlider)) bar = &g_systemUi.SkipModeBarHandle;
    if (bar) {
        m.ClearFocus();
        if (auto* playBar = static_cast<CPlayBar*>(bar->Get())) playBar->CloseUnlessPinned();
        return;
    }
    if (kind & (ButtonKind::QuickRadio | ButtonKind::QuickToggle | ButtonKind::QuickSlider)) {
        m.ClearFocus();
        if (auto* quick = static_cast<CQuickConfigBar*>(g_systemUi.QuickConfigBarHandle.Get())) quick->Dismiss();
    }
}

}  // namespace

void CMain::ExecuteRightCommand(int32_t id) {
    if (IsSaveSlot(id)) {
        const int32_t n = SaveNumberOf(id);
        if (n < 0) return;
        CurrentSaveNumber = n;
        // In the menus and while a script waits for one, the right button
        // only closes the menu.
        if (Wait == WaitState::SystemMenu || !kPlayOrAutoModes.Has(Mode)) return;
        if (auto* text = static_cast<CString*>(g_messageHandles.text.Get())) text->Complete();
        if (ReadSaveHeader(n, nullptr, nullptr, nullptr) < 1) {
            RefuseNotSaved(n);
            return;
        }
        g_systemUi.SystemMenuType = SystemMenu::LoadList;
        AskConfirmation(ConfirmKind::Load, ConfirmAction::LoadInPlay);
        PlaySystemSE(kSelectSound);
        return;
    }
    // The right mouse button alone does nothing on the bars.
    if (!(g_inputState.pad0Repeat & PadButtonBits::B)) return;
    if (const CButton* button = FindSystemButton(id)) LetBarGo(*this, button->GetKind());
}

void CMain::ExecuteMiddleCommand(int32_t id) {
    if (IsSaveSlot(id)) {
        const bool inList = Mode == SystemMode::MenuOpen && (g_systemUi.SystemMenuType & SystemMenu::SaveOrLoadList);
        const int32_t n = SaveNumberOf(id);
        if (n < 0 || !(kPlayOrAutoModes.Has(Mode) || inList)) {
            PlaySystemSE(kSelectSound);
            return;
        }
        // The auto-saves turn in their ring; they are never protected.
        if (n >= kFirstAutoSave) {
            ShowInfoMessage(platform::Utf8ToCp932("このデータの保護は解除できません"), 0, 0);
            PlaySystemSE(kFailSound);
            return;
        }
        Toggle(g_userSettings.SaveProtectFlags[static_cast<size_t>(n)]);
        PlaySystemSE(kSelectSound);
        return;
    }
    ExecuteMiddleScrollCommand(*this, id);
}
