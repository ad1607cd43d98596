#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/presenter.h"
#include "scene/object.h"
#include "sysui/input/menu_list.h"
#include "sysui/system_mode.h"

// The menu a SystemMenuType names; the save and the load list are one screen
// in two uses.
struct SystemMenu {
    static constexpr int32_t None = 0, Backlog = 1, SaveList = 2, LoadList = 4, Config = 8;
    static constexpr int32_t SaveOrLoadList = SaveList | LoadList;
};

// The save list shows at most this many slots at a time.
inline constexpr int32_t kSaveSlotHandles = 20;

// The state of the player's system that the main game object, the script
// commands and the menus share; one exists, g_systemUi.
struct SystemUiState {
    // The open menu, a SystemMenu value.
    int32_t SystemMenuType = SystemMenu::None;
    // The save list's edit mode: 0 normal, 1 move, 2 delete, 3 comment.
    int32_t SaveListEditMode = 0;
    // The save chosen as the source of a move; -1 = none.
    int32_t SaveMoveSource = -1;
    // The galleries that are open, as their tab buttons set them.
    std::array<int32_t, 5> GalleryEnabled{};
    // The action awaiting confirmation, and the answer: set when the player
    // approved it, or when no question was asked.
    ::ConfirmAction ConfirmAction = ::ConfirmAction::None;
    uint8_t ConfirmedFlag = 0;
    // Auto or skip mode was started by the player, so leaving a hidden
    // window, a menu or a choice returns to it.
    uint8_t AutoModeFlag = 0;
    uint8_t SkipModeFlag = 0;
    // The open choice: a choice menu, or a choice among the script's objects.
    CObjectHandle SelectMenuManagerHandle;
    CObjectHandle SelectButtonManagerHandle;
    // The one balloon on screen: a button's help chip or an event's balloon.
    CObjectHandle HelpChipHandle;
    // The information line at the bottom and the music title banner.
    CObjectHandle InfoMessageHandle;
    CObjectHandle BGMNameHandle;
    // Where the loading animation shows its frames: made with the first one
    // on the main window and kept for the next (each thread holds it while
    // it runs), let go at shutdown before the window.
    std::shared_ptr<platform::Presenter> loadingPresenter;

    // The confirmation window while it asks (sysui/dialogs/check_window.h),
    // and the box of the script's message or of a key assignment's prompt,
    // which the key capture waits on (sysui/dialogs/message_box.h).
    CObjectHandle CheckWindowHandle;
    CObjectHandle PromptBoxHandle;
    // The configuration menu while it is open (sysui/menus/config_menu.h).
    CObjectHandle ConfigMenuHandle;

    // The bars (sysui/bars/): the five of the play, built by LoadSystem and
    // kept until the next one; the system and tab bars of an open save, load
    // or config menu; the title of a menu or the gallery; the gallery's
    // sound bar.
    CObjectHandle ControlBarHandle;
    CObjectHandle AutoModeBarHandle;
    CObjectHandle SkipModeBarHandle;
    CObjectHandle SaveBarHandle;
    CObjectHandle QuickConfigBarHandle;
    CObjectHandle SystemBarHandle;
    CObjectHandle TabBarHandle;
    CObjectHandle TitleBarHandle;
    CObjectHandle SoundBarHandle;
    // The list scroll bar of an open menu (sysui/widgets/scroll_bar.h).
    CObjectHandle ScrollBarHandle;
    // The save list's owner and its visible slots, built by LoadSystem.
    CObjectHandle SaveMenuManagerHandle;
    std::array<CObjectHandle, kSaveSlotHandles> SaveSlotHandles;

    // The gallery while it is open, and its tab and slideshow bars.
    CObjectHandle ExtraModeHandle;
    CObjectHandle ExtraModeBarHandle;
    CObjectHandle SlideshowBarHandle;
    // The gallery's scene or event picked for a replay (list indices), -1
    // none; the main script's wait starts the replay once the gallery is gone.
    int32_t GalleryChosenScene = -1;
    int32_t GalleryChosenEvent = -1;
    // The gallery's play list: the badges of the marked entries, oldest
    // first (each badge's number is its entry's list index); the entry being
    // played or replayed (-1 none); the number the next mark gets less one.
    // It outlives the gallery, so a queue of replays survives them.
    std::vector<CObjectHandle> PlayList;
    int32_t PlayListCursor = -1;
    int32_t PlayListCount = 0;
    // The menus whose lists the keys and the wheel move through, with the
    // owner of each open one.
    MenuListRows MenuListTable = DefaultMenuListTable();
};

inline SystemUiState g_systemUi;
