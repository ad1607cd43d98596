/*
 * Checks the list of font families, first without a catalog and then as fontconfig supplies it.
 * The results come from the fonts installed on the machine, so the named faces must be present for
 * the test to pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/font_catalog.h"
#include "platform/sdl/fontconfig_font_catalog.h"
#include "platform/text_encoding.h"

namespace {

using platform::FontFamily;

// Compares in code page 932, the encoding of the listed names. The result points into the vector
// and is valid only while that lives unchanged; null means not listed.
const FontFamily* Find(const std::vector<FontFamily>& families, const std::string& utf8) {
    const std::string cp932 = platform::Utf8ToCp932(utf8);
    for (const FontFamily& f : families) {
        if (f.name == cp932) return &f;
    }
    return nullptr;
}

TEST(FontCatalog, NoneIsKnownUntilOneIsInstalled) {
    EXPECT_TRUE(platform::GetFontCatalog().ListFamilies().empty());
}

TEST(FontconfigFontCatalog, NamesJapaneseFacesInJapaneseAndTellsTheirPitch) {
    platform::sdl::FontconfigFontCatalog catalog;
    const std::vector<FontFamily> families = catalog.ListFamilies();
    const FontFamily* gothic = Find(families, "IPAゴシック");
    ASSERT_NE(gothic, nullptr) << "fonts-ipafont-gothic should be installed";
    EXPECT_TRUE(gothic->fixedPitch);
    EXPECT_TRUE(gothic->japanese);
    EXPECT_TRUE(gothic->outline);
    // The English name of the same family is not listed beside it.
    EXPECT_EQ(Find(families, "IPAGothic"), nullptr);
    const FontFamily* proportional = Find(families, "IPA Pゴシック");
    ASSERT_NE(proportional, nullptr);
    EXPECT_FALSE(proportional->fixedPitch);
    EXPECT_TRUE(proportional->japanese);
}

TEST(FontconfigFontCatalog, ListsEachFamilyOnceInOrderUnderANameThatConverts) {
    platform::sdl::FontconfigFontCatalog catalog;
    const std::vector<FontFamily> families = catalog.ListFamilies();
    ASSERT_FALSE(families.empty());
    for (size_t i = 0; i < families.size(); ++i) {
        SCOPED_TRACE(platform::Cp932ToUtf8(families[i].name));
        EXPECT_FALSE(families[i].name.empty());
        // A name that lost characters in conversion would not survive this round trip.
        EXPECT_EQ(platform::Utf8ToCp932(platform::Cp932ToUtf8(families[i].name)), families[i].name);
        if (i > 0) {
            // Strictly less proves two things at once: the names are sorted by bytes, and none
            // occurs twice.
            EXPECT_LT(families[i - 1].name, families[i].name);
        }
    }
}

}  // namespace
