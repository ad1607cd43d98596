#pragma once
#include <memory>
#include <string_view>

#include "core/base.h"
#include "text/gfont.h"

// The glyph-font cache, created with the other resource managers at
// start-up and deleted at shutdown.
//
// Stand-in until the glyph-font cache replaces it: it holds no fonts.
class CGFontManager : public CBase {
public:
    CGFontManager() = default;
    ~CGFontManager() override = default;
    CGFontManager(const CGFontManager&) = delete;
    CGFontManager& operator=(const CGFontManager&) = delete;
};

inline CGFontManager* g_pGFontManager = nullptr;

// The glyph font of that name from the cache; empty when there is none.
std::shared_ptr<CGFont> GetGFont(std::string_view name);
