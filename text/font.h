#pragma once
#include <cstdint>
#include <string_view>

#include "core/base.h"

// A system font for the list views of the dialogs.
//
// Stand-in until the system fonts replace it: it holds no font.
class CFont : public CBase {
public:
    // Replaces the font with the face at that height, bold when asked.
    bool Create(std::string_view face, bool bold, int32_t height);
};
