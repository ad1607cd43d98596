#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/setting_id.h"

// The player's settings block, stored whole in "Save\Config.dat". Bytes 0 to
// 1107 belong to this game (saves, windows, play time); bytes 1108 on are the
// portable preferences that an import copies from another game.
struct UserSettings {
    static constexpr size_t kBytes = 2884;
    static constexpr size_t kPortableStart = 1108;
    static constexpr int32_t kSaveNumbers = 119;

    std::array<int32_t, kSaveNumbers> SaveProtectFlags{};  // 1 = protected
    int32_t UseDirect3D = 0;
    std::array<int32_t, 5> BarPinFlags{};  // control, save, auto, skip, slideshow bar
    int32_t VSyncWait = 0;
    int32_t WindowSizeIndex = 0;  // 0 = screen size, 1 to 8 = GameDefinition.WindowSizes
    std::array<int32_t, 2> WindowPosition{};  // x = -1: not set
    int32_t SaveListTop = 0;
    int32_t ConfigListScroll = 0;
    std::array<int32_t, 4> GalleryListTop{};  // CG, music, scene, event
    int32_t NewestSaveNumber = 0;  // -1 = none
    std::array<int32_t, 4> PlayTime{};  // hours, minutes, seconds, frames
    std::array<int32_t, 9> FocusMemory{};
    std::array<uint8_t, 512> Reserved596{};
    int32_t UseJoypad = 0;
    int32_t RefreshRate = 0;
    int32_t MoviePlayerMCI = 0;
    int32_t BacklogMaxLines = 0;
    int32_t RewindDepth = 0;
    int32_t SurfaceCacheMB = 0;
    std::array<uint8_t, 512> Reserved1132{};
    std::array<uint8_t, 12> PadButtonMap{};  // joypad button read for logical button k
    std::array<uint8_t, 32> KeyButtonMap{};  // scan code of each logical input
    int32_t LastWindowedMode = 0;
    std::array<int32_t, SettingId::Count> Settings{};  // g_settings

    using Bytes = std::array<uint8_t, kBytes>;
    // The stored image, little-endian, field by field.
    void Encode(Bytes& out) const;
    void Decode(const Bytes& in);

    // The font face of the message text, as stored in settings 127 to 134.
    std::array<char, SettingId::kFontNameBytes> GetFontName() const;
    // At most 31 bytes and a NUL; a double-byte character that does not fit
    // whole is left out.
    void SetFontName(const char* text, size_t length);
};

extern UserSettings g_userSettings;
// The setting values, indexed by SettingId.
extern std::array<int32_t, SettingId::Count>& g_settings;
