// The sprite-set reader on any bytes: loading, every accessor and a draw of
// every pattern stay inside the data and finish in time proportional to it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/file.h"
#include "graphics/memory_surface.h"
#include "scene/anime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    CFile file;
    file.OpenView(bytes);
    CAnime anime;
    if (!anime.Read(file)) return 0;

    // Without a surface cache no image loads, so the draws walk the parts and
    // their placement arithmetic only.
    CMemorySurface target;
    target.Create(16, 16, 0);
    for (int32_t p = -1; p <= anime.GetPatternCount(); ++p) {
        anime.GetPatternRect(p, 3, 4);
        anime.PatternContains(p, 0, 0, 3, 4);
        anime.HitRectContains(p, 0, 0, 3, 4);
        anime.HitTestPixels(p, 0, 0, 3, 4);
        anime.DrawPattern(p, target, 8, 8, 0x10000000, 128);
        anime.DrawPatternZoom(p, target, 8, 8, 300, 200, 0, 256);
        anime.DrawPatternClipped(p, target, 8, 8, Rect{-4, -4, 4, 4}, 0x20000000, 256);
    }
    for (int32_t row = -1; row <= anime.GetAnimationCount(); ++row) {
        anime.GetAnimationHeight(row);
        anime.GetFrameAt(row, anime.GetAnimationLength(row) - 1);
        int32_t time = INT32_MAX - 2;
        anime.AdvanceAnimation(5, time, row, true);
        time = -7;
        anime.AdvanceAnimation(INT32_MIN, time, row, false);
        anime.IsLastFrame(time, row);
    }
    anime.PreloadPattern(-1);
    return 0;
}
