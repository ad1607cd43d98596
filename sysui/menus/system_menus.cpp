// Opening and closing the system menus (the backlog, the save and load lists
// and the configuration menu) with everything that stands around them.
#include <algorithm>
#include <cstdint>

#include "app/main.h"
#include "audio/bgm.h"
#include "audio/sound_handles.h"
#include "audio/system_sounds.h"
#include "audio/voice.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/setting_id.h"
#include "core/input_state.h"
#include "core/system_button_table.h"
#include "core/user_settings.h"
#include "scene/object_manager.h"
#include "script/game_state.h"
#include "sysui/bars/title_bar.h"
#include "sysui/menus/config_menu.h"
#include "sysui/menus/save_menu.h"
#include "sysui/menus/save_menu_manager.h"
#include "sysui/overlays/bgm_name.h"
#include "sysui/overlays/menu_bg.h"
#include "sysui/overlays/player_data_notice.h"
#include "sysui/system_ui.h"
#include "sysui/widgets/scroll_bar.h"
#include "text/backlog_manager.h"
#include "text/message_display.h"
#include "text/message_handles.h"
#include "text/string_object.h"

namespace {

constexpr int32_t kMenuSound = 4;
// The titles of the menus' banner.
constexpr int32_t kSaveTitle = 0, kLoadTitle = 1, kConfigTitle = 2;
// The voice playing when a menu other than the backlog opens fades out over
// 20 hundredths (12 frames).
constexpr int32_t kVoiceFadeOut = 20;
// FocusMemory's entry of the save list's last focused slot.
constexpr size_t kSaveListFocus = 1;

// What stands around a menu: its list scroll bar (position -1: none) and its
// title banner (-1: none).
struct MenuFrame {
    int32_t total = 1, position = -1, page = 0;
    int32_t title = -1;
    bool sound = false;
};

CSaveMenuManager* SaveList() { return static_cast<CSaveMenuManager*>(g_systemUi.SaveMenuManagerHandle.Get()); }

MenuFrame OpenSaveOrLoadList(int32_t type, int32_t flagVariable) {
    const int32_t slots = CSaveMenu::VisibleCount();
    // The list's place from the settings file is held to the pages the list
    // has, before a slot reads a save by it.
    ClampListTop(g_userSettings.SaveListTop, UserSettings::kSaveNumbers, slots);
    if (CSaveMenuManager* list = SaveList()) list->SetNewSlot(flagVariable);
    int32_t& focus = g_userSettings.FocusMemory[kSaveListFocus];
    if (focus < SystemButtonId::SaveSlot || focus >= SystemButtonId::SaveSlot + g_gameDef.SaveSlotCount) {
        focus = SystemButtonId::SaveSlot;
    }
    g_systemUi.SaveListEditMode = 0;
    return {UserSettings::kSaveNumbers, g_userSettings.SaveListTop, slots,
            type == SystemMenu::SaveList ? kSaveTitle : kLoadTitle, true};
}

MenuFrame OpenConfig(CMain& m) {
    auto* menu = new CConfigMenu();
    if (g_pObjectManager) {
        g_systemUi.ConfigMenuHandle = g_pObjectManager->Add(menu);
    } else {
        delete menu;
        menu = nullptr;
    }
    m.ConfigChanged = 0;
    const int32_t listTop = ListAreaTop();
    return {menu ? menu->Height() : 0, g_userSettings.ConfigListScroll, g_gameDef.ListAreaBottom - listTop,
            kConfigTitle, true};
}

// The save, load and configuration menus name the music that plays: a
// banner shown since the piece started stays while the menu is open.
void ShowMusicBanner() {
    CObject* music = g_soundHandles.bgm.Get();
    if (g_settings[SettingId::BGMNameBanner] == 0 || !music || !g_pObjectManager) return;
    if (auto* banner = static_cast<CBGMName*>(g_systemUi.BGMNameHandle.Get())) {
        banner->KeepUntilClosed();
        return;
    }
    g_systemUi.BGMNameHandle = g_pObjectManager->Add(new CBGMName(music->GetNumber(), false));
}

void CloseAndDrop(CObjectHandle& handle) {
    if (CObject* o = handle.Get()) o->Close();
    handle.Reset();
}

// The list follows the scroll bar where the bar held the position in range.
void FollowScrollBar(int32_t type) {
    const auto* bar = static_cast<const CScrollBar*>(g_systemUi.ScrollBarHandle.Get());
    if (!bar) return;
    const int32_t position = bar->Position();
    if (type & SystemMenu::SaveOrLoadList) {
        if (g_userSettings.SaveListTop == position) return;
        g_userSettings.SaveListTop = position;
        if (CSaveMenuManager* list = SaveList()) list->Refresh();
    } else if (type == SystemMenu::Config) {
        if (g_userSettings.ConfigListScroll == position) return;
        g_userSettings.ConfigListScroll = position;
        if (CObject* menu = g_systemUi.ConfigMenuHandle.Get()) menu->Refresh();
    }
}

// The message and the name take the colours the player changed.
void RecolourMessage() {
    const Pixel32 colour = CharacterTextColour(g_gameState.SpeakerCharacter);
    for (CObjectHandle* handle : {&g_messageHandles.text, &g_messageHandles.nameText}) {
        if (auto* text = static_cast<CString*>(handle->Get())) {
            text->SetColour(colour);
            text->Refresh();
        }
    }
}

}  // namespace

void ClampListTop(int32_t& top, int32_t total, int32_t page) {
    top = std::clamp(top, 0, std::max(0, total - std::max(0, page)));
}

void CMain::OpenSystemMenu(int32_t type, int32_t flagVariable) {
    CloseHelpChip();
    g_systemUi.SystemMenuType = type;
    MenuFrame frame;
    if (type == SystemMenu::Backlog) {
        OpenBacklogScreen();
        CloseAndDrop(g_systemUi.TitleBarHandle);
    } else if (type & SystemMenu::SaveOrLoadList) {
        frame = OpenSaveOrLoadList(type, flagVariable);
    } else if (type == SystemMenu::Config) {
        frame = OpenConfig(*this);
    }
    OpenMenuBG();
    if (frame.position >= 0 && !g_systemUi.ScrollBarHandle && g_pObjectManager) {
        g_systemUi.ScrollBarHandle = g_pObjectManager->Add(new CScrollBar(frame.total, frame.position, frame.page));
    }
    if (frame.title >= 0 && !g_systemUi.TitleBarHandle && g_pObjectManager) {
        g_systemUi.TitleBarHandle = g_pObjectManager->Add(new CTitleBar(frame.title));
    }
    if (type != SystemMenu::Backlog) ShowMusicBanner();
    FollowScrollBar(type);
    HideGameWindows();
    if (type != SystemMenu::Backlog) {
        if (auto* voice = static_cast<CVoice*>(g_soundHandles.voice.Get())) voice->FadeOut(kVoiceFadeOut);
        g_soundHandles.voice.Reset();
    }
    if (frame.sound) PlaySystemSE(kMenuSound);
}

void CMain::CloseSystemMenu() {
    MenuFromScript = 0;
    ClearFocus();
    if (g_systemUi.SaveListEditMode != 0) {
        CloseInfoMessage();
        g_systemUi.SaveListEditMode = 0;
    }
    CloseBacklogScreen();
    if (CSaveMenuManager* list = SaveList()) list->Close();
    if (g_systemUi.ConfigMenuHandle) {
        CloseAndDrop(g_systemUi.ConfigMenuHandle);
        if (ConfigChanged) {
            RecolourMessage();
            for (int32_t slot = 0; slot < CSaveMenu::VisibleCount(); ++slot) {
                if (CSaveMenu* s = CSaveMenu::At(slot)) s->LoadDisplay(0);
            }
            if (CObject* choice = g_systemUi.SelectMenuManagerHandle.Get()) choice->Refresh();
        }
        // Written whether or not a setting changed.
        StoreConfigDat();
    }
    if (CObject* gallery = g_systemUi.ExtraModeHandle.Get()) {
        PlayListClear();
        gallery->Close();
    }
    for (CObjectHandle* handle : {&g_systemUi.ScrollBarHandle, &g_systemUi.TabBarHandle, &g_systemUi.BGMNameHandle,
                                  &MenuBGHandle, &g_systemUi.TitleBarHandle, &g_systemUi.SystemBarHandle}) {
        CloseAndDrop(*handle);
    }
    g_systemUi.SystemMenuType = SystemMenu::None;
}

void CMain::OpenMenuBG() {
    if (MenuBGHandle || !g_pObjectManager) return;
    MenuBGHandle = g_pObjectManager->Add(new CMenuBG());
}

void ShiftSaveSlots(int32_t delta) {
    const int32_t count = CSaveMenu::VisibleCount();
    // Each slot reads a neighbour that has not taken another's display yet.
    if (delta < 0) {
        for (int32_t slot = count - 1; slot >= 0; --slot) {
            if (CSaveMenu* s = CSaveMenu::At(slot)) s->LoadDisplay(delta);
        }
    } else if (delta > 0) {
        for (int32_t slot = 0; slot < count; ++slot) {
            if (CSaveMenu* s = CSaveMenu::At(slot)) s->LoadDisplay(delta);
        }
    }
}
