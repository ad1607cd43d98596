// Draws the sample game's pictures of the marks around the message window and
// of its mascot, laid out as System.sprite.txt and Mascot.sprite.txt cut them.
//
// SystemMessageMarks.png, the fifth image of the system sprite sheet:
//   (0, 0)-(96, 24)     the click-wait icon, four frames of 24 x 24: a white
//                       arrow bobbing down and up
//   (0, 24)-(96, 48)    the same for a line read before, light blue
//   (96, 0)-(136, 16)   the read mark: a green tag with a tick
//   (96, 24)-(112, 40)  the page-wait mark: a yellow diamond
//   (0, 48)-(148, 62)   the auto gauge's frame, a double arrow at its left
//   (0, 62)-(148, 76)   the voice gauge's frame, a note at its left
//   (0, 76)-(126, 82)   the auto gauge's bar, orange
//   (0, 82)-(126, 88)   the voice gauge's bar, light blue
//
// Mascot.png, the mascot's own sprite set: four poses of 80 x 84, a round
// green creature with two ears: eyes open, half shut, shut, and laughing.
//
// Usage: vemra-demo-message-marks OUTPUT_FOLDER

#include <cmath>
#include <cstdio>
#include <string>

#include "graphics/surface_kind.h"
#include "sheet_kit.h"

namespace {

using sheet_kit::kOutline;

Pixel32 WithAlpha(Pixel32 colour, double coverage) {
    const auto a = static_cast<uint32_t>(((colour >> 24) & 0xFF) * coverage + 0.5);
    return (a << 24) | (colour & 0xFFFFFF);
}

// Paints a shape given by `inside` (a test of a point in the picture's
// pixels) over the rectangle, four by four samples a pixel, so that its edge
// is smooth. Later shapes cover earlier ones.
template <class Inside>
void Paint(CMemorySurface& s, int32_t left, int32_t top, int32_t right, int32_t bottom, Pixel32 colour,
           Inside inside) {
    for (int32_t y = top; y < bottom; ++y) {
        for (int32_t x = left; x < right; ++x) {
            int32_t hits = 0;
            for (int32_t sy = 0; sy < 4; ++sy) {
                for (int32_t sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4) ? 1 : 0;
            }
            if (hits == 0) continue;
            const Pixel32 over = WithAlpha(colour, hits / 16.0);
            const Pixel32 under = s.GetPixel(x, y);
            const double oa = (over >> 24) / 255.0, ua = (under >> 24) / 255.0;
            const double a = oa + ua * (1 - oa);
            if (a <= 0) continue;
            auto channel = [&](int shift) {
                const double o = (over >> shift) & 0xFF, u = (under >> shift) & 0xFF;
                return static_cast<uint32_t>((o * oa + u * ua * (1 - oa)) / a + 0.5);
            };
            s.SetPixel(x, y,
                       (static_cast<uint32_t>(a * 255 + 0.5) << 24) | (channel(16) << 16) | (channel(8) << 8) |
                           channel(0));
        }
    }
}

bool InTriangle(double px, double py, double ax, double ay, double bx, double by, double cx, double cy) {
    const auto side = [](double x0, double y0, double x1, double y1, double x, double y) {
        return (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0);
    };
    const double d1 = side(ax, ay, bx, by, px, py), d2 = side(bx, by, cx, cy, px, py), d3 = side(cx, cy, ax, ay, px, py);
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

bool InRoundRect(double x, double y, double l, double t, double r, double b, double radius) {
    if (x < l || x >= r || y < t || y >= b) return false;
    const double cx = x < l + radius ? l + radius : x > r - radius ? r - radius : x;
    const double cy = y < t + radius ? t + radius : y > b - radius ? b - radius : y;
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

bool InDisc(double x, double y, double cx, double cy, double r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// The click-wait arrow in a 24 x 24 cell, `drop` pixels down.
void Arrow(CMemorySurface& s, int32_t left, int32_t top, double drop, Pixel32 fill) {
    const double l = left + 4, r = left + 20, t = top + 4 + drop, b = top + 15 + drop, m = left + 12;
    Paint(s, left, top, left + 24, top + 24, kOutline,
          [&](double x, double y) { return InTriangle(x, y, l - 1.5, t - 1, r + 1.5, t - 1, m, b + 2); });
    Paint(s, left, top, left + 24, top + 24, fill,
          [&](double x, double y) { return InTriangle(x, y, l, t, r, t, m, b); });
    // A short bar under the arrow's point.
    Paint(s, left, top, left + 24, top + 24, fill,
          [&](double x, double y) { return InRoundRect(x, y, m - 5, b + 3, m + 5, b + 5, 1); });
}

void ReadMark(CMemorySurface& s, int32_t left, int32_t top) {
    Paint(s, left, top, left + 40, top + 16, 0xFFE8F8E8,
          [&](double x, double y) { return InRoundRect(x, y, left, top, left + 40, top + 16, 6); });
    Paint(s, left, top, left + 40, top + 16, 0xFF308850,
          [&](double x, double y) { return InRoundRect(x, y, left + 1.5, top + 1.5, left + 38.5, top + 14.5, 5); });
    // The tick: two strokes.
    const auto stroke = [](double x, double y, double x0, double y0, double x1, double y1, double w) {
        const double dx = x1 - x0, dy = y1 - y0;
        double t = ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy);
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        const double ex = x0 + t * dx - x, ey = y0 + t * dy - y;
        return ex * ex + ey * ey <= w * w;
    };
    Paint(s, left, top, left + 40, top + 16, 0xFFFFFFFF, [&](double x, double y) {
        return stroke(x, y, left + 13, top + 8, left + 18, top + 12, 1.4) ||
               stroke(x, y, left + 18, top + 12, left + 27, top + 4, 1.4);
    });
}

void Diamond(CMemorySurface& s, int32_t left, int32_t top) {
    const double cx = left + 6, cy = top + 10;
    Paint(s, left, top, left + 16, top + 16, kOutline,
          [&](double x, double y) { return std::abs(x - cx) + std::abs(y - cy) <= 6.5; });
    Paint(s, left, top, left + 16, top + 16, 0xFFFFE070,
          [&](double x, double y) { return std::abs(x - cx) + std::abs(y - cy) <= 5; });
}

// A gauge's frame: a dark bar seen through, a light rim, and its sign.
void GaugeFrame(CMemorySurface& s, int32_t top, bool voice) {
    Paint(s, 0, top, 148, top + 14, 0xFFC0D0F0,
          [&](double x, double y) { return InRoundRect(x, y, 0, top, 148, top + 14, 6); });
    Paint(s, 0, top, 148, top + 14, 0xD0182030,
          [&](double x, double y) { return InRoundRect(x, y, 1, top + 1, 147, top + 13, 5); });
    if (!voice) {
        for (double at : {4.0, 9.0}) {
            Paint(s, 0, top, 16, top + 14, 0xFFFFC060,
                  [&](double x, double y) { return InTriangle(x, y, at, top + 3, at, top + 11, at + 5, top + 7); });
        }
        return;
    }
    Paint(s, 0, top, 16, top + 14, 0xFF90D8FF, [&](double x, double y) {
        return InDisc(x, y, 7, top + 9.5, 2.6) || InRoundRect(x, y, 8.6, top + 2, 10, top + 10, 0) ||
               InTriangle(x, y, 9, top + 2, 13, top + 4, 9, top + 5);
    });
}

void GaugeBar(CMemorySurface& s, int32_t top, Pixel32 light, Pixel32 dark) {
    for (int32_t y = 0; y < 6; ++y) {
        for (int32_t x = 0; x < 126; ++x) s.SetPixel(x, top + y, y < 3 ? light : dark);
    }
}

// One pose of the mascot in an 80 x 84 cell; its feet touch the bottom.
enum class Eyes { Open, Half, Shut, Laughing };
void Mascot(CMemorySurface& s, int32_t left, Eyes eyes) {
    constexpr Pixel32 kBody = 0xFF8ED8B0, kBelly = 0xFFD8F4E4, kDark = 0xFF203828, kCheek = 0xFFF4A0A0;
    const double cx = left + 40, cy = 50, r = 30;
    const auto cell = [&](Pixel32 colour, auto inside) { Paint(s, left, 0, left + 80, 84, colour, inside); };
    // Ears, then the body over them, each with an outline.
    const auto ears = [&](double grow) {
        return [=](double x, double y) {
            return InTriangle(x, y, cx - 26 - grow, cy - 12, cx - 20 - grow, cy - 40 - grow, cx - 6 + grow, cy - 26) ||
                   InTriangle(x, y, cx + 26 + grow, cy - 12, cx + 20 + grow, cy - 40 - grow, cx + 6 - grow, cy - 26);
        };
    };
    cell(kDark, ears(2));
    cell(kBody, ears(0));
    cell(kDark, [&](double x, double y) { return InDisc(x, y, cx, cy, r + 2); });
    cell(kBody, [&](double x, double y) { return InDisc(x, y, cx, cy, r); });
    cell(kBelly, [&](double x, double y) { return InDisc(x, y, cx, cy + 12, 17); });
    // Feet.
    for (double side : {-1.0, 1.0}) {
        cell(kDark, [&](double x, double y) { return InRoundRect(x, y, cx + side * 14 - 9, 76, cx + side * 14 + 9, 84, 4); });
        cell(kBody, [&](double x, double y) { return InRoundRect(x, y, cx + side * 14 - 7.5, 77.5, cx + side * 14 + 7.5, 82.5, 3); });
    }
    cell(kCheek, [&](double x, double y) { return InDisc(x, y, cx - 19, cy + 2, 4) || InDisc(x, y, cx + 19, cy + 2, 4); });
    for (double side : {-1.0, 1.0}) {
        const double ex = cx + side * 11, ey = cy - 6;
        switch (eyes) {
            case Eyes::Open:
                cell(kDark, [&](double x, double y) { return InDisc(x, y, ex, ey, 4); });
                cell(0xFFFFFFFF, [&](double x, double y) { return InDisc(x, y, ex - 1.2, ey - 1.5, 1.3); });
                break;
            case Eyes::Half:
                cell(kDark, [&](double x, double y) { return InDisc(x, y, ex, ey, 4) && y >= ey - 0.5; });
                break;
            case Eyes::Shut:
                cell(kDark, [&](double x, double y) { return InRoundRect(x, y, ex - 4.5, ey - 0.8, ex + 4.5, ey + 1.2, 1); });
                break;
            case Eyes::Laughing:
                cell(kDark, [&](double x, double y) {
                    const double d = std::hypot(x - ex, y - (ey + 2));
                    return d >= 3.2 && d <= 5 && y <= ey + 1;
                });
                break;
        }
    }
    if (eyes == Eyes::Laughing) {
        cell(kDark, [&](double x, double y) { return InDisc(x, y, cx, cy + 4, 6) && y >= cy + 4; });
        cell(kCheek, [&](double x, double y) { return InDisc(x, y, cx, cy + 8, 3) && y >= cy + 6; });
    } else {
        cell(kDark, [&](double x, double y) {
            const double d = std::hypot(x - cx, y - (cy + 1));
            return d >= 3 && d <= 4.4 && y >= cy + 2;
        });
    }
}

bool Save(CMemorySurface& s, const std::string& path) {
    if (sheet_kit::SavePng(s, path)) return true;
    std::fprintf(stderr, "vemra-demo-message-marks: cannot write %s\n", sheet_kit::EnginePath(path).c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("Usage: vemra-demo-message-marks OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    const std::string out = argv[1];
    CMemorySurface overlay, mascot;
    if (!overlay.Create(160, 88, SurfaceKind::Texture) || !mascot.Create(320, 84, SurfaceKind::Texture)) return 1;
    overlay.Clear(Pixel32{0x00000000u});
    mascot.Clear(Pixel32{0x00000000u});

    const double bob[4] = {0, 1, 2, 1};
    for (int32_t f = 0; f < 4; ++f) {
        Arrow(overlay, f * 24, 0, bob[f], 0xFFFFFFFF);
        Arrow(overlay, f * 24, 24, bob[f], 0xFF90C8FF);
    }
    ReadMark(overlay, 96, 0);
    Diamond(overlay, 96, 24);
    GaugeFrame(overlay, 48, false);
    GaugeFrame(overlay, 62, true);
    GaugeBar(overlay, 76, 0xFFFFC870, 0xFFF09030);
    GaugeBar(overlay, 82, 0xFFB0E4FF, 0xFF50A8E8);

    const Eyes poses[4] = {Eyes::Open, Eyes::Half, Eyes::Shut, Eyes::Laughing};
    for (int32_t p = 0; p < 4; ++p) Mascot(mascot, p * 80, poses[p]);

    if (!Save(overlay, out + "/SystemMessageMarks.png") || !Save(mascot, out + "/Mascot.png")) return 1;
    return 0;
}
