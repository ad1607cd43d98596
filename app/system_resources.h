#pragma once
#include <array>
#include <memory>

#include "audio/system_sounds.h"
#include "scene/anime.h"

// The sprite set of the player's system, loaded at start-up; its sounds
// are in audio/system_sounds.h.

inline std::shared_ptr<CAnime> g_systemSprite;
