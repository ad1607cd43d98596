#pragma once
#include <vector>

#include "platform/font_catalog.h"

namespace platform::sdl {

// The families fontconfig knows, named as a Japanese desktop names them.
class FontconfigFontCatalog final : public FontCatalog {
public:
    std::vector<FontFamily> ListFamilies() override;
};

}  // namespace platform::sdl
