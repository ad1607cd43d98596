// Writing pictures: BMP screenshots, PNG and JPEG files from surfaces, read
// back through the engine's own readers; and writes that fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/pack.h"
#include "graphics/bitmap.h"
#include "graphics/memory_surface.h"
#include "support/scoped_temp_folder.h"

namespace {

// Takes a host path, unlike the engine's savers, which get backslash paths. A file that cannot be
// opened gives an empty vector, so callers check the size before they index.
std::vector<uint8_t> ReadHost(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    // The braces widen each byte to unsigned 32 bits before the shift; otherwise a high byte of
    // 128 or more would be shifted into the sign of an int.
    return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 |
           uint32_t{b[at + 3]} << 24;
}

// A 5 x 3 picture with every alpha and colour different, some black.
std::unique_ptr<CMemorySurface> Picture() {
    auto s = std::make_unique<CMemorySurface>();
    EXPECT_TRUE(s->Create(5, 3, 1));
    // Pixel (0, 0) is the one black pixel, with alpha 0x40, and it tells the formats apart: it
    // comes back as 0 from BMP, unchanged from PNG with alpha and as 0xFF000000 from PNG without.
    // Elsewhere blue is x + 5y + 3, from 4 to 17, so no other pixel is black.
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 5; ++x)
            s->SetPixel(x, y,
                        x == 0 && y == 0
                            ? 0x40000000u
                            : static_cast<Pixel32>((x * 40 + y) << 24 | (x * 50) << 16 |
                                                   (y * 70) << 8 | (x + y * 5 + 3)));
    return s;
}

// Reads a file into a new surface and lists its pixels row by row from the top, the order in which
// the originals are listed. A failed load gives an empty list, which the size checks catch before
// the pixels are compared.
std::vector<Pixel32> Load(const std::string& path) {
    CMemorySurface s;
    if (!s.LoadFromFile(path, 1)) return {};
    std::vector<Pixel32> out;
    for (int32_t y = 0; y < s.GetHeight(); ++y)
        for (int32_t x = 0; x < s.GetWidth(); ++x) out.push_back(s.GetPixel(x, y));
    return out;
}

TEST(ImageSaveTest, BlankBitmapOf800ColumnsHasTheFileLayoutOfAScreenshot) {
    ScopedTempFolder folder;
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBlank(24, 800, 3));
    // A row is 800 * 3 = 2,400 bytes, already a multiple of four, so no padding is added.
    EXPECT_EQ(bitmap.GetImageSize(), 800 * 3 * 3);
    const std::string path = folder.EnginePath() + "\\0001.bmp";
    ASSERT_TRUE(bitmap.SaveBMP(path));
    const auto bytes = ReadHost(folder.Path() / "0001.bmp");
    // 14 bytes of file header and 40 of info header come before the pixels.
    ASSERT_EQ(bytes.size(), 54u + 7200u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(Le32(bytes, 2), 54u + 7200u);  // file size
    EXPECT_EQ(Le32(bytes, 10), 54u);         // pixel offset
    EXPECT_EQ(Le32(bytes, 14), 40u);
    EXPECT_EQ(Le32(bytes, 18), 800u);
    EXPECT_EQ(Le32(bytes, 22), 3u);
    EXPECT_EQ(bytes[28], 24);
    EXPECT_EQ(Le32(bytes, 34), 7200u);  // image size
}

// Each save, read back by the engine: what survives of the colours and the
// alpha, and the surface's name afterwards.
TEST(ImageSaveTest, SurfacesSaveAndReadBack) {
    ScopedTempFolder folder;
    auto picture = Picture();
    // Copied before the first save, so the files are compared with the picture as it was drawn
    // even if a save were to change it.
    const std::vector<Pixel32> original = [&] {
        std::vector<Pixel32> out;
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x < 5; ++x) out.push_back(picture->GetPixel(x, y));
        return out;
    }();
    // What a 24-bit BMP gives back: alpha is lost, colours become opaque and black becomes fully
    // clear. 0x28320004 returns as 0xFF320004, and 0x40000000 as 0.
    auto opaque = [](Pixel32 p) { return (p & 0xFFFFFF) ? (p | 0xFF000000u) : 0u; };

    {
        SCOPED_TRACE("BMP: 24 bits, black transparent on the way back");
        const std::string path = folder.EnginePath() + "\\Shot.BMP";
        ASSERT_TRUE(picture->SaveBMP(path));
        // The whole path is expected in lower case, folders included. The cast to unsigned char is
        // needed because tolower is undefined for negative values.
        std::string lower = path;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(picture->GetName(), lower);
        const auto back = Load(path);
        ASSERT_EQ(back.size(), original.size());
        for (size_t i = 0; i < back.size(); ++i) EXPECT_EQ(back[i], opaque(original[i])) << i;
    }
    {
        SCOPED_TRACE("PNG keeping alpha: exact");
        const std::string path = folder.EnginePath() + "\\alpha.png";
        ASSERT_TRUE(picture->SavePNG(path, true));
        EXPECT_EQ(Load(path), original);
    }
    {
        SCOPED_TRACE("PNG without alpha: every pixel opaque");
        const std::string path = folder.EnginePath() + "\\opaque.png";
        ASSERT_TRUE(picture->SavePNG(path, false));
        const auto back = Load(path);
        ASSERT_EQ(back.size(), original.size());
        for (size_t i = 0; i < back.size(); ++i) EXPECT_EQ(back[i], original[i] | 0xFF000000u) << i;
    }
    {
        SCOPED_TRACE("JPEG: close to the colours, opaque");
        // JPEG loses detail, so a single colour is used, which has no edges to blur, and each
        // channel may differ by 3. Index 77 is row 4, column 13, away from the border. The loop
        // covers alpha as well.
        auto flat = std::make_unique<CMemorySurface>();
        ASSERT_TRUE(flat->Create(16, 16, 1));
        flat->Clear(0xFF3080C0);
        const std::string path = folder.EnginePath() + "\\flat.jpg";
        ASSERT_TRUE(flat->SaveJPEG(path, 90));
        const auto back = Load(path);
        ASSERT_EQ(back.size(), 256u);
        for (int shift = 0; shift < 32; shift += 8)
            EXPECT_NEAR(static_cast<int>((back[77] >> shift) & 0xFF),
                        static_cast<int>((0xFF3080C0u >> shift) & 0xFF), 3);
    }
}

// The engine's default level is used whatever the keep-alpha flag says: the
// file written without alpha is compressed, not stored.
TEST(ImageSaveTest, PngWithoutAlphaIsStillCompressed) {
    ScopedTempFolder folder;
    CMemorySurface s;
    ASSERT_TRUE(s.Create(256, 256, 1));
    s.Clear(0xFF204060);
    ASSERT_TRUE(s.SavePNG(folder.EnginePath() + "\\a.png", false));
    // Stored without compression, the colours would take 256 * 256 * 3 = 196,608 bytes, so the
    // limit leaves no doubt which way the file was written.
    EXPECT_LT(std::filesystem::file_size(folder.Path() / "a.png"), 4096u);
}

TEST(ImageSaveTest, WritesThatFailAreReported) {
    auto picture = Picture();
    CBitmap bitmap24;
    ASSERT_TRUE(bitmap24.CreateBlank(24, 64, 64));
    {
        SCOPED_TRACE("a folder that does not exist");
        ScopedTempFolder folder;
        const std::string path = folder.EnginePath() + "\\missing\\x.bmp";
        EXPECT_FALSE(picture->SaveBMP(path));
        EXPECT_FALSE(picture->SavePNG(path, true));
        EXPECT_FALSE(picture->SaveJPEG(path, 80));
    }
    // This Linux device opens normally and then refuses what is written for lack of space, so it
    // reaches errors that a missing folder cannot. Systems without it skip the block.
    if (std::filesystem::exists("/dev/full")) {
        SCOPED_TRACE("a full disk");
        EXPECT_FALSE(bitmap24.SaveBMP("\\dev\\full"));
        EXPECT_FALSE(bitmap24.SavePNG("\\dev\\full", -1));
        EXPECT_FALSE(bitmap24.SaveJPEG("\\dev\\full", 80));
        // The picture makes a file of just 102 bytes, small enough to sit in a stream buffer, so
        // its error may not show until the stream is flushed or closed.
        EXPECT_FALSE(picture->SaveBMP("\\dev\\full"));
    }
    CBitmap empty;
    // The null device accepts whatever is written, so a false here has to come from the bitmap
    // having no pixels, not from the disk. The 32-bit JPEG below relies on the same point.
    EXPECT_FALSE(empty.SaveBMP("\\dev\\null"));
    CBitmap bitmap32;
    ASSERT_TRUE(bitmap32.CreateBlank(32, 4, 4));
    EXPECT_FALSE(bitmap32.SaveJPEG("\\dev\\null", 80)) << "JPEG takes 24 bits only";
}

// Pictures are found by name in an archive index or a folder, and the
// surface keeps the lower-cased name.
TEST(ImageSaveTest, SurfacesLoadByNameFromAFolderIndex) {
    ScopedTempFolder folder;
    auto picture = Picture();
    ASSERT_TRUE(picture->SavePNG(folder.EnginePath() + "\\Face01.png", true));
    CPack pack;
    ASSERT_TRUE(pack.AddDirectory(folder.EnginePath()));
    CMemorySurface s;
    // Saved as Face01.png and asked for in capitals: the lookup ignores case.
    ASSERT_TRUE(s.LoadFromPack(pack, "FACE01.PNG", 1));
    EXPECT_EQ(s.GetName(), "face01.png");
    EXPECT_EQ(s.GetWidth(), 5);
    EXPECT_EQ(s.GetPixel(4, 2), picture->GetPixel(4, 2));

    // The surface still holds the picture from the load before, so this shows that a failure drops
    // the old pixels and does not leave them in place.
    EXPECT_FALSE(s.LoadFromPack(pack, "none.png", 1));
    EXPECT_EQ(s.GetPixels(), nullptr) << "a failed load leaves the surface released";
}

}  // namespace
