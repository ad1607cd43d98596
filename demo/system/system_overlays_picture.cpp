// Draws the pictures of what stands over the sample game's scene: the
// mouse cursor's four styles and the loading animation, cut by the last
// block of System.sprite.txt from SystemOverlays.png, and the pattern laid
// over the frozen scene behind the system menus, Interlace.png.
//
// SystemOverlays.png, 576 x 112:
//   (0, 0)-(24, 24)     style 0: a white arrow
//   (32, 0)-(56, 24)    style 1: a gold arrow    (64, 0)-(88, 24) with a spark
//   (96, 0)-(120, 24)   style 2: a ring with a dot, the centre is the point
//   (128, 0)-(152, 24)  style 3: a cross-hair, the centre is the point
//   (72k, 40)-(72k + 72, 112), k = 0 to 7: the loading spinner, eight dots on
//                       black with the bright one at place k (clockwise from
//                       the top) and a fading tail behind it
// Interlace.png, 800 x 600: every other row a dark line, the rows between
// clear.
//
// Usage: vemra-demo-system-overlays OUTPUT_FOLDER

#include <cmath>
#include <cstdio>
#include <string>

#include "graphics/surface_kind.h"
#include "sheet_kit.h"

namespace {

using namespace sheet_kit;

constexpr double kPi = 3.14159265358979323846;

bool InDisc(int32_t x, int32_t y, int32_t cx, int32_t cy, int32_t r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

void DrawCursors(CMemorySurface& s) {
    Shape(s, 0, 0, 24, 24, 0xFFFFFFFF, InArrow);
    Shape(s, 32, 0, 24, 24, 0xFFF0C040, InArrow);
    Shape(s, 64, 0, 24, 24, 0xFFF0C040, InArrow);
    // The spark: a small white star beside the gold arrow's tip.
    for (int32_t d = -3; d <= 3; ++d) {
        s.SetPixel(64 + 15 + d, 5, 0xFFFFFFF0);
        s.SetPixel(64 + 15, 5 + d, 0xFFFFFFF0);
    }
    Shape(s, 96, 0, 24, 24, 0xFFFFFFFF, [](int32_t x, int32_t y) {
        const bool ring = InDisc(x, y, 12, 12, 10) && !InDisc(x, y, 12, 12, 6);
        return ring || InDisc(x, y, 12, 12, 2);
    });
    Shape(s, 128, 0, 24, 24, 0xFFFFFFFF, [](int32_t x, int32_t y) {
        const bool across = y >= 11 && y <= 13 && (x < 9 || x > 15);
        const bool down = x >= 11 && x <= 13 && (y < 9 || y > 15);
        return across || down;
    });
}

// Eight dots round a circle; the dot at `head` is brightest and the three
// before it fade out behind it.
void DrawSpinner(CMemorySurface& s, int32_t left, int32_t top, int32_t head) {
    constexpr int32_t kSide = 72, kCentre = 36, kRadius = 18, kDot = 5;
    for (int32_t y = 0; y < kSide; ++y) {
        for (int32_t x = 0; x < kSide; ++x) s.SetPixel(left + x, top + y, 0xFF000000);
    }
    for (int32_t k = 0; k < 8; ++k) {
        const int32_t behind = (head - k + 8) % 8;
        const int32_t level = behind == 0 ? 255 : behind < 4 ? 200 - behind * 40 : 56;
        const double angle = k * kPi / 4;
        const int32_t cx = kCentre + static_cast<int32_t>(std::lround(kRadius * std::sin(angle)));
        const int32_t cy = kCentre - static_cast<int32_t>(std::lround(kRadius * std::cos(angle)));
        const Pixel32 colour = 0xFF000000u | static_cast<Pixel32>(level) << 16 |
                               static_cast<Pixel32>(level * 15 / 16) << 8 | static_cast<Pixel32>(level * 3 / 4);
        for (int32_t y = -kDot; y <= kDot; ++y) {
            for (int32_t x = -kDot; x <= kDot; ++x) {
                if (InDisc(x, y, 0, 0, kDot)) s.SetPixel(left + cx + x, top + cy + y, colour);
            }
        }
    }
}

bool Save(CMemorySurface& s, const std::string& folder, const char* name) {
    if (SavePng(s, folder + "/" + name)) return true;
    std::fprintf(stderr, "vemra-demo-system-overlays: cannot write %s/%s\n", folder.c_str(), name);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("Usage: vemra-demo-system-overlays OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];

    CMemorySurface overlays;
    if (!overlays.Create(576, 112, SurfaceKind::Texture)) return 1;
    overlays.Clear(Pixel32{0x00000000u});
    DrawCursors(overlays);
    for (int32_t k = 0; k < 8; ++k) DrawSpinner(overlays, 72 * k, 40, k);

    CMemorySurface interlace;
    if (!interlace.Create(800, 600, SurfaceKind::Texture)) return 1;
    interlace.Clear(Pixel32{0x00000000u});
    for (int32_t y = 1; y < 600; y += 2) {
        for (int32_t x = 0; x < 800; ++x) interlace.SetPixel(x, y, 0xFF000000);
    }
    return Save(overlays, folder, "SystemOverlays.png") && Save(interlace, folder, "Interlace.png") ? 0 : 1;
}
