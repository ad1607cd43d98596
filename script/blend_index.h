#pragma once
#include <cstdint>

#include "graphics/draw_mode.h"

// The draw mode of a fade or a trailing copy. An index outside the seven
// falls back to the plain copy.
inline int32_t BlendIndex(int32_t index) {
    static constexpr uint32_t kModes[] = {DrawMode::Copy, DrawMode::Darken, DrawMode::Lighten, DrawMode::Blend,
                                          DrawMode::Add,  DrawMode::Sub,    DrawMode::BlendAdd};
    if (index < 0 || index >= 7) return static_cast<int32_t>(DrawMode::Copy);
    return static_cast<int32_t>(kModes[index]);
}
