/*
 * Builds small surfaces with known pixels and reads them back for comparison. The builders write
 * through SetPixel and the checks read through GetPixel, so the tests don't depend on the pitch or
 * on how the pixels are stored.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/memory_surface.h"

namespace surface_test {

// A memory surface of w x h pixels, each `fill`.
inline std::unique_ptr<CMemorySurface> Make(int32_t w, int32_t h, Pixel32 fill = 0) {
    auto s = std::make_unique<CMemorySurface>();
    // EXPECT is used because ASSERT returns without a value and so can't be used in a function
    // that returns one.
    EXPECT_TRUE(s->Create(w, h, 0));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) s->SetPixel(x, y, fill);
    return s;
}

// A surface whose pixels are `pixels`, row by row.
inline std::unique_ptr<CMemorySurface> FromRows(int32_t w, int32_t h,
                                                const std::vector<Pixel32>& pixels) {
    auto s = Make(w, h);
    // The vector must hold at least w x h values, since the index isn't checked.
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) s->SetPixel(x, y, pixels[static_cast<size_t>(y * w + x)]);
    return s;
}

inline std::vector<Pixel32> Pixels(CSurface& s) {
    std::vector<Pixel32> out;
    for (int32_t y = 0; y < s.GetHeight(); ++y)
        for (int32_t x = 0; x < s.GetWidth(); ++x) out.push_back(s.GetPixel(x, y));
    return out;
}

// Every pixel inside `inside` equals `in`, every other one `out`.
inline void ExpectBlock(CSurface& s, const Rect& inside, Pixel32 in, Pixel32 out,
                        const std::string& what) {
    for (int32_t y = 0; y < s.GetHeight(); ++y)
        for (int32_t x = 0; x < s.GetWidth(); ++x) {
            // The right and bottom edges are exclusive, as in the clip rectangles.
            const bool covered =
                x >= inside.left && x < inside.right && y >= inside.top && y < inside.bottom;
            const Pixel32 want = covered ? in : out;
            const Pixel32 got = s.GetPixel(x, y);
            if (got != want) {
                // Only the first wrong pixel is reported, so a wrong fill gives one message and
                // not one for each pixel.
                ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") is 0x" << std::hex
                              << got << ", expected 0x" << want;
                return;
            }
        }
}

}  // namespace surface_test
