#include "core/math_tables.h"

#include <cmath>
#include <cstdlib>
#include <limits>

int32_t g_sinTable[65536];
int32_t g_cosTable[65536];
int32_t g_distanceTable[256 * 256];
int32_t g_angleTable[256 * 256];

void BuildMathTables() {
    // The operations and their order are those of the tables the engine's
    // content was tuned against; reordering them moves entries by one.
    for (int i = 0; i < 65536; ++i) {
        const double angle = i * (1.0 / 65536.0) * 360.0 * 0.017453292519943295;
        g_sinTable[i] = static_cast<int32_t>(std::sin(angle) * 1024.0);
        g_cosTable[i] = static_cast<int32_t>(std::cos(angle) * 1024.0);
    }
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const double length = std::sqrt(static_cast<double>(x * x + y * y));
            g_distanceTable[y * 256 + x] = static_cast<int32_t>(length * 1024.0);
            g_angleTable[y * 256 + x] =
                static_cast<int32_t>(std::atan2(static_cast<double>(y), static_cast<double>(x)) /
                                     3.141592653589793 * 180.0 * 1024.0);
        }
    }
}

namespace {

int64_t Distance(int64_t y, int64_t x) {
    return g_distanceTable[y * 256 + x];
}

int32_t Saturate(int64_t v) {
    return v > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                   : static_cast<int32_t>(v);
}

}  // namespace

// Components are taken as 64-bit magnitudes so that no input is undefined;
// within the engine's ranges every quotient equals the 32-bit one.
int32_t FastDistance(int32_t dx, int32_t dy) {
    const int64_t ax = std::llabs(dx);
    const int64_t ay = std::llabs(dy);
    if (ax < 256 && ay < 256) return static_cast<int32_t>(Distance(ay, ax));
    if (ax < 256) {
        const int64_t s = ax * 255 / ay;
        return Saturate(Distance(255, s) / 255 * ay);
    }
    const int64_t s = ay * 255 / ax;
    if (s < 256) return Saturate(Distance(s, 255) / 255 * ax);
    const int64_t t = 65025 / s;
    // More than 255 times longer than wide: the width no longer shows at
    // this precision, the length is the longer component.
    if (t == 0) return Saturate(ay * 1024);
    return Saturate(Distance(255, t) / t * ax);
}

int32_t FastAtan2(int32_t dx, int32_t dy) {
    int64_t ax = std::llabs(dx);
    int64_t ay = std::llabs(dy);
    if (ax >= 256) {
        ay = ay * 255 / ax;
        ax = 255;
    }
    if (ay >= 256) {
        ax = ax * 255 / ay;
        ay = 255;
    }
    const int32_t base = g_angleTable[ay * 256 + ax];
    if (dx >= 0) return dy >= 0 ? base : 368640 - base;
    return dy >= 0 ? 184320 - base : 184320 + base;
}
