// Draws the sample game's picture of the choices and balloons, a second
// image of the system sprite sheet, laid out as the choice block of
// System.sprite.txt cuts it:
//
//   (0, 0)-(48, 40)     a choice's frame: left cap, middle, right cap of 16 each
//   (48, 0)-(96, 40)    the same frame focused: a light rim, drawn glowing
//   (0, 48)-(24, 72)    a balloon's frame, cut into nine pieces of 8 x 8
//   (96, 0)-(312, 72)   three round stones, red, green and blue, 72 x 72
//
// Usage: vemra-demo-choice-picture OUTPUT.png

#include <cstdio>

#include "graphics/surface_kind.h"
#include "sheet_kit.h"

namespace {

using namespace sheet_kit;

// A rounded rectangle at (left, top): its fill, and a rim of the given
// thickness inside its edge.
void Frame(CMemorySurface& s, int32_t left, int32_t top, int32_t w, int32_t h, int32_t r, int32_t rim, Pixel32 fill,
           Pixel32 edge) {
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            if (!InRoundRect(x, y, w, h, r)) continue;
            const bool inner = InRoundRect(x - rim, y - rim, w - 2 * rim, h - 2 * rim, r - rim);
            s.SetPixel(left + x, top + y, inner ? fill : edge);
        }
    }
}

// A stone: a disc with a dark outline and a light spot at its upper left.
void Stone(CMemorySurface& s, int32_t left, int32_t top, Pixel32 colour, Pixel32 light) {
    constexpr int32_t kSize = 72, kRadius = 34;
    for (int32_t y = 0; y < kSize; ++y) {
        for (int32_t x = 0; x < kSize; ++x) {
            const int32_t dx = x - kSize / 2, dy = y - kSize / 2;
            const int32_t d = dx * dx + dy * dy;
            if (d > kRadius * kRadius) continue;
            const int32_t sx = x - kSize / 3, sy = y - kSize / 3;
            Pixel32 p = colour;
            if (d > (kRadius - 3) * (kRadius - 3)) {
                p = kOutline;
            } else if (sx * sx + sy * sy <= 90) {
                p = light;
            }
            s.SetPixel(left + x, top + y, p);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("Usage: vemra-demo-choice-picture OUTPUT.png\n", stderr);
        return 2;
    }
    CMemorySurface sheet;
    if (!sheet.Create(312, 80, SurfaceKind::Texture)) return 1;
    sheet.Clear(Pixel32{0x00000000u});
    // The choice: dark and seen through, with a blue rim; focused, a white
    // rim over a faint wash, which the glow tints.
    Frame(sheet, 0, 0, 48, 40, 10, 2, 0xD0182848, 0xFF8090C0);
    Frame(sheet, 48, 0, 48, 40, 10, 2, 0x50FFFFFF, 0xFFFFFFFF);
    // The balloon: dark blue with a light edge.
    Frame(sheet, 0, 48, 24, 24, 6, 1, 0xE8203050, 0xFFC0D0F0);
    Stone(sheet, 96, 0, 0xFFD04040, 0xFFF0A0A0);
    Stone(sheet, 168, 0, 0xFF40B060, 0xFFA0F0B0);
    Stone(sheet, 240, 0, 0xFF4070D0, 0xFFA0C0F8);

    if (!SavePng(sheet, argv[1])) {
        std::fprintf(stderr, "vemra-demo-choice-picture: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
