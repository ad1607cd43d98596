/*
 * Checks CFont through a fake glyph door that records each request: the face name and weight
 * passed on, the size kept, and what a refusal leaves behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/fake/fake_glyph_outlines.h"
#include "text/font.h"

namespace {

TEST(CFont, AsksTheDoorForTheFaceCutToFitAndKeepsItsSize) {
    platform::ScopedFakeGlyphOutlines outlines;
    CFont font;
    const std::string longName(40, 'F');
    ASSERT_TRUE(font.Create(longName, false, 18, 9));
    ASSERT_EQ(outlines->requests.size(), 1u);
    EXPECT_EQ(outlines->requests[0].face, std::string(31, 'F'));
    EXPECT_EQ(outlines->requests[0].weight, platform::kWeightNormal);
    EXPECT_EQ(font.GetHeight(), 18);
    EXPECT_EQ(font.GetWidth(), 9);
    EXPECT_NE(font.Get(), nullptr);

    outlines->refuse = true;
    EXPECT_FALSE(font.Create("x", true, 30));
    // The refused call drops the font made above, yet the height stays 18, not 30.
    EXPECT_EQ(font.Get(), nullptr);
    EXPECT_EQ(font.GetHeight(), 18) << "a failed creation keeps the last size";
}

}  // namespace
