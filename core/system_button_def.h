#pragma once
#include <cstdint>
#include <string>

// The int32 that a system button edits: a player setting, a bar pin, an
// element of a persistent vector or a menu state. Kept as a reference rather
// than an address so that it never outlives the vector it names; the menus
// look it up when the button acts (ButtonSetting).
struct SettingRef {
    enum class Target : uint8_t {
        None,
        Setting,        // g_settings[index]
        BarPin,         // g_userSettings.BarPinFlags[index]
        SaveListEdit,   // SaveListEditMode
        GalleryEnabled,  // GalleryEnabled[index]
        TextColorRed,   // g_userVectors.TextColorGroups[index].red
        TextColorGreen,
        TextColorBlue,
        VoiceSwitch,    // g_userVectors.VoiceSwitch[index]
        MascotSwitch,   // g_userVectors.MascotSwitch[index]
        SystemFlag,     // g_userVectors.SystemFlags[index]
    };

    Target target = Target::None;
    int32_t index = 0;

    explicit operator bool() const { return target != Target::None; }
    bool operator==(const SettingRef&) const = default;
};

// One system button: what it is and what it edits (filled in by
// BuildSystemButtons) and where it sits and what it shows (from the game's
// table 6).
struct SystemButtonDef {
    int32_t kind = 0;      // ButtonKind bit
    int32_t waitMask = 0;  // WaitState bits in which it takes input
    int32_t modeMask = 0;  // SystemMode bits in which it takes input
    int32_t storedSetting = 0;  // the table's setting slot; 0 in files, not used
    SettingRef setting;
    int32_t value = 0;  // radio: value set; slider: maximum
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;  // track length of a slider
    int32_t cellNormal = 0;  // sprite rows of the system sheet, < 0 = none
    int32_t cellOff = 0;
    int32_t cellFocused = 0;
    std::string helpText;
};

// A row of the game's own config buttons (table 7), stored in the same
// image as SystemButtonDef with other meanings.
struct FlagButtonDef {
    int32_t kind = 0;       // added to ButtonKind::ConfigRadio
    int32_t pageGroup = 0;  // 1, 2 or 3: the config page that moves it
    int32_t flagIndex = 0;  // SystemFlags element it edits
    int32_t value = 0;      // value the button sets
    int32_t defaultValue = 0;  // of the flag, set by SetDefaultSettings
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t cellNormal = 0;
    int32_t cellOff = 0;
    int32_t cellFocused = 0;
    std::string helpText;
};
