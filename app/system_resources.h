#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "audio/wave.h"
#include "scene/anime.h"

// The sprite set and the sounds of the player's system, loaded at start-up.

inline std::shared_ptr<CAnime> g_systemSprite;

// The height of every animation of the system sprite sheet by number; empty
// while the sheet is not loaded.
std::vector<int32_t> SystemSpriteAnimationHeights();

// The game definition reloaded while the game runs (another record, or the
// same one again): the loaded system sprite sheet stacks the config pages.
bool ReloadGameDefinition(std::string_view recordName);

// In this order: cursor, select, cancel, fail, menu, save, mascot.
inline constexpr int32_t kSystemSECount = 7;
inline constexpr const char* kSystemSENames[kSystemSECount] = {
    "SystemSE_Cursor", "SystemSE_Select", "SystemSE_Cancel", "SystemSE_Fail",
    "SystemSE_Menu",   "SystemSE_Save",   "SystemSE_Mascot"};
inline std::array<std::shared_ptr<CWave>, kSystemSECount> g_systemSE;

// The system voice played last.
inline std::shared_ptr<CWave> g_systemVoice;
