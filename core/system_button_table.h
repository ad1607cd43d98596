#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "core/system_button_def.h"

class CPack;

// Kind bits of a system button: its owner and its widget type in one.
struct ButtonKind {
    enum : int32_t {
        ScrollBar = 0x1,
        ControlBar = 0x2,
        SaveBar = 0x4,
        SystemBar = 0x8,
        AutoBarButton = 0x10,
        AutoBarSlider = 0x20,
        SkipBarButton = 0x40,
        SkipBarSlider = 0x80,
        QuickRadio = 0x100,
        QuickToggle = 0x200,
        QuickSlider = 0x400,
        TabBar = 0x800,
        SoundBar = 0x1000,
        SaveSlot = 0x2000,
        BacklogVoice = 0x4000,
        BacklogJump = 0x8000,
        ConfigRadio = 0x10000,
        ConfigToggle = 0x20000,
        ConfigSlider = 0x40000,
        ConfirmButton = 0x80000,
        GalleryTab = 0x100000,
        SlideshowButton = 0x200000,
        SlideshowSlider = 0x400000,

        // The widget types that the commands handle alike, wherever the
        // button sits.
        AnyRadio = QuickRadio | ConfigRadio,
        AnyToggle = QuickToggle | ConfigToggle,
        AnySlider = AutoBarSlider | SkipBarSlider | QuickSlider | ConfigSlider | SlideshowSlider,
    };
};

// The fixed button numbers; the generated groups follow from
// FirstColourButtonId on.
struct SystemButtonId {
    enum : int32_t {
        ScrollTrack = 0,
        ScrollUp = 1,
        ScrollDown = 2,
        PinControlBar = 3,
        HideWindows = 4,
        ReplayVoice = 5,
        BackStep = 6,
        OpenBacklog = 7,
        AutoMode = 8,
        SkipMode = 9,
        JumpNextChoice = 10,
        OpenSaveMenu = 11,
        OpenLoadMenu = 12,
        OpenConfigMenu = 13,
        SaveBarUp = 14,
        SaveSlot = 15,  // 15 to 34
        SaveBarDown = 35,
        PinSaveBar = 36,
        ReturnToTitle = 37,
        ExitGame = 38,
        CloseMenu = 39,
        PinAutoBar = 40,
        StopAuto = 41,
        AutoSpeed = 42,
        PinSkipBar = 43,
        StopSkip = 44,
        SkipSpeed = 45,
        SavePage = 56,  // 56 to 60
        SaveMoveMode = 61,
        SaveDeleteMode = 62,
        SaveCommentMode = 63,
        ConfigPage = 64,  // 64 to 67
        RestoreDefaults = 68,
        GalleryView = 69,
        BgmPrevious = 70,
        BgmPlay = 71,
        BgmNext = 72,
        BgmStop = 73,
        LeaveGallery = 74,
        PinSlideshowBar = 75,
        ViewerBack = 76,
        ViewerPrevious = 77,
        ViewerNext = 78,
        SlideshowSpeed = 79,
        GalleryCG = 80,
        GalleryBGM = 81,
        GalleryScene = 82,
        GalleryEvent = 83,
        GalleryChara = 84,
        ConfirmYes = 85,
        ConfirmNo = 86,
        ConfirmAskAgain = 87,
        ConfigItem = 88,  // 88 to 260
        DefaultMenuColour = 130,
        ToggleSetting118 = 178,
        FontDialog = 188,
        FontPrevious = 189,
        FontNext = 190,
        AssignKeyA = 222,  // 222 to 225
        AssignPadA = 226,  // 226 to 229
        AssignKeyPanic = 230,
        AssignKeyFast = 231,
        AssignKeyScreenshot = 232,
        AssignKeyScreenMode = 233,
        AssignKeySaveMenu = 234,
        AssignKeyLoadMenu = 235,
        AssignKeyConfigMenu = 236,

        FixedCount = 261,
    };
};

// First ids of the generated groups, set by BuildSystemButtons.
extern int32_t FirstColourButtonId;       // four per text-colour group
extern int32_t FirstVoiceSwitchButtonId;  // two per voice switch
extern int32_t FirstSystemVoiceButtonId;  // two per SystemVoiceTable row
extern int32_t FirstMascotButtonId;       // two per MascotTable row
extern int32_t FirstFlagButtonId;         // one per FlagButtonTable row

// Joins the game's layout table (table 6) with the buttons' built-in
// behaviour and appends the game's flag buttons (table 7). False when table 6
// does not hold exactly FirstFlagButtonId rows or ConfigLabelTable not exactly
// 17 + text-colour groups, which fails the definition load. SystemButtonTable.size()
// afterwards is the number of table-defined ids, which the button registry
// takes as its size.
//
// `spriteAnimationHeights` holds the height of every animation of the system
// sprite sheet by number, or nothing while the sheet is not loaded. A loaded
// sheet (a reload of the definition) stacks the config pages: every item of
// a later page moves down by the heights of the frames of the pages above.
bool BuildSystemButtons(CPack* index, std::span<const int32_t> spriteAnimationHeights);
