// Draws the sample game's scene pictures: the background of Visual.pac and
// the two standing characters of Stand.pac, whose outlines fade out over a
// few pixels of alpha so that they sit softly on any background.
//
//   Visual/bg_field.png   800 x 600  sky, far hills and a meadow
//   Stand/stand_a.png     240 x 520  a figure in blue
//   Stand/stand_b.png     240 x 520  a figure in red, with longer hair
//   Face/F_face_a.png     120 x 120  the head of the figure in blue, on a soft ground
//   Face/F_face_b.png     120 x 120  the head of the figure in red
//
// Usage: vemra-demo-scene-pictures OUTPUT_FOLDER

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "graphics/surface_kind.h"
#include "sheet_kit.h"

namespace {

Pixel32 Rgb(int32_t r, int32_t g, int32_t b, int32_t a = 255) {
    const auto c = [](int32_t v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
    return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}

int32_t Lerp(int32_t a, int32_t b, double t) { return static_cast<int32_t>(a + (b - a) * t); }

// The field by day, or at dusk: an orange sky over the same hills, so that a
// cross-fade between the two is easy to follow.
void DrawBackground(CMemorySurface& s, bool dusk) {
    const int32_t w = s.GetWidth(), h = s.GetHeight();
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const double t = static_cast<double>(y) / h;
            Pixel32 c = dusk ? Rgb(Lerp(70, 250, t), Lerp(40, 150, t), Lerp(110, 90, t))
                             : Rgb(Lerp(90, 200, t), Lerp(150, 220, t), Lerp(230, 250, t));
            const double hill = 380 + 40 * std::sin(x * 0.011) + 25 * std::sin(x * 0.027 + 1.3);
            if (y > hill) c = Rgb(Lerp(110, 80, (y - hill) / 200), Lerp(150, 120, (y - hill) / 200), 120);
            const double meadow = 470 + 12 * std::sin(x * 0.02 + 0.4);
            if (y > meadow) c = Rgb(Lerp(90, 60, (y - meadow) / 130), Lerp(170, 130, (y - meadow) / 130), 70);
            s.SetPixel(x, y, c);
        }
    }
}

// The night over the same field: the dusk darkened towards blue, with a
// scatter of stars in the sky.
void DrawNight(CMemorySurface& dusk, CMemorySurface& s) {
    for (int32_t y = 0; y < s.GetHeight(); ++y) {
        for (int32_t x = 0; x < s.GetWidth(); ++x) {
            const Pixel32 p = dusk.GetPixel(x, y);
            const int32_t r = static_cast<int32_t>((p >> 16) & 0xFF), g = static_cast<int32_t>((p >> 8) & 0xFF),
                          b = static_cast<int32_t>(p & 0xFF);
            Pixel32 c = Rgb(r / 4, g / 4 + 8, b / 3 + 40);
            const uint32_t hash = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
            if (y < 300 && hash % 997 == 0) c = Rgb(240, 240, 210);
            s.SetPixel(x, y, c);
        }
    }
}

// How far (x, y) lies inside the figure, in pixels (negative outside): a
// round head over a body that widens toward the bottom, with hair behind
// the head down to hairLength.
double FigureDepth(double x, double y, double hairLength) {
    const double cx = 120;
    const double head = 46 - std::hypot(x - cx, y - 90);
    const double bodyHalf = 40 + (y - 150) * 0.16;
    const double body = std::min({bodyHalf - std::abs(x - cx), y - 125, 515 - y});
    const double hairHalf = 52;
    const double hair = std::min({hairHalf - std::abs(x - cx), y - 70, hairLength - y});
    return std::max({head, body, hair});
}

void DrawFigure(CMemorySurface& s, Pixel32 cloth, Pixel32 hairColour, double hairLength) {
    s.Clear(Pixel32{0});
    for (int32_t y = 0; y < s.GetHeight(); ++y) {
        for (int32_t x = 0; x < s.GetWidth(); ++x) {
            const double d = FigureDepth(x + 0.5, y + 0.5, hairLength);
            if (d <= -3) continue;
            // Alpha rises from 0 three pixels outside to 255 three inside.
            const int32_t a = static_cast<int32_t>((d + 3) / 6 * 255);
            Pixel32 c = cloth;
            if (std::hypot(x - 120.0, y - 90.0) < 46) c = Rgb(250, 220, 200);
            if (y < 80 || (std::abs(x - 120) > 36 && y < hairLength)) c = hairColour;
            s.SetPixel(x, y, (c & 0x00FFFFFF) | (static_cast<uint32_t>(std::clamp(a, 0, 255)) << 24));
        }
    }
}

// The face beside the message: the figure's head and shoulders cut from its
// standing picture, over a round, lightly coloured ground.
void DrawFace(CMemorySurface& figure, CMemorySurface& face, Pixel32 ground) {
    const int32_t w = face.GetWidth(), h = face.GetHeight();
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const double r = std::hypot(x + 0.5 - w / 2.0, y + 0.5 - h / 2.0);
            const int32_t groundAlpha = std::clamp(static_cast<int32_t>((w / 2.0 - r) * 85), 0, 255);
            const Pixel32 f = figure.GetPixel(60 + x, 30 + y);
            const int32_t fa = static_cast<int32_t>(f >> 24);
            const auto mix = [&](int shift) {
                const int32_t a = static_cast<int32_t>((f >> shift) & 0xFF), b = static_cast<int32_t>((ground >> shift) & 0xFF);
                return (a * fa + b * (255 - fa)) / 255;
            };
            const int32_t alpha = std::max(fa, groundAlpha);
            face.SetPixel(x, y, Rgb(mix(16), mix(8), mix(0), alpha));
        }
    }
}

// The curtain transition's 20 x 20 pattern, subtracted from each column as
// it closes: bright at the edges, so a column darkens from its sides in.
// Never pure black, which a bitmap without alpha would make transparent.
void DrawCurtainPattern(CMemorySurface& s) {
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 20; ++x) {
            const int32_t edge = std::max(std::abs(2 * x - 19), std::abs(2 * y - 19));
            const int32_t v = std::max(8, edge * 255 / 19);
            s.SetPixel(x, y, Rgb(v, v, v));
        }
}

using sheet_kit::EnginePath;

bool Save(CMemorySurface& s, const std::string& path) { return sheet_kit::SavePng(s, path); }

// The gallery's small copy of a picture: a quarter of its size, each pixel
// the average of the four by four it stands for.
void DrawThumbnail(CMemorySurface& from, CMemorySurface& to) {
    for (int32_t y = 0; y < to.GetHeight(); ++y) {
        for (int32_t x = 0; x < to.GetWidth(); ++x) {
            uint32_t r = 0, g = 0, b = 0;
            for (int32_t dy = 0; dy < 4; ++dy) {
                for (int32_t dx = 0; dx < 4; ++dx) {
                    const Pixel32 p = from.GetPixel(4 * x + dx, 4 * y + dy);
                    r += (p >> 16) & 0xFF;
                    g += (p >> 8) & 0xFF;
                    b += p & 0xFF;
                }
            }
            to.SetPixel(x, y, Rgb(static_cast<int32_t>(r / 16), static_cast<int32_t>(g / 16), static_cast<int32_t>(b / 16)));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("Usage: vemra-demo-scene-pictures OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    const std::string out = argv[1];
    CMemorySurface background, dusk, night, thumbNight, curtain, a, b, faceA, faceB, a2, b2, thumbField, thumbDusk;
    if (!background.Create(800, 600, SurfaceKind::Texture) || !dusk.Create(800, 600, SurfaceKind::Texture) ||
        !night.Create(800, 600, SurfaceKind::Texture) || !thumbNight.Create(200, 150, SurfaceKind::Texture) ||
        !curtain.Create(20, 20, SurfaceKind::Texture) || !a.Create(240, 520, SurfaceKind::Texture) ||
        !b.Create(240, 520, SurfaceKind::Texture) || !faceA.Create(120, 120, SurfaceKind::Texture) ||
        !faceB.Create(120, 120, SurfaceKind::Texture) || !a2.Create(240, 520, SurfaceKind::Texture) ||
        !b2.Create(240, 520, SurfaceKind::Texture) || !thumbField.Create(200, 150, SurfaceKind::Texture) ||
        !thumbDusk.Create(200, 150, SurfaceKind::Texture)) {
        return 1;
    }
    DrawBackground(background, false);
    DrawBackground(dusk, true);
    DrawCurtainPattern(curtain);
    DrawFigure(a, Rgb(60, 90, 200), Rgb(70, 50, 40), 150);
    DrawFigure(b, Rgb(200, 60, 70), Rgb(30, 30, 40), 300);
    DrawFace(a, faceA, Rgb(200, 220, 250));
    DrawFace(b, faceB, Rgb(250, 215, 220));
    // Their other clothes, for the gallery's character viewer.
    DrawFigure(a2, Rgb(240, 200, 90), Rgb(70, 50, 40), 150);
    DrawFigure(b2, Rgb(90, 170, 120), Rgb(30, 30, 40), 300);
    DrawThumbnail(background, thumbField);
    DrawThumbnail(dusk, thumbDusk);
    DrawNight(dusk, night);
    DrawThumbnail(night, thumbNight);
    if (!Save(background, out + "/Visual/bg_field.png") || !Save(dusk, out + "/Visual/bg_dusk.png") ||
        !curtain.SaveBMP(EnginePath(out + "/System/CurtainFade.bmp")) || !Save(a, out + "/Stand/stand_a.png") ||
        !Save(b, out + "/Stand/stand_b.png") || !Save(faceA, out + "/Face/F_face_a.png") ||
        !Save(faceB, out + "/Face/F_face_b.png") || !Save(a2, out + "/Stand/stand_a2.png") ||
        !Save(b2, out + "/Stand/stand_b2.png") || !thumbField.SaveBMP(EnginePath(out + "/Thumbnail/T_bg_field.bmp")) ||
        !thumbDusk.SaveBMP(EnginePath(out + "/Thumbnail/T_bg_dusk.bmp")) || !Save(night, out + "/Visual/bg_night.png") ||
        !thumbNight.SaveBMP(EnginePath(out + "/Thumbnail/T_bg_night.bmp"))) {
        std::fprintf(stderr, "vemra-demo-scene-pictures: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
