/*
 * Shrinks a bitmap to half size on its way into a surface, averaging four source pixels into each
 * stored one. ImportHalfDIB checks the format, locks the surface and walks the source rectangle in
 * steps of two, gathering four pixel pointers into a Block. Combine turns that Block into one
 * 32-bit pixel according to the depth. Blocks that start outside the bitmap or land outside the
 * store are skipped.
 */
#include "graphics/half_surface_import.h"

#include <algorithm>

#include "graphics/bitmap_info.h"
#include "graphics/surface.h"

namespace {

struct Block {
    const uint8_t* p[4];  // top-left, top-right, bottom-left, bottom-right
};

uint32_t Combine(const Block& b, int32_t depth, const BitmapInfo& info) {
    switch (depth) {
        case 32: {
            // Colours are weighted by alpha, so transparent pixels do not tint the average and the
            // result is premultiplied. The divisor 1024 is 4 pixels times 256: four opaque pixels
            // of red 255 sum to 260100 and store 254.
            uint32_t a = 0, r = 0, g = 0, bl = 0;
            for (const uint8_t* q : b.p) {
                const uint32_t alpha = q[3];
                a += alpha;
                r += q[2] * alpha;
                g += q[1] * alpha;
                bl += q[0] * alpha;
            }
            a /= 4;
            return a == 0 ? 0 : a << 24 | (r / 1024) << 16 | (g / 1024) << 8 | bl / 1024;
        }
        case 24: {
            uint32_t r = 0, g = 0, bl = 0;
            for (const uint8_t* q : b.p) {
                r += q[2];
                g += q[1];
                bl += q[0];
            }
            const uint32_t c = (r / 4) << 16 | (g / 4) << 8 | bl / 4;
            // No source alpha is used: a block that averages to black becomes 0, fully
            // transparent, and any other gets alpha 255.
            return c == 0 ? 0 : 0xFF000000u | c;
        }
        case 16: {
            uint32_t lo = 0, hi = 0;
            for (const uint8_t* q : b.p) {
                lo += q[0];
                hi += q[1];
            }
            const uint32_t v = (hi / 4) << 8 | lo / 4;
            if (v == 0) return 0;
            // Each 5-6-5 field moves to the top of its 8-bit channel with the low bits left at 0,
            // so v = 0xFFFF gives 0xFFF8FCF8.
            return 0xFF000000u | ((v >> 11) & 0x1F) << 19 | ((v >> 5) & 0x3F) << 10 | (v & 0x1F) << 3;
        }
        default: {
            uint32_t r = 0, g = 0, bl = 0;
            for (const uint8_t* q : b.p) {
                const uint32_t e = info.colors[*q];
                r += (e >> 16) & 0xFF;
                g += (e >> 8) & 0xFF;
                bl += e & 0xFF;
            }
            const uint32_t c = (r / 4) << 16 | (g / 4) << 8 | bl / 4;
            return c == 0 ? 0 : 0xFF000000u | c;
        }
    }
}

}  // namespace

void ImportHalfDIB(CSurface& surface, int32_t storeWidth, int32_t storeHeight, const BitmapInfo& info,
                   const void* bits, int32_t x, int32_t y, const Rect& srcRect) {
    const BitmapInfoHeader& header = info.header;
    const int32_t depth = header.biBitCount;
    if (!bits || (depth != 8 && depth != 16 && depth != 24 && depth != 32)) return;
    if (header.biWidth < 1 || header.biHeight < 1) return;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits take 15 bytes and a stride of 16.
    const int64_t stride = (int64_t{depth} * header.biWidth / 8 + 3) / 4 * 4;
    const int64_t width = int64_t{srcRect.right} - srcRect.left;
    const int64_t height = int64_t{srcRect.bottom} - srcRect.top;
    if (width < 1 || height < 1) return;
    // Rounds up, so a width of 5 gives 3 columns.
    const int64_t columns = (width - 1) / 2 + 1;
    if (!surface.Lock()) return;
    Pixel32* pixels = surface.GetPixels();
    if (!pixels) {
        surface.Unlock();
        return;
    }
    const int64_t pitch = surface.GetPitch();
    const auto* base = static_cast<const uint8_t*>(bits);
    const int32_t bytes = depth / 8;
    // Rows are stored bottom up: with biHeight 10, row 0 starts 9 strides in.
    auto row = [&](int64_t r) { return base + (header.biHeight - 1 - r) * stride; };
    for (int64_t i = 0; i < height; i += 2) {
        const int64_t outRow = (int64_t{y} + i) / 2;
        const int64_t r0 = srcRect.top + i;
        // Skips rather than stops, because a rectangle that starts above the bitmap can still
        // reach into it.
        if (outRow < 0 || outRow >= storeHeight || r0 < 0 || r0 >= header.biHeight) continue;
        const int64_t r1 = std::min<int64_t>(r0 + 1, header.biHeight - 1);
        const uint8_t* top = row(r0);
        const uint8_t* bottom = row(r1);
        for (int64_t k = 0; k < columns; ++k) {
            const int64_t outCol = x / 2 + k;
            const int64_t c0 = srcRect.left + 2 * k;
            if (outCol < 0 || outCol >= storeWidth || c0 < 0 || c0 >= header.biWidth) continue;
            // At the last bitmap column c1 equals c0, and that column counts twice.
            const int64_t c1 = std::min<int64_t>(c0 + 1, header.biWidth - 1);
            const Block block{{top + c0 * bytes, top + c1 * bytes, bottom + c0 * bytes, bottom + c1 * bytes}};
            pixels[outRow * pitch + outCol] = Combine(block, depth, info);
        }
    }
    surface.Unlock();
}
