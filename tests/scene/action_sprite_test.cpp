// Action objects of sprite sets: the two constructors and the rows and frames
// they refuse, the play-once row that ends the object's action, and the
// frozen frame of a trailing copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "action_fixture.h"
#include "core/pack.h"
#include "scene/anime.h"
#include "scene/anime_manager.h"
#include "scene/object_attr.h"
#include "scene/spm_file.h"
#include "spm_fixture.h"
#include "support/scoped_temp_folder.h"

namespace {

class ActionSpriteTest : public ActionFixture {
protected:
    void SetUp() override {
        ActionFixture::SetUp();
        // Patterns 0, 1, 2 are 10 x 10, 10 x 11 and 10 x 12. Row 0 shows each
        // for two ticks (length 6); row 1 shows pattern 2 alone.
        SpmContent c = spm_fixture::Patterns(3);
        c.animations.push_back(spm_fixture::Row({{1, 0}, {1, 1}, {1, 2}}));
        c.animations.push_back(spm_fixture::Row({{0, 2}}));
        const std::vector<uint8_t> bytes = WriteSpm(c);
        folder.WriteFile("set.spm", std::string(bytes.begin(), bytes.end()));
        ASSERT_TRUE(pack.AddDirectory(folder.EnginePath()));
        g_pPack = &pack;
        g_pAnimeManager = new CAnimeManager();
    }
    void TearDown() override {
        g_pObjectManager->KillAll();
        delete g_pAnimeManager;
        g_pAnimeManager = nullptr;
        g_pPack = nullptr;
        ActionFixture::TearDown();
    }
    CActionObject* Added(CActionObject* o) {
        g_pObjectManager->Add(o);
        g_pObjectManager->CommitNew();
        return o;
    }

    ScopedTempFolder folder;
    CPack pack;
};

TEST_F(ActionSpriteTest, OneFrameObjectsShowTheFramesPatternOrDie) {
    const struct {
        const char* set;
        int32_t row, frame;
        bool lives;
        int32_t cell, height;
    } cases[] = {
        {"set.spm", 0, 2, true, 2, 12},
        {"set.spm", 1, 0, true, 2, 12},
        {"set.spm", 0, 3, false, 0, 0},   // beyond the row's frames
        {"set.spm", 2, 0, false, 0, 0},   // the row after the last
        {"set.spm", -1, 0, false, 0, 0},
        {"none.spm", 0, 0, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        SCOPED_TRACE(c.frame);
        auto* o = new CActionObject(c.set, c.row, c.frame, 5, 6, 0);
        EXPECT_EQ(!o->IsDead(), c.lives);
        if (c.lives) {
            EXPECT_EQ(o->cell, c.cell);
            EXPECT_EQ(o->height, c.height);
            EXPECT_EQ(o->fixedFrame, c.frame);
            EXPECT_EQ(o->GetX(), 5);
        }
        g_pObjectManager->Add(o);
        g_pObjectManager->DeleteKilled();
    }
}

TEST_F(ActionSpriteTest, PlayedRowStartsOneTickInAndAPlayOnceRowEndsTheAction) {
    CActionObject* looping = Added(new CActionObject("set.spm", 0, 0, 0, 0));
    ASSERT_FALSE(looping->IsDead());
    EXPECT_EQ(looping->patternTime, 1);
    EXPECT_EQ(looping->fixedFrame, -1);
    EXPECT_FALSE(looping->IsActionRunning());

    CActionObject* once = Added(new CActionObject("set.spm", 0, 0, 0, ObjectAttr::PlayOnce));
    EXPECT_TRUE(once->IsActionRunning());
    Pass(3);
    EXPECT_EQ(once->patternTime, 4);
    EXPECT_EQ(once->cell, 2);
    EXPECT_TRUE(once->IsActionRunning());
    Pass();
    EXPECT_EQ(once->patternTime, 5);
    EXPECT_FALSE(once->IsActionRunning());
    Pass(3);
    EXPECT_EQ(once->patternTime, 5);
    // The looping row came round: 1 + 7 ticks in a row of 6.
    EXPECT_EQ(looping->patternTime, 2);
    EXPECT_EQ(looping->cell, 1);

    auto* refused = new CActionObject("set.spm", 2, 0, 0, 0);
    EXPECT_TRUE(refused->IsDead());
    g_pObjectManager->Add(refused);
}

TEST_F(ActionSpriteTest, TrailingCopyOfAPlayedRowFreezesTheFrameShown) {
    CActionObject* o = Added(new CActionObject("set.spm", 0, 0, 0, 0));
    // A copy on every second pass; the first is made when the time is 3
    // (frame 1, pattern 1).
    o->StartAfterimage(0, 0, 2, 0, 50, 0, 128, 256, 256);
    Pass(2);
    CActionObject* copy = nullptr;
    for (CObject* each : g_pObjectManager->AllList()) {
        if (each != o) copy = static_cast<CActionObject*>(each);
    }
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->fixedFrame, 1);
    EXPECT_EQ(copy->cell, 1);
    EXPECT_EQ(copy->anime, o->anime);
    Pass(2);
    EXPECT_EQ(copy->cell, 1);
    EXPECT_NE(o->cell, 1);
}

}  // namespace
