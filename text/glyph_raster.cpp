#include "text/glyph_raster.h"

#include <algorithm>

#include "graphics/surface.h"

GlyphCoverageMap EmboldenGlyph(const GlyphCoverageMap& in, int32_t bold) {
    if (bold != 1 && bold != 2) return in;
    GlyphCoverageMap out;
    out.width = in.width + bold;
    out.height = in.height;
    out.levels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    for (int32_t r = 0; r < in.height; ++r) {
        const uint8_t* src = in.levels.data() + static_cast<ptrdiff_t>(r) * in.width;
        uint8_t* dst = out.levels.data() + static_cast<ptrdiff_t>(r) * out.width;
        for (int32_t i = 0; i < out.width; ++i) {
            int32_t sum = 0;
            for (int32_t k = 0; k <= bold; ++k) {
                const int32_t from = i - k;
                if (from >= 0 && from < in.width) sum += src[from];
            }
            dst[i] = static_cast<uint8_t>(std::min(64, sum));
        }
    }
    return out;
}

GlyphMasks BuildGlyphMasks(const GlyphCoverageMap& in, int32_t outline, int32_t shadow) {
    const int32_t o = std::max(0, outline), s = std::max(0, shadow);
    GlyphMasks m;
    m.width = in.width + 2 * o + s;
    m.height = in.height + 2 * o + s;
    const size_t area = static_cast<size_t>(m.width) * static_cast<size_t>(m.height);
    m.glyph.assign(area, 255);
    m.edge.assign(area, 0);
    for (int32_t r = 0; r < in.height; ++r) {
        for (int32_t c = 0; c < in.width; ++c) {
            const int32_t v = std::min<int32_t>(64, in.levels[static_cast<size_t>(r * in.width + c)]);
            if (v == 0) continue;
            m.glyph[static_cast<size_t>((r + o) * m.width + c + o)] = static_cast<uint8_t>(256 - 4 * v);
            const auto e = static_cast<uint8_t>(4 * v - 1);
            // The square of the outline around the pixel, then s copies of it
            // stepped one pixel right and down: the drop shadow.
            for (int32_t step = 0; step <= s; ++step) {
                for (int32_t dy = 0; dy <= 2 * o; ++dy) {
                    uint8_t* row = m.edge.data() + static_cast<ptrdiff_t>(r + dy + step) * m.width + c + step;
                    for (int32_t dx = 0; dx <= 2 * o; ++dx) row[dx] = std::max(row[dx], e);
                }
            }
        }
    }
    return m;
}

std::vector<Pixel32> GradientRows(Pixel32 colour, int32_t gradient, int32_t rows) {
    static constexpr int32_t kTop[4] = {0, 0, 64, 128};
    static constexpr int32_t kBottom[4] = {0, -128, -64, 0};
    const int32_t g = gradient >= 0 && gradient <= 3 ? gradient : 0;
    int32_t top[3], bottom[3];
    for (int32_t k = 0; k < 3; ++k) {
        const int32_t channel = static_cast<int32_t>((colour >> (16 - 8 * k)) & 0xFF);
        top[k] = std::min(255, channel + kTop[g]);
        bottom[k] = std::max(0, channel + kBottom[g]);
    }
    std::vector<Pixel32> out(static_cast<size_t>(std::max(0, rows)));
    for (int32_t r = 0; r < rows; ++r) {
        Pixel32 p = 0;
        for (int32_t k = 0; k < 3; ++k) {
            const int32_t v = top[k] + (bottom[k] - top[k]) * r / rows;
            p |= static_cast<Pixel32>(v) << (16 - 8 * k);
        }
        out[static_cast<size_t>(r)] = p;
    }
    return out;
}

void CompositeGlyph(CSurface& target, int32_t x, int32_t y, const GlyphMasks& masks,
                    const std::vector<Pixel32>& rowColours) {
    Pixel32* const pixels = target.GetPixels();
    if (!pixels) return;
    const int32_t width = target.GetStoreWidth(), height = target.GetStoreHeight();
    const int32_t pitch = target.GetPitch();
    for (int32_t r = 0; r < masks.height; ++r) {
        const int32_t py = y + r;
        if (py < 0 || py >= height) continue;
        const Pixel32 c = r < static_cast<int32_t>(rowColours.size()) ? rowColours[static_cast<size_t>(r)] : 0;
        for (int32_t col = 0; col < masks.width; ++col) {
            const int32_t px = x + col;
            const size_t at = static_cast<size_t>(r * masks.width + col);
            const uint32_t e = masks.edge[at];
            if (e == 0 || px < 0 || px >= width) continue;
            const int32_t g = masks.glyph[at];
            Pixel32& d = pixels[static_cast<ptrdiff_t>(py) * pitch + px];
            Pixel32 out = std::max(e, d >> 24) << 24;
            for (int shift = 0; shift < 24; shift += 8) {
                const int32_t cc = static_cast<int32_t>((c >> shift) & 0xFF);
                const int32_t dc = static_cast<int32_t>((d >> shift) & 0xFF);
                out |= static_cast<Pixel32>(cc + (dc - cc) * g / 256) << shift;
            }
            d = out;
        }
    }
}
