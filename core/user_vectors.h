#pragma once
#include <cstdint>
#include <vector>

// One text-colour group's components, 0 to 16 each.
struct TextColor {
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
};
static_assert(sizeof(TextColor) == 12);

// What the game remembers across plays outside the save slots: flags and
// values sized to the game's definition tables, stored after the settings
// block in "Save\Config.dat".
struct UserVectors {
    static constexpr int32_t kSystemFlags = 1000;

    std::vector<int32_t> SystemFlags;
    std::vector<int32_t> CGSeen;       // one per CGTable entry
    std::vector<int32_t> SceneSeen;    // one per SceneTable entry
    std::vector<int32_t> BGMHeard;     // one per BGMTable entry
    std::vector<int32_t> MascotSwitch;  // one per MascotTable entry
    std::vector<int32_t> VoiceSwitch;  // one per CharacterTable entry, 1 = voiced
    std::vector<int32_t> CharTextColor;  // one per CharacterTable entry, 0xRRGGBB
    std::vector<TextColor> TextColorGroups;  // one per TextColorGroupTable entry
    std::vector<int32_t> EventSeen;    // one per EventTable entry
    std::vector<int32_t> NameRevealed;  // one per CharacterTable entry
};

extern UserVectors g_userVectors;
