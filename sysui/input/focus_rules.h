#pragma once
#include <cstdint>

#include "sysui/system_mode.h"

// The entries of UserSettings.FocusMemory: the button each group of bars
// and lists focused last, where the keys take the focus back to.
struct FocusMemory {
    static constexpr int32_t ControlBar = 0;
    static constexpr int32_t SaveList = 1;   // the save bar and the save list's slots
    static constexpr int32_t SystemBar = 2;  // the system bar and the tab bar
    static constexpr int32_t QuickConfig = 3;
    static constexpr int32_t AutoBar = 4;
    static constexpr int32_t SkipBar = 5;
    static constexpr int32_t ConfigList = 6;
    static constexpr int32_t Slideshow = 7;
    static constexpr int32_t Gallery = 8;  // the sound bar and the gallery's tabs
    static constexpr int32_t None = -1;
};

// The remembered button of a group (one of the entries above), in the
// player's settings.
int32_t& RememberedFocus(int32_t slot);

// The groups of buttons that the keys move through alike, by kind.
enum class FocusGroup : int32_t {
    Other,
    ScrollBar,
    ControlBar,
    SaveList,   // the save bar's buttons and the save slots
    SystemBar,  // the system bar and the tab bar
    AutoBar,
    SkipBar,
    QuickConfig,
    Backlog,  // a backlog record and its voice button
    Config,   // the configuration menu's items
    GalleryTab,
    SoundBar,
    Slideshow,
    Confirm,
};
FocusGroup FocusGroupOf(int32_t kind);

// What a button shows and remembers when it takes the focus.
struct FocusLook {
    enum class Balloon : int32_t { None, HelpChip, SaveInfo };
    Balloon balloon = Balloon::None;
    int32_t placement = 0;  // a HelpChipPlacement
    bool clamp = true;
    // The FocusMemory entry it is remembered in, or FocusMemory::None.
    int32_t memory = FocusMemory::None;
    // A tab of the tab bar is also the last focused tab.
    bool tab = false;
    // The cursor sound; the scroll track takes the focus silently.
    bool sound = true;
};

// What the rule by kind looks at of the button and the moment.
struct FocusLookInputs {
    int32_t id = 0;
    int32_t kind = 0;
    int32_t y = 0;  // the button's y on the screen
    SystemMode mode = SystemMode::Play;
    int32_t screenHeight = 0;
    int32_t saveSlotCount = 0;  // GameDefinition.SaveSlotCount
    // A text-colour button's group has its character's name revealed (true
    // for every other id).
    bool nameRevealed = true;
};
FocusLook FocusLookFor(const FocusLookInputs& in);
