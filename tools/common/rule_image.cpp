/*
 * Draws or converts a picture into one 8-bit level per pixel and serialises the result.
 * MakeRuleImage looks a shape up in a table of functions that give each pixel a reveal time, then
 * stores the complement of that time. RuleImageFromPixels takes the levels from a colour picture
 * instead. EncodeRuleImage writes the bytes of either result.
 */
#include "tools/common/rule_image.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kMaxSide = 8192;

// Rounds to the nearest level, so 0.5 (127.5) becomes 128.
uint8_t Scale(double t) { return static_cast<uint8_t>(std::clamp(std::lround(t * 255.0), 0L, 255L)); }

// When the pixel is revealed, 0 first to 1 last; the transitions reveal
// high levels first, so the level is the complement.
using Shape = double (*)(int32_t x, int32_t y, int32_t w, int32_t h);

// Dividing by n - 1 makes the last pixel exactly 1; a side of one pixel gives 0 instead of
// dividing by zero.
double Fraction(int32_t v, int32_t n) { return n > 1 ? static_cast<double>(v) / (n - 1) : 0.0; }

double Horizontal(int32_t x, int32_t, int32_t w, int32_t) { return Fraction(x, w); }
double Vertical(int32_t, int32_t y, int32_t, int32_t h) { return Fraction(y, h); }
double Diagonal(int32_t x, int32_t y, int32_t w, int32_t h) { return (Fraction(x, w) + Fraction(y, h)) / 2; }
double Radial(int32_t x, int32_t y, int32_t w, int32_t h) {
    const double dx = x - (w - 1) / 2.0, dy = y - (h - 1) / 2.0;
    const double corner = std::hypot((w - 1) / 2.0, (h - 1) / 2.0);
    return corner > 0 ? std::hypot(dx, dy) / corner : 0.0;
}
double Iris(int32_t x, int32_t y, int32_t w, int32_t h) { return 1.0 - Radial(x, y, w, h); }
// The band height is rounded up, so there are at most eight bands: 480 rows give bands of 60,
// where row 59 yields 1 and row 60 starts again at 0.
double Blinds(int32_t, int32_t y, int32_t, int32_t h) {
    constexpr int32_t kBands = 8;
    const int32_t band = std::max(1, (h + kBands - 1) / kBands);
    return Fraction(y % band, band);
}

struct NamedShape {
    std::string_view name;
    Shape shape;
};
constexpr NamedShape kShapes[] = {{"horizontal", Horizontal}, {"vertical", Vertical}, {"diagonal", Diagonal},
                                  {"radial", Radial},         {"blinds", Blinds},     {"iris", Iris}};

}  // namespace

const char* RuleShapeNames() { return "horizontal, vertical, diagonal, radial, blinds, iris"; }

// Both checks come before the first write, so a false return leaves out unchanged.
bool MakeRuleImage(std::string_view shape, int32_t width, int32_t height, RuleImage& out) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return false;
    const auto it = std::find_if(std::begin(kShapes), std::end(kShapes),
                                 [&](const NamedShape& s) { return s.name == shape; });
    if (it == std::end(kShapes)) return false;
    out.width = width;
    out.height = height;
    out.levels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            out.levels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                Scale(1.0 - it->shape(x, y, width, height));
    return true;
}

RuleImage RuleImageFromPixels(int32_t width, int32_t height, const std::vector<uint32_t>& pixels) {
    RuleImage rule;
    rule.width = width;
    rule.height = height;
    rule.levels.reserve(pixels.size());
    for (uint32_t p : pixels) {
        const uint32_t r = p >> 16 & 255, g = p >> 8 & 255, b = p & 255;
        // The weights add up to 1000 and the 500 rounds to nearest: pure red gives (76245 + 500) /
        // 1000 = 76, white 255. Alpha is ignored.
        rule.levels.push_back(static_cast<uint8_t>((299 * r + 587 * g + 114 * b + 500) / 1000));
    }
    return rule;
}

std::vector<uint8_t> EncodeRuleImage(const RuleImage& rule) {
    std::vector<uint8_t> bytes;
    bytes.reserve(8 + rule.levels.size());
    // A width of 640 (0x280) is written as 80 02 00 00.
    for (int32_t v : {rule.width, rule.height})
        for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * b)));
    bytes.insert(bytes.end(), rule.levels.begin(), rule.levels.end());
    return bytes;
}
