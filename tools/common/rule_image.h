#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A rule image: one level per pixel, rows top first. The rule transitions
// reveal the pixels of high levels first.
struct RuleImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> levels;
};

// The shapes the writer draws from a formula, named by the order in which
// they reveal the picture. False for an unknown name or a
// size outside 1 to 8192.
//   horizontal  left to right          vertical  top to bottom
//   diagonal    top left to bottom right
//   radial      the centre outwards    blinds    eight bands, each top down
//   iris        the corners inwards
bool MakeRuleImage(std::string_view shape, int32_t width, int32_t height, RuleImage& out);
// The names MakeRuleImage knows, for the usage text.
const char* RuleShapeNames();

// The grey level of each pixel of a 32-bit 0xAARRGGBB picture (ITU-R 601
// weights), so a picture painted in greys becomes its own rule: white parts
// come first, black parts last.
RuleImage RuleImageFromPixels(int32_t width, int32_t height, const std::vector<uint32_t>& pixels);

// The file the engine reads: int32 width, int32 height, little-endian, then
// the levels.
std::vector<uint8_t> EncodeRuleImage(const RuleImage& rule);
