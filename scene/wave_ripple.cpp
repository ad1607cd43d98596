/*
 * Tabulates distance and direction for each screen pixel, row after row, and returns at once while
 * the size is unchanged.
 */
#include "scene/wave_ripple.h"

void PrepareWaveRippleField(WaveRippleField& field, int32_t width, int32_t height) {
    if (field.width == width && field.height == height && !field.distance.empty()) return;
    field.width = width;
    field.height = height;
    const size_t count = static_cast<size_t>(width) * height;
    field.distance.resize(count);
    field.cosSin.resize(count);
    size_t at = 0;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x, ++at) {
            const int32_t dx = x - width / 2, dy = y - height / 2;
            const int32_t dir = ((FastAtan2(dx, dy) * 64) / 360) & 0xFFFF;
            field.distance[at] = FastDistance(dx, dy);
            // The mask keeps a negative cosine's sign bits out of the sine's half; readers restore
            // the sign by casting each half to int16_t.
            field.cosSin[at] = static_cast<int32_t>((static_cast<uint32_t>(g_sinTable[dir]) << 16) |
                                                    (static_cast<uint32_t>(g_cosTable[dir]) & 0xFFFF));
        }
}
