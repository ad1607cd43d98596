#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/fake/scoped_fake.h"
#include "platform/glyph_outlines.h"

namespace platform {

// Hands out the coverage the test sets per code, the same for every face and
// size, and records the requests.
class FakeGlyphOutlines final : public GlyphOutlines {
public:
    std::unique_ptr<GlyphFont> CreateFont(const GlyphFontRequest& request) override {
        requests.push_back(request);
        if (refuse) return nullptr;
        return std::make_unique<Font>(*this);
    }

    GlyphFontMetrics metrics{12, 4};
    std::map<uint32_t, GlyphCoverage> glyphs;
    std::vector<GlyphFontRequest> requests;
    bool refuse = false;

private:
    class Font final : public GlyphFont {
    public:
        explicit Font(FakeGlyphOutlines& owner) : owner_(owner) {}
        GlyphFontMetrics Metrics() override { return owner_.metrics; }
        bool Render(uint32_t code, GlyphCoverage& out) override {
            auto found = owner_.glyphs.find(code);
            if (found == owner_.glyphs.end()) return false;
            out = found->second;
            return true;
        }

    private:
        FakeGlyphOutlines& owner_;
    };
};

using ScopedFakeGlyphOutlines = ScopedFake<FakeGlyphOutlines, &SetGlyphOutlines>;

// Coverage of width x height with every level given row by row, packed at
// the door's four-byte pitch.
inline GlyphCoverage MakeCoverage(int32_t width, int32_t height, const std::vector<uint8_t>& rows,
                                  int32_t originX = 0, int32_t originY = 0) {
    GlyphCoverage c;
    c.blackBoxWidth = width;
    c.blackBoxHeight = height;
    c.originX = originX;
    c.originY = originY;
    c.advance = width;
    c.pitch = (width + 3) & ~3;
    c.levels.assign(static_cast<size_t>(c.pitch * height), 0);
    for (int32_t r = 0; r < height; ++r) {
        for (int32_t col = 0; col < width; ++col) {
            c.levels[static_cast<size_t>(r * c.pitch + col)] = rows[static_cast<size_t>(r * width + col)];
        }
    }
    return c;
}

}  // namespace platform
