// Object groups: where and when their children spawn from the shared
// generator, the two cull rules, the pause, the group fade with its warm-up
// and the fades the script waits for.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "action_fixture.h"
#include "core/game_definition.h"
#include "core/pack.h"
#include "core/random_seed.h"
#include "scene/anime_manager.h"
#include "scene/script_object.h"
#include "scene/script_object_group.h"
#include "scene/spm_file.h"
#include "spm_fixture.h"
#include "support/scoped_temp_folder.h"

namespace {

// The generator as the engine documents it, for the expected values.
struct Lcg {
    uint32_t seed;
    int32_t Next() {
        seed = seed * 214013u + 2531011u;
        return static_cast<int32_t>((seed >> 16) & 0x7FFF);
    }
};

class ObjectGroupTest : public ActionFixture {
protected:
    void SetUp() override {
        ActionFixture::SetUp();
        savedDefinition_ = g_gameDef;
        g_gameDef.ScreenWidth = 64;
        g_gameDef.ScreenHeight = 48;
        // Two rows of one looping pattern each.
        SpmContent c = spm_fixture::Patterns(2);
        c.animations.push_back(spm_fixture::Row({{10, 0}}));
        c.animations.push_back(spm_fixture::Row({{10, 1}}));
        const std::vector<uint8_t> bytes = WriteSpm(c);
        folder.WriteFile("snow.spm", std::string(bytes.begin(), bytes.end()));
        ASSERT_TRUE(pack.AddDirectory(folder.EnginePath()));
        g_pPack = &pack;
        g_pAnimeManager = new CAnimeManager();
        RandomSeed = 0;
    }
    void TearDown() override {
        g_pObjectManager->KillAll();
        delete g_pAnimeManager;
        g_pAnimeManager = nullptr;
        g_pPack = nullptr;
        g_gameDef = savedDefinition_;
        ActionFixture::TearDown();
    }

    // A committed group of both rows that spawns in every pass.
    CScriptObjectGroup* Group(const std::string& set = "snow.spm", int32_t rowLow = 0, int32_t rowHigh = 1) {
        auto* g = new CScriptObjectGroup(3, set, rowLow, rowHigh, 0);
        g_pObjectManager->Add(g);
        g_pObjectManager->CommitNew();
        g->intervalMin = g->intervalMax = 1;
        g->SetCountdown(1);
        return g;
    }
    void Run(int n = 1) {
        for (int i = 0; i < n; ++i) {
            g_pObjectManager->UpdateAll(0);
            g_pObjectManager->CommitNew();
            g_pObjectManager->DeleteKilled();
        }
    }
    static CScriptObject* Child(CScriptObjectGroup* g, size_t i) { return g->Spawned().at(i).Get(); }

    GameDefinition savedDefinition_;
    ScopedTempFolder folder;
    CPack pack;
};

TEST_F(ObjectGroupTest, ChildrenTakeTheGeneratorsDrawsInTheirOrder) {
    Lcg lcg{0};
    EXPECT_EQ(lcg.Next(), 38) << "the first value for seed 0";
    lcg = Lcg{0};

    CScriptObjectGroup* g = Group();
    g->intervalMin = 2, g->intervalMax = 9;
    g->SetSpawnRect(0, 0, 99, 49);
    g->SetVectorRange(256, 511, 100, 100);  // the direction range is empty: no draw
    g->SetZoomRange(128, 383, -1, -1);      // the y zoom follows the x zoom
    g->SetAngleRange(0, 0);                 // no angle
    g->SetSpinRange(10, 12);
    g->faceMotion = 1;
    g->Update();

    const int32_t interval = 2 + lcg.Next() % 8;
    const int32_t x = lcg.Next() % 100, y = lcg.Next() % 50, row = lcg.Next() % 2;
    const int32_t speed = 256 + lcg.Next() % 256;
    const int32_t zoom = 128 + lcg.Next() % 256;
    const int32_t spin = 10 + lcg.Next() % 3;
    EXPECT_EQ(static_cast<uint32_t>(RandomSeed), lcg.seed) << "seven draws, no more";
    EXPECT_EQ(g->Countdown(), interval);
    ASSERT_EQ(g->Spawned().size(), 1u);
    CScriptObject* c = Child(g, 0);
    EXPECT_EQ(c->GetX(), x);
    EXPECT_EQ(c->GetY(), y);
    EXPECT_EQ(c->pattern, row);
    EXPECT_EQ(c->number, 3);
    EXPECT_EQ(c->groupChild, 1);
    EXPECT_EQ(c->faceMotion, 1);
    EXPECT_EQ(c->vectorSpeed.GetValue(), speed);
    EXPECT_EQ(c->vectorDirection.GetValue(), 100);
    EXPECT_EQ(c->zoomX.GetValue(), zoom);
    EXPECT_EQ(c->zoomY.GetValue(), zoom);
    EXPECT_EQ(c->rotateSpeed.GetValue(), spin);
    EXPECT_FALSE(c->IsFadeRunning()) << "a moving child keeps the group's alpha";
    EXPECT_EQ(c->GetAlpha(), 0) << "the alpha was never set";
}

TEST_F(ObjectGroupTest, TheCountdownSetsTheRhythm) {
    const struct {
        int32_t countdown, low, high;
        std::vector<int> spawnPasses;  // passes 1..12 that spawn
    } cases[] = {
        {5, 5, 5, {5, 10}},
        {1, 1, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {0, 0, 0, {}},
        {-1, -1, -1, {}},  // a new group whose interval was never set
        {1, 0, 0, {1}},    // an interval of 0 ends spawning
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.countdown);
        CScriptObjectGroup* g = Group();
        g->SetSpeedRange(1, 0, 0, 0);  // moving, so children are never faded out
        g->intervalMin = k.low, g->intervalMax = k.high;
        g->SetCountdown(k.countdown);
        std::vector<int> spawned;
        for (int pass = 1; pass <= 12; ++pass) {
            const size_t before = g->Spawned().size();
            g->Update();
            if (g->Spawned().size() > before) spawned.push_back(pass);
        }
        EXPECT_EQ(spawned, k.spawnPasses);
        g->Kill();
        g_pObjectManager->DeleteKilled();
    }
}

TEST_F(ObjectGroupTest, AMovingGroupCullsChildrenOutsideItsAreaRightAndBottomExclusive) {
    const struct {
        int32_t x, y;
        bool stays;
    } cases[] = {
        {-10, -20, true},  // the left and top edges belong to the area
        {29, 39, true},
        {30, 0, false},  // right and bottom do not
        {0, 40, false},
        {-11, 0, false},
        {0, -21, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.x << "," << k.y);
        CScriptObjectGroup* g = Group();
        g->SetSpeedRange(0, 0, 0, 1);  // moving, though nothing moves the children
        g->SetCullRect(-10, -20, 30, 40);
        g->SetSpawnRect(k.x, k.y, k.x, k.y);
        g->intervalMin = g->intervalMax = 1000;
        g->Update();
        ASSERT_EQ(g->Spawned().size(), 1u);
        CScriptObject* c = Child(g, 0);
        g->Update();
        EXPECT_EQ(g->Spawned().size(), k.stays ? 1u : 0u);
        EXPECT_EQ(c->IsDead(), !k.stays);
        g->Kill();
        g_pObjectManager->DeleteKilled();
    }
}

TEST_F(ObjectGroupTest, AStillGroupsChildFadesOutOverAHundredPassesAndGoes) {
    CScriptObjectGroup* g = Group();
    g->FadeAll(0, 0, 200);  // no children yet: only the alpha for later ones
    g->intervalMin = g->intervalMax = 1000;
    Run();  // the group spawns; the child is updated from the next pass on
    ASSERT_EQ(g->Spawned().size(), 1u);
    CObjectHandle child(Child(g, 0));
    EXPECT_EQ(Child(g, 0)->GetAlpha(), 200);
    Run(50);
    EXPECT_EQ(Child(g, 0)->GetAlpha(), 100);
    Run(50);
    ASSERT_TRUE(child);
    EXPECT_EQ(Child(g, 0)->GetAlpha(), 0);
    EXPECT_FALSE(Child(g, 0)->IsFadeRunning());
    Run();
    EXPECT_FALSE(child) << "removed in the update after its fade ended";
    EXPECT_TRUE(g->Spawned().empty());
}

TEST_F(ObjectGroupTest, APausedGroupHoldsEverythingAndResumesWhereItStopped) {
    CScriptObjectGroup* g = Group();
    g->SetVectorRange(256, 256, 16384, 16384);
    g->SetSpawnRect(0, 0, 0, 0);
    g->intervalMin = g->intervalMax = 4;
    Run();
    ASSERT_EQ(g->Spawned().size(), 1u);
    Run(2);
    CScriptObject* c = Child(g, 0);
    const int32_t x = c->GetX(), y = c->GetY();
    const int32_t countdown = g->Countdown();
    g->SetPaused(true);
    g->SetCullRect(0, 0, 1, 1);  // the child is outside now, yet stays
    Run(10);
    EXPECT_EQ(g->Countdown(), countdown);
    EXPECT_EQ(g->Spawned().size(), 1u);
    EXPECT_FALSE(c->IsDead());
    EXPECT_EQ(c->GetX(), x);
    EXPECT_EQ(c->GetY(), y);
    g->SetPaused(false);
    g->SetCullRect(-100, -100, 164, 148);
    Run();
    EXPECT_EQ(g->Countdown(), countdown - 1);
    EXPECT_NE(std::make_pair(c->GetX(), c->GetY()), std::make_pair(x, y)) << "the child moves again";
}

TEST_F(ObjectGroupTest, FadeAllFillsAnEmptyMovingGroupFirst) {
    CScriptObjectGroup* g = Group();
    g->SetVectorRange(256, 256, 0, 0);
    g->intervalMin = g->intervalMax = 10;
    g->FadeAll(100, 0, 256);  // 60 frames
    const auto& children = g->Spawned();
    ASSERT_GT(children.size(), 3u) << "the screen was filled before the fade";
    const Rect area{-100, -100, 164, 148};
    bool oneLeft = false;
    for (const auto& h : children) {
        EXPECT_TRUE(h->IsFadeRunning());
        EXPECT_EQ(h->fade.to, 256);
        oneLeft = oneLeft || h->GetX() < area.left || h->GetY() < area.top || h->GetX() >= area.right ||
                  h->GetY() >= area.bottom;
    }
    EXPECT_TRUE(oneLeft) << "the warm-up ends when a child reaches the cull area";
    EXPECT_TRUE(g->IsBusy());
    EXPECT_EQ(g->alpha, 256);

    // On a group that has children the fade alone.
    const size_t count = children.size();
    g->FadeAll(0, 0, 0);
    EXPECT_EQ(children.size(), count);
    EXPECT_FALSE(g->IsBusy());
}

// Groups whose children never reach the cull area would warm up for ever.
TEST_F(ObjectGroupTest, FadeAllsWarmUpIsBoundedInFramesAndWork) {
    const struct {
        const char* name;
        std::string set;
        int32_t rowLow, rowHigh, interval;
        size_t children;
    } cases[] = {
        {"moving only by the speed range", "snow.spm", 0, 1, 100, CScriptObjectGroup::kMaxWarmUpFrames / 100},
        // A child in every frame, none leaving: the children's updates
        // grow with the square of the frames, and their sum ends it:
        // n (n + 1) / 2 updates after n frames.
        {"a pile of children", "snow.spm", 0, 1, 1, 1000},
        {"rows the set lacks", "snow.spm", 5, 6, 1, 0},
        {"no sprite set", "none.spm", 0, 1, 1, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        CScriptObjectGroup* g = Group(k.set, k.rowLow, k.rowHigh);
        g->SetSpeedRange(0, 256, 0, 0);
        g->intervalMin = g->intervalMax = k.interval;
        g->FadeAll(0, 0, 128);
        EXPECT_EQ(g->Spawned().size(), k.children);
        EXPECT_EQ(g->alpha, 128);
        g->Kill();
        g_pObjectManager->DeleteKilled();
    }
}

// The script's group wait is for the fade it started; a still group's newer
// children fading out on their own would otherwise hold it for ever.
TEST_F(ObjectGroupTest, TheGroupIsBusyOnlyWithTheFadeItWasGiven) {
    CScriptObjectGroup* g = Group();
    Run();
    g->FadeAll(50, 0, 0);  // 30 frames
    EXPECT_TRUE(g->IsBusy());
    Run(30);
    EXPECT_FALSE(g->IsBusy());
    EXPECT_GT(g->Spawned().size(), 1u);
    EXPECT_TRUE(Child(g, g->Spawned().size() - 1)->IsFadeRunning()) << "the newest child still fades out";
}

TEST(RandomInRange, WidestRangesStayInsideAndAnEmptyOneDrawsNothing) {
    const struct {
        int32_t lo, hi;
    } cases[] = {{INT32_MIN, INT32_MAX}, {INT32_MIN, 0}, {-1, INT32_MAX}, {0, 1}};
    for (const auto& k : cases) {
        RandomSeed = 12345;
        for (int i = 0; i < 100; ++i) {
            const int32_t v = RandomInRange(k.lo, k.hi);
            EXPECT_GE(v, k.lo);
            EXPECT_LE(v, k.hi);
        }
    }
    RandomSeed = 7;
    EXPECT_EQ(RandomInRange(5, 5), 5);
    EXPECT_EQ(RandomInRange(INT32_MAX, INT32_MIN), INT32_MAX);
    EXPECT_EQ(RandomSeed, 7);
    RandomSeed = 0;
    EXPECT_EQ(RandomInRange(INT32_MIN, INT32_MAX), INT32_MIN + 38) << "no 32-bit wrap of the span";
}

}  // namespace
