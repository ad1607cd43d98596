#pragma once
#include <cstdint>

// Index of a player setting in g_settings. A range (MascotChoice, FontName,
// HotKey, ...) names its first id; the others follow it.
struct SettingId {
    enum : int32_t {
        SlideshowSpeed = 0,
        MascotChoice = 1,  // 1 to 32, one per mascot slot
        MascotX = 33,      // 33 to 64
        ScreenMode = 65,
        ResumeNewestSave = 66,
        SaveBarEnabled = 67,
        QuickConfigBarEnabled = 68,
        NewSaveIcon = 69,
        HelpChips = 70,
        InfoMessages = 71,
        VoiceGauge = 72,
        AutoGauge = 73,
        BGMNameBanner = 74,
        LoadingIcon = 75,
        RunInBackground = 76,
        SoundInBackground = 77,
        ClipCursor = 78,
        MinimizeOnDeactivate = 79,
        MinimizeToTray = 80,
        BlockScreenSaver = 81,
        SmoothThumbnails = 82,
        CursorType = 83,
        ScrollStep = 84,
        CursorIdleFade = 85,
        MenuBGColor = 86,  // 86 to 88
        MenuBGAlpha = 89,
        MenuBGPatternAlpha = 90,
        TransitionSpeed = 91,
        EffectSpeed = 92,
        WindowFadeSpeed = 93,
        MenuFadeSpeed = 94,
        ConfirmAskAgain = 95,  // 95 to 106, one per confirmation kind
        AutoSaveTrigger = 107,  // 107 to 109
        TextSpeed = 110,
        SkipReadOnly = 111,
        PunctuationPause = 112,
        MessageLines = 113,
        LongPressAdvance = 114,
        ClickAdvancesWhileTyping = 115,
        ReadTextInstant = 116,
        ReadTextFastForward = 117,
        ConfigTextPreview = 118,
        AutoSpeed = 119,
        AutoEndsAfterChoice = 120,
        AutoWaitVoice = 121,
        Toggle122 = 122,
        AutoVoiceHidesWindows = 122,  // the system menus' name for 122
        SkipSpeed = 123,
        SkipEndsAfterChoice = 124,
        NoVoiceWhileSkipping = 125,
        QuickSkipStopsAtUnread = 126,
        FontName = 127,  // 127 to 134: 32 bytes, NUL-terminated
        FontOptions = 135,  // 135 to 138
        WindowOpacity = 139,
        Toggle140 = 140,
        ReadMarkIcon = 140,  // the system menus' name for 140
        ModeIcons = 141,
        AltWindowFrame = 142,
        CharTextColors = 143,
        CommonTextColor = 143,  // the system menus' name for 143
        MasterVolume = 144,
        BGMVolume = 145,
        SEVolume = 146,
        VoiceVolume = 147,
        LoopVoiceVolume = 148,
        SystemSEVolume = 149,
        SystemVoiceVolume = 150,
        BGMDucking = 151,
        SEDucking = 152,
        VoiceWait = 153,
        VoiceContinues = 154,
        SystemVoiceChar = 155,
        HotKey = 156,  // 156 to 162: panic, fast-forward, screenshot, screen mode, save, load, config
        HotKey163 = 163,
        InputAction = 164,  // 164 to 169

        Count = 298,  // 170 to 297 are reserved
    };

    static constexpr int32_t kMascotSlots = 32;
    static constexpr int32_t kFontNameBytes = 32;
    static constexpr int32_t kHotKeys = 7;
    static constexpr int32_t kInputActions = 6;
};
