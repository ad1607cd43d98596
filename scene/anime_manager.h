#pragma once
#include <memory>
#include <string_view>

#include "core/base.h"
#include "scene/anime.h"

// The sprite-set cache, created with the other resource managers at
// start-up and deleted at shutdown.
//
// Stand-in until the sprite-set cache replaces it: it loads nothing.
class CAnimeManager : public CBase {};

inline CAnimeManager* g_pAnimeManager = nullptr;

// The sprite set of that name; a set that does not load still gives a
// shared pointer, holding null.
inline std::shared_ptr<CAnime> GetAnime(std::string_view name) {
    (void)name;
    return std::shared_ptr<CAnime>();
}
