#pragma once
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "graphics/memory_surface.h"
#include "graphics/pixel32.h"
#include "graphics/surface_kind.h"

// The frame benchmarks' pictures: opaque noise, or a character: opaque
// inside, clear outside, with a soft edge of a few pixels between.
inline std::vector<Pixel32> BenchPicture(int32_t w, int32_t h, bool character, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<Pixel32> out(static_cast<size_t>(w) * h);
    for (int32_t y = 0; y < h; ++y) {
        const int32_t half = w / 4 + static_cast<int32_t>(random() % 16);
        for (int32_t x = 0; x < w; ++x) {
            const Pixel32 colour = random() & 0x00FFFFFF;
            uint32_t alpha = 255;
            if (character) {
                const int32_t distance = std::abs(x - w / 2) - half;
                alpha = distance <= 0 ? 255 : distance >= 8 ? 0 : 255 - static_cast<uint32_t>(distance) * 32;
            }
            out[static_cast<size_t>(y) * w + x] = colour | alpha << 24;
        }
    }
    return out;
}

// BenchPicture as a texture.
inline std::shared_ptr<CMemorySurface> BenchSurface(int32_t w, int32_t h, bool character, uint32_t seed) {
    const std::vector<Pixel32> pixels = BenchPicture(w, h, character, seed);
    auto s = std::make_shared<CMemorySurface>();
    s->Create(w, h, SurfaceKind::Texture);
    const Rect area{0, 0, w, h};
    s->WritePixels(pixels.data(), &area);
    return s;
}

// The blit benchmarks' pictures. Opaque: every alpha 255. Sprite: runs of
// opaque and transparent pixels with soft edges, as character pictures are.
// Soft: every alpha between 1 and 254.
enum class Picture { Opaque, Sprite, Soft };

inline void Paint(CSurface& s, Picture picture, uint32_t seed) {
    std::mt19937 random(seed);
    for (int32_t y = 0; y < s.GetHeight(); ++y) {
        int32_t run = 0;
        uint32_t alpha = 255;
        for (int32_t x = 0; x < s.GetWidth(); ++x) {
            const Pixel32 colour = random() & 0x00FFFFFF;
            if (picture == Picture::Sprite) {
                if (run-- <= 0) {
                    run = static_cast<int32_t>(random() % 64) + 4;
                    alpha = alpha == 255 ? 0 : 255;
                }
                const uint32_t a = run < 2 ? 1 + random() % 254 : alpha;
                s.SetPixel(x, y, colour | a << 24);
            } else if (picture == Picture::Soft) {
                s.SetPixel(x, y, colour | (1 + random() % 254) << 24);
            } else {
                s.SetPixel(x, y, colour | 0xFF000000);
            }
        }
    }
}
