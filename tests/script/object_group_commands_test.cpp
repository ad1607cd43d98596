// The object-group commands: what they record, what they change in a live
// group, the group wait, the rebuild of a group from its record after a load,
// and that no argument from a script can break them.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "command_call.h"
#include "core/game_definition.h"
#include "core/math_tables.h"
#include "core/pack.h"
#include "core/random_seed.h"
#include "graphics/memory_surface_manager.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"
#include "graphics/surface_manager.h"
#include "scene/anime_manager.h"
#include "scene/object_manager.h"
#include "scene/scene_handles.h"
#include "scene/script_object.h"
#include "scene/script_object_group.h"
#include "scene/spm_file.h"
#include "script/command_dispatcher.h"
#include "script/field_text.h"
#include "script/object_group_rebuild.h"
#include "script/wait_state.h"
#include "script_world.h"

namespace {

using S = ScriptCommand;

// A fixture that runs command bodies against real groups with no script stepping through them. A
// test issues commands with Run, moves the object manager on with Pass, then compares two places:
// the record in g_gameState, and the live CScriptObjectGroup reached through LiveObjectGroup. The
// two can differ, as during a quick skip.
class GroupCommandsTest : public ScriptWorld {
protected:
    void SetUp() override {
        ScriptWorld::SetUp();
        UseSmallScreenWithCaches();
        SpmContent c;
        SpmPattern& p = c.patterns.emplace_back();
        p.head.width = p.head.height = 4;
        SpmAnimation row;
        row.frames.push_back(SpmFrame{10, {0}});
        c.animations.push_back(row);
        // The same row goes in twice, giving rows 0 and 1, which are the two row numbers Make
        // passes on.
        c.animations.push_back(row);
        const std::vector<uint8_t> bytes = WriteSpm(c);
        folder_.WriteFile("snow.spm", std::string(bytes.begin(), bytes.end()));
        Write("idle.bin", ScriptBuilder().Bank(0).End());
        Play("idle.bin", 0);
        // The sprite set comes through the archive index, which the script
        // load above must not see.
        ASSERT_TRUE(pack_.AddDirectory(folder_.EnginePath()));
        // The global points at a member of the fixture, so TearDown has to clear it before the
        // fixture goes.
        g_pPack = &pack_;
    }
    void TearDown() override {
        // The objects are killed while the managers of the base fixture are still there; the null
        // check covers a SetUp that failed before making one.
        if (g_pObjectManager) g_pObjectManager->KillAll();
        g_pPack = nullptr;
        ScriptWorld::TearDown();
    }

    // Calls the body directly on the main script object and hands back its return value, such as
    // the 1 or 0 of ExistObjectGroup. Integers and texts are numbered separately: args[0] is the
    // group number in most calls here, while texts[1] is the sprite file of SetObjectGroup.
    int32_t Run(S id, const std::vector<int32_t>& args, const std::vector<std::string>& texts = {}) {
        return CallBody(Main(), id, args, texts);
    }
    // One frame of the object manager, without the main object's wait, which a test must update
    // itself. New objects are committed after the update, so a child spawned in one pass gets its
    // first update in the next. Killed objects go last, so pointers to them are dangling once this
    // returns.
    void Pass(int32_t n = 1) {
        for (int32_t i = 0; i < n; ++i) {
            g_pObjectManager->UpdateAll(0);
            g_pObjectManager->CommitNew();
            g_pObjectManager->DeleteKilled();
        }
    }
    // Commits at once, so that the next Pass already updates the group. If group n is live
    // already, SetObjectGroup rewrites just its record and the old group comes back from here.
    CScriptObjectGroup* Make(int32_t n) {
        Run(S::SetObjectGroup, {n, 0, 0, 1, 0}, {"", "snow.spm"});
        g_pObjectManager->CommitNew();
        return LiveObjectGroup(n);
    }
    // A reference into the global state, not a copy: a test can take it before a command and read
    // that command's writes through it. The number is not checked, so it must be a valid index.
    const ObjectGroupRecord& Record(int32_t n) { return g_gameState.ObjectGroups[n]; }

    CPack pack_;
};

std::vector<int32_t> Ids() {
    std::vector<int32_t> ids;
    // Both ends count, which makes fourteen command numbers.
    for (int32_t id = 356; id <= 369; ++id) ids.push_back(id);
    return ids;
}

// Every command of the family with all-zero, extreme and odd-text
// arguments, on a live group whose every range took the odd value, on a
// group with a record only and on the odd number itself, also during a quick
// skip; then spawning and drawing from those ranges. None may crash, hang or
// read out of bounds (the sanitizer build runs this too).
TEST_F(GroupCommandsTest, NoArgumentsFromAScriptBreakAnyCommand) {
    SharedSurface target = CreateSharedSurface(64, 48, SurfaceKind::RenderTexture);
    ASSERT_TRUE(target);
    for (const int32_t id : Ids()) {
        ASSERT_NE(GetCommandBody(id), nullptr) << id;
        for (const int32_t v : kOddIntegers) {
            for (const std::string& t : kOddTexts) {
                for (int32_t skip = 0; skip <= 1; ++skip) {
                    SCOPED_TRACE(testing::Message() << ScriptCommandName(id) << " " << v << " text of " << t.size()
                                                    << " skip " << skip);
                    // Starts the round with fresh records, so that nothing the previous
                    // combination wrote can decide this one.
                    ClearGameState(g_gameState, 640, 480);
                    Make(0);
                    // Numbers 356, 357 and 369 are left out here and get their turn as the command
                    // under test. Argument 0 is put back to 0 so that the odd values land in the
                    // live group.
                    for (int32_t range = 358; range <= 368; ++range) {
                        std::vector<int32_t> a(32, v);
                        a[0] = 0;
                        Run(static_cast<S>(range), a, std::vector<std::string>(32, t));
                    }
                    QuickSkipActive = 0;
                    Run(S::SetObjectGroup, {1, 0, 0, 0, 0}, {"", "snow.spm"});
                    // The skip covers just the calls under test. It is off before them, so that
                    // the setup reaches live objects, and off again after them, because a command
                    // during a skip would change the record and leave the live group alone.
                    QuickSkipActive = static_cast<uint8_t>(skip);
                    for (const int32_t n : {v, 0, 1}) {
                        std::vector<int32_t> a(32, v);
                        a[0] = n;
                        Run(static_cast<S>(id), a, std::vector<std::string>(32, t));
                    }
                    QuickSkipActive = 0;
                    // The shortest interval used here, so that three passes are enough to spawn
                    // from the odd ranges before the frame is drawn.
                    Run(S::IntervalObjectGroup, {0, 1, 1});
                    Pass(3);
                    g_pObjectManager->RenderFrame(*target, 0, 0, true, true);
                    // The name takes the first 64 bytes of a record, so its last byte must stay
                    // zero however long the text was.
                    for (const ObjectGroupRecord& r : g_gameState.ObjectGroups) EXPECT_EQ(r.Name[63], '\0');
                    RebuildObjectGroups();
                    Pass();
                    // Group number -1 means all groups. The kill takes effect on the list in the
                    // Pass after it, hence the count of zero only then.
                    Run(S::DelObjectGroup, {-1});
                    Pass();
                    EXPECT_EQ(g_pObjectManager->LiveCount(), 0u);
                    // A command such as the fade may have left the main object waiting, and
                    // ClearGameState at the top of the round is not relied on to end that.
                    g_pMain->SetWait(WaitState::Run);
                }
            }
        }
    }
}

// A record from a damaged save: every integer field the same odd value, both
// bytes set, the name filling its field without an end; the rebuild makes
// what it can of it in bounded time and the group then spawns and draws.
TEST_F(GroupCommandsTest, RebuildingADamagedRecordStaysSafe) {
    SharedSurface target = CreateSharedSurface(64, 48, SurfaceKind::RenderTexture);
    ASSERT_TRUE(target);
    for (const int32_t v : kOddIntegers) {
        for (const bool named : {true, false}) {
            for (const bool spawnsEveryFrame : {false, true}) {
                SCOPED_TRACE(testing::Message() << v << " named " << named << " every frame " << spawnsEveryFrame);
                ObjectGroupRecord& r = g_gameState.ObjectGroups[5];
                std::memset(&r, 0, sizeof r);
                auto* ints = reinterpret_cast<int32_t*>(reinterpret_cast<char*>(&r) + 64);
                // The integers lie between the 64-byte name and byte 200, which makes (200 - 64) /
                // 4 = 34 of them. The two byte fields are set on their own below.
                for (size_t i = 0; i < (200 - 64) / 4; ++i) ints[i] = v;
                if (named) {
                    SetFieldText(r.Name, "snow.spm");
                } else {
                    std::memset(r.Name, 'x', sizeof r.Name);
                }
                r.AutoRotate = r.Paused = 0xFF;
                // Takes back the values that could keep the group from spawning: a long or
                // negative interval, the pause, and an Attribute of -1, which is how a deleted
                // record is marked.
                if (spawnsEveryFrame) {
                    r.IntervalLow = r.IntervalHigh = 1;
                    r.Paused = 0;
                    r.Attribute = 0;
                }
                RebuildObjectGroup(5);
                Pass(3);
                g_pObjectManager->RenderFrame(*target, 0, 0, true, true);
                Run(S::DelObjectGroup, {-1});
                Pass();
                EXPECT_EQ(g_pObjectManager->LiveCount(), 0u);
            }
        }
    }
}

// Reads by byte offset instead of by field name, so a field that moved within the record is
// noticed. The copy avoids reading the record through a pointer of another type; offset + 4 must
// stay within the record.
int32_t IntAt(const ObjectGroupRecord& r, size_t offset) {
    int32_t v = 0;
    std::memcpy(&v, reinterpret_cast<const char*>(&r) + offset, 4);
    return v;
}

// Each command writes its fields, converted, at the record's offsets.
TEST_F(GroupCommandsTest, CommandsWriteTheirFieldsAtTheirOffsets) {
    struct Field {
        size_t offset;
        int32_t value;
    };
    // The values show the units. Hundredths of a second become frames at 60 a second: 200 gives
    // 120, and the 0x20000 added to it is dropped. Percentages become parts of 256: 50 gives 128,
    // and -1 gives -2.56, cut to -2. Degrees become parts of 65536: 90 gives 16384. Rotation speed
    // is in hundredths of a degree: 100 gives 182. Offsets 148 and 152 hold a vertical speed or a
    // direction, depending on which command came last.
    const struct {
        S id;
        std::vector<int32_t> a;
        std::vector<Field> fields;
    } cases[] = {
        {S::IntervalObjectGroup, {4, 100, 0x20000 + 200}, {{112, 60}, {116, 120}}},
        {S::ClipObjectGroup, {4, -5, -6, 70, 80}, {{64, -5}, {68, -6}, {72, 70}, {76, 80}}},
        {S::MoveObjectGroup, {4, 1, 2, 3, 4}, {{80, 1}, {84, 2}, {88, 3}, {92, 4}}},
        // The speed range, and over the vector range as the live group has it.
        {S::MoveSpeedObjectGroup, {4, 50, 100, -50, 25},
         {{124, 128}, {128, 256}, {132, -128}, {136, 64}, {140, 128}, {144, 256}, {148, -128}, {152, 64}}},
        {S::MoveVectorObjectGroup, {4, 50, 100, 90, 180}, {{140, 128}, {144, 256}, {148, 16384}, {152, 32768}}},
        {S::ZoomObjectGroup, {4, 50, 150, -1, -1}, {{156, 128}, {160, 384}, {164, -2}, {168, -2}}},
        {S::RotateObjectGroup, {4, -90, 90}, {{172, -16384}, {176, 16384}}},
        {S::RotateSpeedObjectGroup, {4, 100, -100}, {{180, 182}, {184, -182}}},
        {S::ShakeObjectGroup, {4, 3, 7, 9}, {{188, 3}, {192, 7}, {196, 9}}},
        {S::FadeObjectGroup, {4, 100, 2, 50, 0}, {{100, 32}, {120, 128}}},
        {S::FadeObjectGroup, {4, 100, 99, 100, 0}, {{100, 0}, {120, 256}}},  // an unknown blend copies
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(ScriptCommandName(static_cast<int32_t>(k.id)));
        Run(S::SetObjectGroup, {4, 0, 2, 5, 0x40}, {"", "snow.spm"});
        const ObjectGroupRecord& r = Record(4);
        EXPECT_EQ(FieldText(r.Name), "snow.spm");
        EXPECT_EQ(IntAt(r, 96), 0x40);
        EXPECT_EQ(IntAt(r, 104), 2);
        EXPECT_EQ(IntAt(r, 108), 5);
        // Creation puts the four zoom fields back to 256, or 100 percent. The rows share group 4,
        // so this also shows that the zoom row leaves nothing behind for the next.
        for (size_t z = 156; z < 172; z += 4) EXPECT_EQ(IntAt(r, z), 256);
        Run(k.id, k.a);
        for (const Field& f : k.fields) EXPECT_EQ(IntAt(r, f.offset), f.value) << "offset " << f.offset;
    }
    // Any non-zero argument would not do as a stored value: the 5 is reduced to 1.
    Run(S::AutoRotateObjectGroup, {4, 5});
    EXPECT_EQ(Record(4).AutoRotate, 1);
    EXPECT_EQ(Run(S::ExistObjectGroup, {4}), 1);
    Run(S::DelObjectGroup, {4});
    EXPECT_EQ(Run(S::ExistObjectGroup, {4}), 0);
    EXPECT_EQ(Record(4).Attribute, -1);
    EXPECT_EQ(Run(S::ExistObjectGroup, {100}), 0);
}

TEST_F(GroupCommandsTest, LiveGroupsFollowTheCommandsExceptDuringAQuickSkip) {
    CScriptObjectGroup* g = Make(2);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->layer, ObjectLayer::Scene);
    // The default is the 64 x 48 screen with a margin of 100 on each side: 64 + 100 = 164 and 48 +
    // 100 = 148. New children are placed within the screen itself.
    EXPECT_EQ(g->cullRect, (Rect{-100, -100, 164, 148}));
    EXPECT_EQ(g->spawnRect, (Rect{0, 0, 64, 48}));
    // No interval has been set yet, so no spawn is due.
    EXPECT_EQ(g->Countdown(), -1);

    Run(S::IntervalObjectGroup, {2, 100, 100});
    EXPECT_EQ(g->Countdown(), 60);
    RandomSeed = 0;
    Run(S::IntervalObjectGroup, {2, 5, 10});  // 3..6 frames: a draw
    // The bounds 5 and 10 become 3 and 6 frames, four possible values. The first number drawn from
    // seed 0 is 38, and 38 % 4 = 2, so the countdown is 5.
    EXPECT_EQ(g->Countdown(), 3 + 38 % 4);
    Run(S::ZoomObjectGroup, {2, 50, 150, -1, -1});
    EXPECT_EQ(g->zoomXMin, 128);
    EXPECT_EQ(g->zoomXMax, 384);
    EXPECT_LT(g->zoomYMin, 0);
    Run(S::MoveSpeedObjectGroup, {2, 0, 100, 10, 20});
    EXPECT_TRUE(g->IsMoving());
    EXPECT_EQ(g->vectorSpeedMax, 256);
    // The speed command writes the vector range too, as a speed and not as an angle: 20 * 256 /
    // 100 = 51.2, cut to 51.
    EXPECT_EQ(g->directionMax, 51);

    // A second creation rewrites the record only.
    Run(S::SetObjectGroup, {2, 0, 1, 1, 0x80}, {"", "other.spm"});
    EXPECT_EQ(LiveObjectGroup(2), g);
    EXPECT_EQ(g->imageName, "snow.spm");
    // The record's zoom went back to 256 with the second creation, while the live group keeps the
    // 384 it was given.
    EXPECT_EQ(g->zoomXMax, 384);

    QuickSkipActive = 1;
    Run(S::ClipObjectGroup, {2, 1, 2, 3, 4});
    Run(S::DelObjectGroup, {-1});
    QuickSkipActive = 0;
    EXPECT_EQ(g->cullRect, (Rect{-100, -100, 164, 148}));
    EXPECT_EQ(LiveObjectGroup(2), g) << "a quick skip frees the records and kills nothing";
    EXPECT_EQ(Record(2).Attribute, -1);

    // The record is free already, yet the deletion must still find and kill the live group.
    Run(S::DelObjectGroup, {2});
    EXPECT_EQ(LiveObjectGroup(2), nullptr);
    // The handle lookup stops finding the group at once, but the object stays in memory until
    // DeleteKilled, so g may still be read here. A Pass before this line would leave it dangling.
    EXPECT_TRUE(g->IsDead());
}

TEST_F(GroupCommandsTest, TheFadesWaitEndsWithTheFadeAndPauseHoldsTheGroup) {
    CScriptObjectGroup* g = Make(1);
    Run(S::IntervalObjectGroup, {1, 1, 1});
    Pass(5);
    ASSERT_FALSE(g->Spawned().empty());
    Run(S::FadeObjectGroup, {1, 50, 0, 100, 1});  // 30 frames
    EXPECT_EQ(g_pMain->Wait, WaitState::ObjectGroup);
    EXPECT_EQ(g_pMain->ObjectWait, 16);
    EXPECT_EQ(g_pMain->WaitObjectNumber, 1);
    // 50 hundredths are 30 frames, so the wait must hold through 29 passes and end with the 30th.
    // UpdateWaitState is called by hand because Pass drives just the objects.
    for (int i = 0; i < 29; ++i) {
        Pass();
        g_pMain->UpdateWaitState();
        ASSERT_EQ(g_pMain->Wait, WaitState::ObjectGroup) << "pass " << i;
    }
    Pass();
    g_pMain->UpdateWaitState();
    EXPECT_NE(g_pMain->Wait, WaitState::ObjectGroup) << "over although newer children still fade out";

    // The argument is on or off, not a group number. The pause must reach the record, for a later
    // rebuild, as well as the group and the children it has spawned.
    Run(S::PauseAllObject, {1});
    EXPECT_EQ(Record(1).Paused, 1);
    EXPECT_TRUE(g->paused);
    EXPECT_EQ(g->Spawned().front()->frozen, 1);
    Run(S::PauseAllObject, {0});
    EXPECT_FALSE(g->paused);

    // Without a live group no wait.
    g_pMain->SetWait(WaitState::Run);
    Run(S::FadeObjectGroup, {7, 50, 0, 100, 1});
    EXPECT_EQ(g_pMain->Wait, WaitState::Run);
}

// A group rebuilt from its record after a load has the ranges the live group
// had, whichever order the commands came in; areas never set keep the
// defaults.
TEST_F(GroupCommandsTest, ARebuiltGroupMatchesTheLiveOne) {
    // The first two cases differ in order alone. Both commands write the vector fields, so the
    // later one decides them, and the rebuild has to reach the same result from the record without
    // knowing the order.
    const struct {
        const char* name;
        std::vector<std::pair<S, std::vector<int32_t>>> commands;
    } cases[] = {
        {"speed after vector",
         {{S::MoveVectorObjectGroup, {0, 50, 100, 90, 180}}, {S::MoveSpeedObjectGroup, {0, 10, 20, 30, 40}}}},
        {"vector after speed",
         {{S::MoveSpeedObjectGroup, {0, 10, 20, 30, 40}}, {S::MoveVectorObjectGroup, {0, 50, 100, 90, 180}}}},
        {"areas and the rest",
         {{S::ClipObjectGroup, {0, -1, -2, 300, 400}},
          {S::MoveObjectGroup, {0, 5, 6, 7, 8}},
          {S::ZoomObjectGroup, {0, 50, 150, -1, -1}},
          {S::RotateObjectGroup, {0, 10, 20}},
          {S::RotateSpeedObjectGroup, {0, 100, 200}},
          {S::ShakeObjectGroup, {0, 1, 2, 3}},
          {S::AutoRotateObjectGroup, {0, 1}},
          {S::PauseAllObject, {1}}}},
        {"nothing set", {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        CScriptObjectGroup* live = Make(0);
        ASSERT_TRUE(live);
        Run(S::IntervalObjectGroup, {0, 100, 200});
        for (const auto& [id, a] : k.commands) Run(id, a);
        // A duration of 0 applies the fade at once, so the alpha compared below is the final one
        // and not a step on the way.
        Run(S::FadeObjectGroup, {0, 0, 4, 50, 0});
        // Compared as a whole with the defaulted operator==. The lambda below fills it by
        // position, so a new member must go in at the same place in both.
        struct Ranges {
            Rect cull, spawn;
            std::vector<int32_t> values;
            uint8_t paused, faceMotion;
            int32_t drawFlags, alpha, layer;
            std::string name;
            bool operator==(const Ranges&) const = default;
        };
        const auto ranges = [](const CScriptObjectGroup& g) {
            return Ranges{g.cullRect,
                          g.spawnRect,
                          {g.rowMin, g.rowMax, g.intervalMin, g.intervalMax, g.speedXMin, g.speedXMax, g.speedYMin,
                           g.speedYMax, g.vectorSpeedMin, g.vectorSpeedMax, g.directionMin, g.directionMax,
                           g.zoomXMin, g.zoomXMax, g.zoomYMin, g.zoomYMax, g.angleMin, g.angleMax, g.spinMin,
                           g.spinMax, g.shakeFlags, g.shakePeriod, g.shakeAmplitude, g.attributes},
                          g.paused,
                          g.faceMotion,
                          g.drawFlags,
                          g.alpha,
                          g.layer,
                          g.imageName};
        };
        const Ranges expected = ranges(*live);
        // Kills the object through its handle because DelObjectGroup would free the record as
        // well, and the rebuild would have nothing to work from. The expected values were copied
        // before this, since the Pass deletes the live group.
        ObjectGroupHandles[0].Get()->Kill();
        Pass();
        RebuildObjectGroup(0);
        CScriptObjectGroup* rebuilt = LiveObjectGroup(0);
        ASSERT_TRUE(rebuilt);
        EXPECT_TRUE(ranges(*rebuilt) == expected);
        // A random first delay from the interval range (a moving group's
        // warm-up has run on from there).
        if (!rebuilt->IsMoving()) {
            EXPECT_GE(rebuilt->Countdown(), 60);
            EXPECT_LE(rebuilt->Countdown(), 120);
        }
        // One case leaves the pause on; it is lifted so that the next case starts from a running
        // group.
        Run(S::PauseAllObject, {0});
        Run(S::DelObjectGroup, {-1});
        Pass();
    }
}

TEST_F(GroupCommandsTest, TheRebuildMakesNothingOfAFreeRecordAndFillsTheScreenOfAMovingGroup) {
    // Group 3 has no record yet, and -1 and 100 are not usable numbers; none of the three may
    // queue an object.
    RebuildObjectGroup(3);
    RebuildObjectGroup(-1);
    RebuildObjectGroup(100);
    EXPECT_EQ(g_pObjectManager->NewCount(), 0u);

    Make(3);
    Run(S::IntervalObjectGroup, {3, 10, 10});
    Run(S::MoveVectorObjectGroup, {3, 100, 100, 90, 90});
    Run(S::FadeObjectGroup, {3, 0, 0, 100, 0});
    ObjectGroupHandles[3].Get()->Kill();
    Pass();
    RebuildObjectGroup(3);
    CScriptObjectGroup* g = LiveObjectGroup(3);
    ASSERT_TRUE(g);
    ASSERT_GT(g->Spawned().size(), 3u) << "the warm-up ran before the fade";
    // The fade must reach the children already made by the warm-up, not just later ones, and take
    // them to 256, which is 100 percent.
    for (const auto& child : g->Spawned()) {
        EXPECT_TRUE(child->IsFadeRunning());
        EXPECT_EQ(child->fade.to, 256);
    }
    // The children of the warm-up are committed at the end of the first pass
    // and updated from the second on.
    Pass(30);
    // The first pass only commits those children, so their 30 frames take 31 passes: still busy
    // after 30, done after one more.
    EXPECT_TRUE(g->IsBusy());
    Pass();
    EXPECT_FALSE(g->IsBusy()) << "30 frames";
}

}  // namespace
