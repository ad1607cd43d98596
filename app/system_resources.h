#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "audio/system_sounds.h"
#include "scene/anime.h"

// The sprite set of the player's system, loaded at start-up; its sounds
// are in audio/system_sounds.h.

inline std::shared_ptr<CAnime> g_systemSprite;

// The height of every animation of the system sprite sheet by number; empty
// while the sheet is not loaded.
std::vector<int32_t> SystemSpriteAnimationHeights();

// The game definition reloaded while the game runs (another record, or the
// same one again): the loaded system sprite sheet stacks the config pages.
// Taken whole or not at all (false: nothing changed); after it the registry
// of live buttons starts afresh, sized to the new button table.
bool ReloadGameDefinition(std::string_view recordName);
