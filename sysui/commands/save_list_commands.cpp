// The commands of the save list: a slot picked in the save bar of the play
// or in the save and load menus (by the list's edit mode), the page tabs and
// the move, delete and comment modes.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/main.h"
#include "core/system_button_table.h"
#include "core/user_settings.h"
#include "script/save_files.h"
#include "script/save_header.h"
#include "sysui/commands/command_helpers.h"
#include "sysui/dialogs/check_window.h"
#include "sysui/menus/save_menu.h"
#include "sysui/system_ui.h"
#include "sysui/widgets/scroll_bar.h"
#include "text/message_display.h"
#include "text/message_handles.h"
#include "text/string_object.h"

namespace {

using Id = SystemButtonId;
using Outcome = SystemCommandOutcome;

// The first save of each page tab: the pages of 25 start one early, so that
// the last save of a page shows again at the top of the next.
constexpr std::array<int32_t, 5> kSavePageStarts = {0, 24, 49, 74, 99};

struct EditMode {
    static constexpr int32_t Normal = 0, Move = 1, Delete = 2, Comment = 3;
};

// The header read of a save: below 0 no file, 0 damaged, above 0 a save.
int32_t HeaderOf(int32_t n) { return ReadSaveHeader(n, nullptr, nullptr, nullptr); }

bool IsProtected(int32_t n) { return g_userSettings.SaveProtectFlags[static_cast<size_t>(n)] != 0; }

Outcome RefuseNotSaved(int32_t n) {
    char text[64];
    if (n < kFirstAutoSave) {
        std::snprintf(text, sizeof text, "%d番にはセーブされていません", static_cast<int>(n + 1));
    } else {
        std::snprintf(text, sizeof text, "AUTO %d番にはセーブされていません", static_cast<int>(n - kFirstAutoSave + 1));
    }
    return Refuse(text);
}

Outcome PickInSaveBar(int32_t n) {
    if (auto* text = static_cast<CString*>(g_messageHandles.text.Get())) text->Complete();
    if (IsProtected(n)) return Refuse("このデータは保護されています");
    g_systemUi.SystemMenuType = SystemMenu::SaveList;
    AskConfirmation(ConfirmKind::Save, ConfirmAction::SaveInPlay);
    return Outcome::Select;
}

Outcome PickToMove(int32_t n) {
    if (IsProtected(n)) return Outcome::Fail;
    int32_t& source = g_systemUi.SaveMoveSource;
    if (source < 0) {
        Prompt("移動（入れ替え）先のデータを選択してください");
        source = n;
        return Outcome::Select;
    }
    if (source == n) return Outcome::Fail;
    AskConfirmation(ConfirmKind::Move, ConfirmAction::Move);
    return Outcome::Select;
}

// A damaged save can be deleted; a missing one cannot.
Outcome PickToDelete(int32_t n) {
    if (IsProtected(n) || HeaderOf(n) < 0) return Outcome::Fail;
    AskConfirmation(ConfirmKind::Delete, ConfirmAction::Delete);
    return Outcome::Select;
}

Outcome PickToComment(int32_t n, int32_t slot) {
    if (IsProtected(n) || HeaderOf(n) < 1) return Outcome::Fail;
    if (CSaveMenu* button = CSaveMenu::At(slot)) button->EditComment();
    return Outcome::Select;
}

Outcome PickSaveSlot(const SystemCommandCall& c) {
    const int32_t slot = c.id - Id::SaveSlot;
    const int32_t n = g_userSettings.SaveListTop + slot;
    // A list position from a settings file that no list opened yet to hold
    // in range names no save.
    if (n < 0 || n >= UserSettings::kSaveNumbers || slot >= kSaveSlotHandles) return Outcome::Fail;
    c.main.CurrentSaveNumber = n;
    c.main.CurrentSlotIndex = slot;
    if (c.main.Mode != SystemMode::MenuOpen) return PickInSaveBar(n);
    switch (g_systemUi.SaveListEditMode) {
        case EditMode::Move: return PickToMove(n);
        case EditMode::Delete: return PickToDelete(n);
        case EditMode::Comment: return PickToComment(n, slot);
        default: break;
    }
    const int32_t menu = g_systemUi.SystemMenuType;
    if (menu & SystemMenu::SaveList) {
        if (IsProtected(n)) return Refuse("このデータは保護されています");
        AskConfirmation(ConfirmKind::Save, ConfirmAction::SaveMenu);
    } else if (menu & SystemMenu::LoadList) {
        if (HeaderOf(n) <= 0) return RefuseNotSaved(n);
        AskConfirmation(ConfirmKind::Load, ConfirmAction::LoadMenu);
    }
    return Outcome::Select;
}

Outcome ShowSavePage(const SystemCommandCall& c) {
    const int32_t top = kSavePageStarts[static_cast<size_t>(c.id - Id::SavePage)];
    g_userSettings.SaveListTop = top;
    if (auto* bar = static_cast<CScrollBar*>(g_systemUi.ScrollBarHandle.Get())) bar->SetPosition(top);
    if (CObject* list = g_systemUi.SaveMenuManagerHandle.Get()) list->Refresh();
    return Outcome::Select;
}

Outcome ToggleEditMode(const SystemCommandCall& c) {
    const int32_t mode = EditMode::Move + (c.id - Id::SaveMoveMode);
    int32_t& current = g_systemUi.SaveListEditMode;
    if (current == mode) {
        CloseInfoMessage();
        current = EditMode::Normal;
        return Outcome::Select;
    }
    switch (mode) {
        case EditMode::Move:
            Prompt("移動（入れ替え）するデータを選択してください");
            g_systemUi.SaveMoveSource = -1;
            break;
        case EditMode::Delete: Prompt("削除するデータを選択してください"); break;
        default: Prompt("コメントを編集するデータを選択してください"); break;
    }
    current = mode;
    return Outcome::Select;
}

}  // namespace

void RegisterSaveListCommands(SystemCommandTable& t) {
    for (int32_t slot = 0; slot < kSaveSlotHandles; ++slot) Register(t, Id::SaveSlot + slot, &PickSaveSlot);
    for (int32_t page = 0; page < static_cast<int32_t>(kSavePageStarts.size()); ++page) {
        Register(t, Id::SavePage + page, &ShowSavePage);
    }
    Register(t, Id::SaveMoveMode, &ToggleEditMode);
    Register(t, Id::SaveDeleteMode, &ToggleEditMode);
    Register(t, Id::SaveCommentMode, &ToggleEditMode);
}
