/*
 * Checks the rule images that drive picture transitions: how levels are spread over each shape,
 * which requests are refused and how the bytes are laid out. The first test sends the horizontal
 * shape through the whole path, encoded to a file, loaded as an alpha mask and blended at several
 * progress values. For the other shapes it compares levels directly, relying on the rule that a
 * higher level shows earlier.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/draw_mode.h"
#include "graphics/memory_surface.h"
#include "platform/host_path.h"
#include "tools/common/rule_image.h"

namespace {

// Loads the written file the way the rule transitions do and blends a white
// picture over black through it at that progress; returns the grey of each
// pixel of one row.
std::vector<uint32_t> RevealedRow(const RuleImage& rule, int32_t progress, int32_t row) {
    const std::string path = (std::filesystem::temp_directory_path() / "vemra_rule_test.fil").string();
    const std::vector<uint8_t> bytes = EncodeRuleImage(rule);
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the mask is loaded from it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    CMemorySurface picture, target;
    picture.Create(rule.width, rule.height, 0);
    target.Create(rule.width, rule.height, 0);
    picture.Clear(0xFFFFFFFFu);
    target.Clear(0xFF000000u);
    EXPECT_TRUE(picture.LoadAlphaMaskFromFile(platform::ToEnginePath(path), false, false, false));
    std::filesystem::remove(path);
    picture.RuleBltWhole(target, 0, 0, DrawMode::Blend, progress);
    std::vector<uint32_t> greys;
    // White over black leaves the three colour channels equal, so the low byte alone is the grey.
    for (int32_t x = 0; x < rule.width; ++x) greys.push_back(target.GetPixel(x, row) & 255);
    return greys;
}

TEST(RuleImage, ShapesRevealInTheOrderTheirNamesSay) {
    RuleImage rule;
    ASSERT_TRUE(MakeRuleImage("horizontal", 16, 4, rule));
    const std::vector<uint32_t> half = RevealedRow(rule, 128, 0);
    EXPECT_GE(half.front(), 250u) << "the left edge shows first";
    EXPECT_EQ(half.back(), 0u) << "the right edge shows last";
    for (size_t x = 1; x < half.size(); ++x) EXPECT_LE(half[x], half[x - 1]);
    EXPECT_EQ(RevealedRow(rule, 0, 0), std::vector<uint32_t>(16, 0u));
    // Full progress is 256, one past the highest level, and here even the pixels with level 0 are
    // completely white.
    EXPECT_EQ(RevealedRow(rule, 256, 0), std::vector<uint32_t>(16, 255u));

    ASSERT_TRUE(MakeRuleImage("radial", 9, 9, rule));
    // Levels are stored row by row, so the centre of a 9 by 9 image is at 4 * 9 + 4 = 40.
    EXPECT_GT(rule.levels[4 * 9 + 4], rule.levels[0]) << "the centre before the corner";
    ASSERT_TRUE(MakeRuleImage("iris", 9, 9, rule));
    EXPECT_LT(rule.levels[4 * 9 + 4], rule.levels[0]) << "the corners before the centre";
    ASSERT_TRUE(MakeRuleImage("vertical", 3, 5, rule));
    EXPECT_EQ(rule.levels.front(), 255);
    EXPECT_EQ(rule.levels.back(), 0);
    ASSERT_TRUE(MakeRuleImage("blinds", 2, 16, rule));
    // Index 4 in an image two pixels wide is the start of row 2, where the second band begins with
    // the same level as the first.
    EXPECT_EQ(rule.levels[0], rule.levels[2 * 2]) << "eight bands of two rows";
}

TEST(RuleImage, UnknownShapesAndSizesAreRefused) {
    RuleImage rule;
    EXPECT_FALSE(MakeRuleImage("spiral", 8, 8, rule));
    EXPECT_FALSE(MakeRuleImage("horizontal", 0, 8, rule));
    EXPECT_FALSE(MakeRuleImage("horizontal", 8, -1, rule));
    EXPECT_FALSE(MakeRuleImage("horizontal", 8193, 1, rule));
    EXPECT_TRUE(MakeRuleImage("diagonal", 1, 1, rule));
    // A single pixel has no distance to spread levels over, yet it must still get the top level.
    EXPECT_EQ(rule.levels, std::vector<uint8_t>{255});
}

TEST(RuleImage, APictureGivesItsGreysAndTheFileItsSize) {
    const RuleImage rule = RuleImageFromPixels(3, 1, {0xFFFFFFFFu, 0xFF000000u, 0xFF808080u});
    EXPECT_EQ(rule.levels, (std::vector<uint8_t>{255, 0, 128}));
    const std::vector<uint8_t> bytes = EncodeRuleImage(rule);
    // Width and height come first, each as four bytes with the lowest first, then one level byte
    // per pixel.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{3, 0, 0, 0, 1, 0, 0, 0, 255, 0, 128}));
}

}  // namespace
