#pragma once
#include <cstdint>

namespace platform {

// One mode a monitor can run in. A refresh rate of 0 means "whatever the
// monitor prefers".
struct DisplayMode {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerPixel = 0;
    int32_t refreshRate = 0;
    bool operator==(const DisplayMode&) const = default;
};

}  // namespace platform
