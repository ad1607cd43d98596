// Scene objects and their weak handles: killing and deleting empty every
// handle, handles register once however they are assigned, children die
// with their parent, and a sprite set's rows and hit rectangles.
#include <gtest/gtest.h>

#include <memory>

#include "graphics/memory_surface.h"
#include "scene/anime.h"
#include "scene/object.h"
#include "scene/object_manager.h"
#include "scene/spm_file.h"
#include "spm_fixture.h"

namespace {

class ObjectHandleTest : public ::testing::Test {
protected:
    // Kill finds its queue through this global, so it is set before a test makes an object. The
    // manager itself is a fresh member for each test.
    void SetUp() override { g_pObjectManager = &manager; }
    void TearDown() override { g_pObjectManager = nullptr; }

    // A committed object owned by the manager.
    CObject* Live() {
        CObject* o = manager.Add(new CObject());
        manager.CommitNew();
        return o;
    }

    CObjectManager manager;
};

// Kill empties the handles at once but only queues the object, and a second Kill adds nothing to
// the queue. The object itself goes in DeleteKilled.
TEST_F(ObjectHandleTest, KillEmptiesEveryHandleAndQueuesTheObjectOnce) {
    CObject* o = Live();
    CObjectHandle a(o), b;
    b = a;
    EXPECT_EQ(o->CountReferrers(), 2u);
    o->Kill();
    o->Kill();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(manager.DeadCount(), 1u);
    // Emptied handles no longer touch the object's list.
    a = nullptr;
    b.Reset();
    manager.DeleteKilled();
    EXPECT_EQ(manager.LiveCount(), 0u);
}

TEST_F(ObjectHandleTest, AssigningRegistersExactlyOnce) {
    CObject* first = Live();
    CObject* second = Live();
    CObjectHandle h;
    h = first;
    // The same object again: a handle that registered without leaving first would count twice.
    h = first;
    EXPECT_EQ(first->CountReferrers(), 1u);
    CObjectHandle& same = h;
    // Assigning a handle to itself must not drop its only registration.
    h = same;
    EXPECT_EQ(h.Get(), first);
    EXPECT_EQ(first->CountReferrers(), 1u);
    h = second;
    EXPECT_EQ(first->CountReferrers(), 0u);
    EXPECT_EQ(second->CountReferrers(), 1u);
    {
        CObjectHandle copy(h);
        std::vector<CObjectHandle> moved(3, h);
        // Growing the vector puts its handles at new addresses, so each must be registered at its
        // new place and gone from the old. The five are h, copy and the three here.
        moved.reserve(100);
        EXPECT_EQ(second->CountReferrers(), 5u);
    }
    EXPECT_EQ(second->CountReferrers(), 1u);
    second->Kill();
    EXPECT_FALSE(h);
}

// The object never reached the manager, so the test deletes it, and its destructor must empty both
// the plain and the typed handle.
TEST_F(ObjectHandleTest, DeletingAnObjectThatWasNeverKilledEmptiesItsHandles) {
    auto* o = new CObject();
    CObjectHandle h(o);
    CObjectHandleOf<CObject> typed(o);
    delete o;
    EXPECT_FALSE(h);
    EXPECT_EQ(typed.Get(), nullptr);
}

TEST_F(ObjectHandleTest, AHandleToADeadObjectStaysSetUntilTheObjectIsDeleted) {
    CObject* parent = Live();
    auto* child = new CObject();
    child->Kill();  // a constructor whose resource is missing
    // AddChild answers null for a dead child but the manager still takes it over, so the caller
    // must not delete it. The parent's handle is made after Kill has run, which is why it stays
    // set until DeleteKilled.
    EXPECT_EQ(manager.AddChild(parent, child), nullptr);
    ASSERT_EQ(parent->children.size(), 1u);
    EXPECT_EQ(parent->children[0].Get(), child);
    manager.DeleteKilled();
    EXPECT_FALSE(parent->children[0]);
    parent->CompactChildren();
    EXPECT_TRUE(parent->children.empty());
}

TEST_F(ObjectHandleTest, KillingAParentKillsItsLiveChildren) {
    CObject* parent = Live();
    CObject* kids[3];
    for (CObject*& k : kids) k = manager.AddChild(parent, new CObject());
    manager.CommitNew();
    kids[1]->Kill();
    parent->CompactChildren();
    ASSERT_EQ(parent->children.size(), 2u);
    EXPECT_EQ(parent->children[0].Get(), kids[0]);
    EXPECT_EQ(parent->children[1].Get(), kids[2]);

    parent->Kill();
    EXPECT_TRUE(parent->children.empty());
    EXPECT_TRUE(kids[0]->IsDead());
    EXPECT_TRUE(kids[2]->IsDead());
    // These are kids[1] from before, the parent and its two remaining children. They are only
    // queued, so the raw pointers above could still be read.
    EXPECT_EQ(manager.DeadCount(), 4u);
    manager.DeleteKilled();
    EXPECT_EQ(manager.LiveCount(), 0u);
}

TEST_F(ObjectHandleTest, ANewObjectHasTheBaseDefaults) {
    CObject o;
    EXPECT_EQ(o.GetLayer(), 32);
    EXPECT_EQ(o.priority, 105029);
    EXPECT_EQ(o.parallaxNumX, 100);
    EXPECT_EQ(o.parallaxDenY, 100);
    EXPECT_EQ(o.offsetMask, -1);
    EXPECT_TRUE(o.IsInputEnabled());
    EXPECT_EQ(o.GetAlpha(), 0);
    // Filled beforehand so that the check fails unless GetClipRect writes an empty rectangle.
    Rect clip{1, 2, 3, 4};
    o.GetClipRect(clip);
    EXPECT_EQ(clip, Rect{});
}

// Right and bottom edges are outside: 100 x 50 at (10, 20) covers x 10 to 109 and y 20 to 69.
// Without an image nothing is hit.
TEST_F(ObjectHandleTest, HitRectCoversTheImageAtThePosition) {
    CObject o;
    auto image = std::make_shared<CMemorySurface>();
    ASSERT_TRUE(image->Create(100, 50, 0));
    EXPECT_FALSE(o.HitRect(0, 0));
    o.SetImage(image);
    o.SetPos(10, 20);
    const struct {
        int32_t x, y;
        bool hit;
    } rows[] = {{10, 20, true}, {109, 69, true}, {110, 20, false}, {10, 70, false}, {9, 20, false}};
    for (const auto& r : rows) EXPECT_EQ(o.HitTest(r.x, r.y), r.hit) << r.x << ", " << r.y;
}

TEST_F(ObjectHandleTest, SetPatternKeepsTheTimeOnlyBetweenRowsOfEqualLength) {
    // Rows 0 and 1 are 12 ticks long (frames of 4 ticks), row 2 is 8 ticks.
    SpmContent c = spm_fixture::Patterns(9);
    c.animations = {spm_fixture::Row({{3, 0}, {3, 1}, {3, 2}}), spm_fixture::Row({{3, 3}, {3, 4}, {3, 5}}),
                    spm_fixture::Row({{3, 6}, {3, 7}})};
    CObject o;
    o.anime = spm_fixture::Load(c);
    ASSERT_TRUE(o.anime);
    ASSERT_TRUE(o.SetPattern(0));
    o.SetPatternTime(7);
    ASSERT_TRUE(o.SetPattern(1));
    // Time 7 lies in the second frame of 4 ticks, so the kept time shows cell 4 of row 1. The
    // shorter row 2 starts at 0 with cell 6.
    EXPECT_EQ(o.GetPatternTime(), 7);
    EXPECT_EQ(o.GetCell(), 4);
    ASSERT_TRUE(o.SetPattern(2));
    EXPECT_EQ(o.GetPatternTime(), 0);
    EXPECT_EQ(o.GetCell(), 6);
    // A row outside 0 to 2 is refused and the current one stays.
    EXPECT_FALSE(o.SetPattern(3));
    EXPECT_FALSE(o.SetPattern(-1));
    EXPECT_EQ(o.GetPattern(), 2);

    // From a row the set does not have, the new row starts over.
    o.pattern = -1;
    o.patternTime = 5;
    ASSERT_TRUE(o.SetPattern(0));
    EXPECT_EQ(o.GetPatternTime(), 0);
}

}  // namespace
