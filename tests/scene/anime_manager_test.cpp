// The sprite-set cache shares sets by exact name and deletes a set with its
// last reference; buffer objects hold their resource until they are killed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/sound_device.h"
#include "audio/wave_manager.h"
#include "core/definition_tables.h"
#include "core/pack.h"
#include "graphics/memory_surface.h"
#include "graphics/memory_surface_manager.h"
#include "graphics/surface_kind.h"
#include "platform/fake/manual_sound_device.h"
#include "scene/anime_manager.h"
#include "scene/buffer_object.h"
#include "scene/object_manager.h"
#include "scene/spm_file.h"
#include "spm_fixture.h"
#include "support/scoped_temp_folder.h"

namespace {

// SetUp writes the files, then points the global managers at the fixture's pack and cache.
// GetAnime and CBufferObject work through those globals, and the tests follow ownership by
// counting references: on sets through the anime manager, on pictures through PictureReferences.
// TearDown takes everything down from the users to what they use.
class AnimeManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        CMemorySurface pic;
        ASSERT_TRUE(pic.Create(2, 2, SurfaceKind::Texture));
        pic.Clear(0xFF336699);
        // The three files have the same content; the tests tell them apart only by name and
        // reference count.
        for (const char* name : {"a.png", "b.png", "c.png"}) ASSERT_TRUE(pic.SavePNG(folder.EnginePath() + "\\" + name, true));
        // Pattern 0 uses a.png, pattern 1 b.png.
        SpmContent c = spm_fixture::Patterns(2);
        c.imageNames = {"a.png", "b.png"};
        c.patterns[0].parts.push_back(spm_fixture::Part(0, {0, 0, 2, 2}, {0, 0, 2, 2}));
        c.patterns[1].parts.push_back(spm_fixture::Part(1, {0, 0, 2, 2}, {0, 0, 2, 2}));
        const std::vector<uint8_t> bytes = WriteSpm(c);
        folder.WriteFile("set.spm", std::string(bytes.begin(), bytes.end()));
        folder.WriteFile("voice.wav", ShortPcmWave());
        ASSERT_TRUE(pack.AddDirectory(folder.EnginePath()));
        ASSERT_TRUE(sound.Create());
        g_pWaveManager = new CWaveManager();

        // The cache and the pack belong to the fixture, so TearDown resets these two pointers
        // without deleting them, unlike the managers made with new.
        g_pSurfaceManager = &cache;
        g_pPack = &pack;
        g_pAnimeManager = new CAnimeManager();
        g_pObjectManager = new CObjectManager();
    }
    void TearDown() override {
        // Objects go first because they may still hold sets, pictures and sounds that are given
        // back through the other managers.
        delete g_pObjectManager;
        g_pObjectManager = nullptr;
        delete g_pWaveManager;
        g_pWaveManager = nullptr;
        sound.Release();
        // The anime manager goes while the surface manager is still set, since sets return their
        // pictures to it.
        delete g_pAnimeManager;
        g_pAnimeManager = nullptr;
        g_pPack = nullptr;
        g_pSurfaceManager = nullptr;
        // The tables are global, and rows left in them would be seen by the next test.
        CGTable.clear();
        CharImageTable.clear();
    }

    // References the cache holds on the picture of that name.
    int32_t PictureReferences(const char* name) {
        // Get adds a reference of its own, so one is subtracted from the count and then released.
        // A picture nobody holds is loaded by this call and gives 0. The file must exist.
        CSurface* s = cache.Get(&pack, name, SurfaceKind::Texture);
        const int32_t n = cache.GetReferenceCount(s) - 1;
        cache.Release(s);
        return n;
    }

    // A tenth of a second of 8-bit mono silence at 8,000 Hz.
    static std::string ShortPcmWave() {
        // WAVE numbers are stored low byte first: 8000 is 0x1F40 and becomes 40 1F 00 00.
        auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
        auto u16 = [](uint32_t v) { return std::string{char(v), char(v >> 8)}; };
        // Unsigned 8-bit samples rest at 0x80, not 0; 800 of them at 8,000 a second last a tenth
        // of a second.
        const std::string samples(800, char(0x80));
        const std::string format = u16(1) + u16(1) + u32(8000) + u32(8000) + u16(1) + u16(8);
        const std::string chunks = "fmt " + u32(16) + format + "data" + u32(800) + samples;
        // The RIFF size leaves out its own 8-byte header but counts the word "WAVE": 8 + 16 + 8 +
        // 800 + 4 = 836.
        return "RIFF" + u32(static_cast<uint32_t>(chunks.size() + 4)) + "WAVE" + chunks;
    }

    // Members are built in this order and destroyed in reverse, so the manual device is in place
    // before the sound object and outlives it.
    platform::ScopedManualSoundDevice device;
    CDSound sound;
    ScopedTempFolder folder;
    CPack pack;
    CMemorySurfaceManager cache{1 << 20};
};

TEST_F(AnimeManagerTest, OneNameIsOneSetUntilItsLastReferenceGoes) {
    std::shared_ptr<CAnime> first = GetAnime("set.spm");
    std::shared_ptr<CAnime> second = GetAnime("set.spm");
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(g_pAnimeManager->GetReferenceCount(first.get()), 2);
    first->PreloadPattern(-1);
    // Two handles share one set, so the picture is held once, not twice.
    EXPECT_EQ(PictureReferences("a.png"), 1);

    // Names differing in case are separate sets.
    std::shared_ptr<CAnime> upper = GetAnime("SET.spm");
    ASSERT_TRUE(upper);
    EXPECT_NE(upper.get(), first.get());
    EXPECT_EQ(g_pAnimeManager->GetCount(), 2u);

    first.reset();
    EXPECT_EQ(g_pAnimeManager->GetCount(), 2u);
    second.reset();
    EXPECT_EQ(g_pAnimeManager->GetCount(), 1u);
    // Deleting the set gave its picture back. The set under the other name was never preloaded and
    // holds none.
    EXPECT_EQ(PictureReferences("a.png"), 0);
}

TEST_F(AnimeManagerTest, AMissingSetGivesNothingAndIsNotRemembered) {
    EXPECT_FALSE(GetAnime("missing.spm"));
    EXPECT_FALSE(GetAnime(""));
    EXPECT_EQ(g_pAnimeManager->GetCount(), 0u);
    EXPECT_FALSE(g_pAnimeManager->Release(nullptr));
    // A set the manager did not hand out is refused, just as null is.
    CAnime stranger;
    EXPECT_FALSE(g_pAnimeManager->Release(&stranger));
    // Created later, the file is found at the next request.
    const std::vector<uint8_t> bytes = WriteSpm(spm_fixture::Patterns(1));
    folder.WriteFile("missing.spm", std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(pack.AddDirectory(folder.EnginePath()));
    // The same manager is asked again, so the failed request above must not have been stored as an
    // answer.
    EXPECT_TRUE(GetAnime("missing.spm"));
}

TEST_F(AnimeManagerTest, BuffersHoldTheirResourceOfEachKind) {
    CGTable.resize(2);
    CGTable[0].imageName = "a.png";
    CGTable[1].imageName = "b.png";
    CGTable[1].secondImageName = "c.png";
    CharImageTable.resize(1);
    CharImageTable[0].standSprite = "set.spm";

    // The kind decides what the index means. For sprite sets (1) it picks the preload: -2 every
    // pattern, -1 none, otherwise that pattern, so 1 acquires b.png alone. For kinds 2 and 3 it is
    // a row of CGTable or CharImageTable and the file name is not needed. A bad row, kind or file
    // still makes a buffer, but an empty one.
    const struct {
        const char* name;
        int32_t index, kind;
        const char* file;
        bool image, second, anime, sound;
        int32_t aRefs, bRefs;
    } rows[] = {
        {"image", 0, 0, "a.png", true, false, false, false, 1, 0},
        {"sprite set, every pattern", -2, 1, "set.spm", false, false, true, false, 1, 1},
        {"sprite set, pattern 1", 1, 1, "set.spm", false, false, true, false, 0, 1},
        {"sprite set, no preload", -1, 1, "set.spm", false, false, true, false, 0, 0},
        {"CG entry with one image", 0, 2, "", true, false, false, false, 1, 0},
        {"CG entry with two images", 1, 2, "", true, true, false, false, 0, 1},
        {"CG entry past the table", 2, 2, "", false, false, false, false, 0, 0},
        {"stand sprite set, no preload", 0, 3, "", false, false, true, false, 0, 0},
        {"stand past the table", 1, 3, "", false, false, false, false, 0, 0},
        {"sound", 0, 4, "voice.wav", false, false, false, true, 0, 0},
        {"kind outside the table", 0, 5, "a.png", false, false, false, false, 0, 0},
        {"missing image", 0, 0, "nothing.png", false, false, false, false, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CObjectHandleOf<CBufferObject> buffer(
            static_cast<CBufferObject*>(g_pObjectManager->Add(new CBufferObject(row.index, row.kind, row.file))));
        ASSERT_TRUE(buffer);
        EXPECT_EQ(buffer->GetNumber(), row.index);
        EXPECT_EQ(static_cast<bool>(buffer->image), row.image);
        EXPECT_EQ(static_cast<bool>(buffer->GetSecondImage()), row.second);
        EXPECT_EQ(static_cast<bool>(buffer->anime), row.anime);
        EXPECT_EQ(static_cast<bool>(buffer->GetSound()), row.sound);
        // The counts are read while the buffer is alive, so they show what it holds.
        EXPECT_EQ(PictureReferences("a.png"), row.aRefs);
        EXPECT_EQ(PictureReferences("b.png"), row.bRefs);
        // Killing the buffer lets every cache drop what only it held.
        buffer->Kill();
        g_pObjectManager->DeleteKilled();
        EXPECT_EQ(g_pAnimeManager->GetCount(), 0u);
        EXPECT_EQ(PictureReferences("a.png"), 0);
        // c.png is used only as a second image, so this shows that the second image is released
        // too.
        EXPECT_EQ(PictureReferences("c.png"), 0);
    }
}

}  // namespace
