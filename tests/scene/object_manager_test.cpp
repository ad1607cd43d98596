// The object manager: commit in creation order, update passes by layer mask
// with the update-again rule, deferred deletion, the stable priority order of
// drawing and the drawing position of a layer pass.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "graphics/memory_surface.h"
#include "scene/object.h"
#include "scene/object_attr.h"
#include "scene/object_manager.h"

namespace {

// Writes its name into a shared log on every update and draw.
class LoggingObject : public CObject {
public:
    // The log is borrowed and must outlive the object. The fixture's log does, as TearDown deletes
    // the manager first.
    LoggingObject(std::string name, std::vector<std::string>* log, int32_t objectLayer = ObjectLayer::Scene)
        : name_(std::move(name)), log_(log) {
        layer = objectLayer;
    }
    // The name is logged before the callback runs, so the entry keeps its place whatever the
    // callback makes or kills.
    void Update() override {
        log_->push_back(name_);
        if (onUpdate) onUpdate(*this);
    }
    // Records the offsets the manager worked out and, for an object with a clip of its own, the
    // clip set on the target at that moment.
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override {
        std::string entry = name_ + "@" + std::to_string(offsetX) + "," + std::to_string(offsetY);
        if (clip != Rect{}) {
            const Rect& c = target.GetClipRect();
            entry += " clip " + std::to_string(c.left) + "," + std::to_string(c.top) + "," + std::to_string(c.right) +
                     "," + std::to_string(c.bottom);
        }
        log_->push_back(entry);
    }
    void GetClipRect(Rect& out) override { out = clip; }

    std::function<void(LoggingObject&)> onUpdate;
    Rect clip;

private:
    std::string name_;
    std::vector<std::string>* log_;
};

class ObjectManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager = new CObjectManager();
        g_pObjectManager = manager;
    }
    void TearDown() override {
        // Deleted while the global still points to it, so objects destroyed here can still reach
        // their manager through that pointer.
        delete manager;
        g_pObjectManager = nullptr;
    }

    LoggingObject* Make(const std::string& name, int32_t layer = ObjectLayer::Scene) {
        return new LoggingObject(name, &log, layer);
    }
    // Reads the names by updating each object, since the list holds plain CObject pointers. This
    // runs onUpdate callbacks too and empties the shared log.
    std::vector<std::string> Names(const std::list<CObject*>& list) {
        std::vector<std::string> out;
        log.clear();
        for (CObject* o : list) o->Update();
        out.swap(log);
        return out;
    }

    CObjectManager* manager = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

// Children are added before their parent here, yet the commit goes by the serial taken at
// construction, so P comes first. Once committed, an object's serial is -1.
TEST_F(ObjectManagerTest, CommitFollowsConstructionNotAdding) {
    LoggingObject* p = Make("P");
    LoggingObject* c1 = Make("C1");
    LoggingObject* c2 = Make("C2");
    manager->AddChild(p, c1);
    manager->AddChild(p, c2);
    manager->Add(p);
    EXPECT_EQ(manager->NewCount(), 3u);
    manager->CommitNew();
    EXPECT_EQ(Names(manager->AllList()), (Log{"P", "C1", "C2"}));
    EXPECT_EQ(Names(manager->DrawList()), (Log{"P", "C1", "C2"}));
    EXPECT_EQ(p->GetSerial(), -1);
    // The serial counter starts again after a commit.
    LoggingObject* next = Make("N");
    EXPECT_EQ(next->GetSerial(), 0);
    // Handed over so that the manager deletes it.
    manager->Add(next);
}

// A set bit skips the layer of that value: 0x30 leaves out 16 and 32, 0x8E leaves out 2, 4 and 8.
// Bit 0x80 matches none of the seven layers.
TEST_F(ObjectManagerTest, UpdateMasksSkipTheirLayers) {
    const int32_t layers[] = {ObjectLayer::Transition, ObjectLayer::Scene, ObjectLayer::NoCapture,
                              ObjectLayer::Overlay,    ObjectLayer::Message, ObjectLayer::System,
                              ObjectLayer::Sound};
    for (int32_t l : layers) manager->Add(Make(std::to_string(l), l));
    manager->CommitNew();
    const struct {
        int32_t mask;
        Log updated;
    } rows[] = {
        {0x00, {"1", "2", "4", "8", "16", "32", "64"}},
        {0x30, {"1", "2", "4", "8", "64"}},
        {0x8E, {"1", "16", "32", "64"}},
        {0x82, {"1", "4", "8", "16", "32", "64"}},
        {0xB2, {"1", "4", "8", "64"}},
    };
    for (const auto& row : rows) {
        log.clear();
        manager->UpdateAll(row.mask);
        EXPECT_EQ(log, row.updated) << "mask 0x" << std::hex << row.mask;
    }
}

TEST_F(ObjectManagerTest, ObjectsMadeOrKilledInAPassWaitForTheManager) {
    LoggingObject* a = Make("A");
    LoggingObject* b = Make("B");
    manager->Add(a);
    manager->Add(b);
    manager->CommitNew();
    // B stands after A in the list, so its death here must keep the same pass from reaching it,
    // and the object added here must wait for CommitNew.
    a->onUpdate = [&](LoggingObject& self) {
        manager->Add(Make("A-made"));
        self.onUpdate = nullptr;
        b->Kill();
        // Deleting inside the walk waits for its end.
        manager->DeleteKilled();
    };
    manager->UpdateAll(0);
    EXPECT_EQ(log, (Log{"A"}));
    // B is still in the queue after the pass; the DeleteKilled call below is what removes it.
    EXPECT_EQ(manager->DeadCount(), 1u);
    manager->CommitNew();
    manager->DeleteKilled();
    log.clear();
    manager->UpdateAll(0);
    EXPECT_EQ(log, (Log{"A", "A-made"}));
}

TEST_F(ObjectManagerTest, AnObjectThatKilledItselfIsTakenButNeverUpdated) {
    LoggingObject* failed = Make("F");
    failed->Kill();
    // Null tells the caller that the object is dead, but the manager has taken it and deletes it
    // with the other killed ones.
    EXPECT_EQ(manager->Add(failed), nullptr);
    manager->CommitNew();
    manager->UpdateAll(0);
    EXPECT_TRUE(log.empty());
    manager->DeleteKilled();
    EXPECT_EQ(manager->LiveCount(), 0u);
}

// Runs a callback as it is deleted, as a call object runs its last bank.
class LastWordsObject : public CObject {
public:
    // The callbacks hold references to locals of the test, so these objects must be gone before
    // the test body returns.
    explicit LastWordsObject(std::function<void()> lastWords) : lastWords_(std::move(lastWords)) {}
    ~LastWordsObject() override { lastWords_(); }

private:
    std::function<void()> lastWords_;
};

// A nested DeleteKilled from a destructor works at once, unlike one from inside an update pass.
// The bystander is queued along with the caller, so the inner call runs while the outer one still
// has work in hand.
TEST_F(ObjectManagerTest, ADestructorThatKillsAndDeletesAnotherObjectLeavesTheListsWhole) {
    bool musicGone = false, goneAtOnce = false;
    auto* music = new LastWordsObject([&] { musicGone = true; });
    auto* caller = new LastWordsObject([&] {
        // The music stops there and then, while the outer deletion runs.
        music->Kill();
        manager->DeleteKilled();
        goneAtOnce = musicGone;
    });
    LoggingObject* bystander = Make("bystander");
    manager->Add(music);
    manager->Add(caller);
    manager->Add(bystander);
    manager->CommitNew();
    caller->Kill();
    bystander->Kill();
    manager->DeleteKilled();
    EXPECT_TRUE(goneAtOnce);
    EXPECT_EQ(manager->LiveCount(), 0u);
    EXPECT_EQ(manager->DeadCount(), 0u);
    EXPECT_TRUE(manager->DrawList().empty());
}

// An object that asks again is moved to the end of the list and run there, so the order changes
// for later passes too: A, B, C becomes B, C, A.
TEST_F(ObjectManagerTest, UpdateAgainRunsOnceMoreAtTheEndAndIsBounded) {
    for (const char* n : {"A", "B", "C"}) manager->Add(Make(n));
    manager->CommitNew();
    auto* a = static_cast<LoggingObject*>(manager->AllList().front());
    int again = 1;
    a->onUpdate = [&](LoggingObject& self) {
        // The counter is 1 on the first run, which asks, and 0 on the second, which does not.
        if (again-- > 0) self.RequestUpdateAgain();
    };
    manager->UpdateAll(0);
    EXPECT_EQ(log, (Log{"A", "B", "C", "A"}));
    EXPECT_EQ(Names(manager->AllList()), (Log{"B", "C", "A"}));
    EXPECT_TRUE(a->updated);

    // The last object of the list asks again too.
    log.clear();
    again = 1;
    manager->UpdateAll(0);
    EXPECT_EQ(log, (Log{"B", "C", "A", "A"}));

    // One that asks on every run cannot hold the pass.
    log.clear();
    a->onUpdate = [](LoggingObject& self) { self.RequestUpdateAgain(); };
    manager->UpdateAll(0);
    // The first run plus the permitted repeats. The request flag must be cleared at the limit, or
    // it would carry over into the next pass.
    EXPECT_EQ(std::count(log.begin(), log.end(), "A"), 1 + CObjectManager::kMaxUpdateRepeats);
    EXPECT_FALSE(a->updateAgain);
}

// Each sort starts from the order the last one left. Raising A to 6 puts it after B, and back at 5
// it stays there, because equal priorities are not swapped. Lower values draw first.
TEST_F(ObjectManagerTest, EqualPrioritiesKeepTheOrderTheyReached) {
    LoggingObject* a = Make("A");
    LoggingObject* b = Make("B");
    LoggingObject* low = Make("low");
    a->SetPriority(5);
    b->SetPriority(5);
    low->SetPriority(1);
    for (CObject* o : {static_cast<CObject*>(a), static_cast<CObject*>(b), static_cast<CObject*>(low)})
        manager->Add(o);
    manager->CommitNew();
    CMemorySurface target;
    ASSERT_TRUE(target.Create(4, 4, 0));
    const auto drawOrder = [&] {
        log.clear();
        manager->SortDrawList();
        manager->DrawLayers(ObjectLayer::Scene, target, 0, 0, 0, 0);
        return log;
    };
    EXPECT_EQ(drawOrder(), (Log{"low@0,0", "A@0,0", "B@0,0"}));
    a->SetPriority(6);
    EXPECT_EQ(drawOrder(), (Log{"low@0,0", "B@0,0", "A@0,0"}));
    a->SetPriority(5);
    EXPECT_EQ(drawOrder(), (Log{"low@0,0", "B@0,0", "A@0,0"}));
}

// The scroll is (10, -7) and the shake (2, 4). For half, x is 2 + 2 - 5 - 3 = -4 and y is 4 + 3 =
// 7. For clipped, which scrolls in full, x is 2 + 2 - 10 = -6 and y is 4 + 7 = 11.
TEST_F(ObjectManagerTest, DrawingPositionsFollowShakeParallaxAndClip) {
    LoggingObject* fixed = Make("fixed");
    // No share of the scroll and, with mask 0, none of the shake: just the layer offset is left.
    fixed->parallaxNumX = fixed->parallaxNumY = 0;
    fixed->offsetMask = 0;
    LoggingObject* half = Make("half");
    half->parallaxNumX = half->parallaxNumY = 50;
    half->parallaxSubX = 3;
    LoggingObject* clipped = Make("clipped");
    clipped->clip = Rect{1, 1, 3, 3};
    // On another layer, so it must not appear in the log of a Scene pass.
    LoggingObject* system = Make("system", ObjectLayer::System);
    for (CObject* o : {static_cast<CObject*>(fixed), static_cast<CObject*>(half), static_cast<CObject*>(clipped),
                       static_cast<CObject*>(system)}) {
        manager->Add(o);
    }
    manager->CommitNew();
    manager->layerOffsetX = 2;
    CMemorySurface target;
    ASSERT_TRUE(target.Create(8, 8, 0));
    manager->DrawLayers(ObjectLayer::Scene, target, 10, -7, 2, 4);
    // x = (shake & mask) + layer offset - scroll * num / den - sub; -7 * 50 /
    // 100 truncates to -3.
    // The clip moves by the layer offset and stays inside the target.
    EXPECT_EQ(log, (Log{"fixed@2,0", "half@-4,7", "clipped@-6,11 clip 3,1,5,3"}));
    // The clip of one object is put back for the next.
    EXPECT_EQ(target.GetClipRect(), (Rect{0, 0, 8, 8}));
}

// LiveCount counts committed objects and NewCount the waiting ones. The child dies through its
// parent even though it was never committed, while lone has no parent to take it along.
TEST_F(ObjectManagerTest, KillAllTakesChildrenStillNewButSparesLoneNewObjects) {
    LoggingObject* parent = Make("P");
    manager->Add(parent);
    manager->CommitNew();
    CObjectHandle child(manager->AddChild(parent, Make("child")));
    CObjectHandle lone(manager->Add(Make("lone")));
    manager->KillAll();
    EXPECT_FALSE(child);
    EXPECT_TRUE(lone);
    EXPECT_EQ(manager->LiveCount(), 0u);
    EXPECT_EQ(manager->NewCount(), 1u);
    // The manager's destructor still deletes it.
}

}  // namespace

namespace {

// The bits are tried in the order 0x80, 0x02, 0x40, 0x20, not by value, so 0x02 wins over 0x40.
// Bit 0x01 keeps the Scene layer and only raises the band, and it changes nothing once one of the
// others has matched.
TEST(ObjectAttrTest, TheFirstMatchingBitChoosesLayerAndBand) {
    const struct {
        int32_t attr, layer, band;
    } rows[] = {
        {0x00, ObjectLayer::Scene, 2},
        {0x01, ObjectLayer::Scene, 101002},
        {0x20, ObjectLayer::NoCapture, 2},
        {0x40 | 0x20 | 0x01, ObjectLayer::Overlay, 102002},
        {0x02 | 0x40 | 0x20, ObjectLayer::Message, 103016},
        {0x80 | 0x02 | 0x40 | 0x01, ObjectLayer::System, 104016},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(LayerOfAttr(row.attr), row.layer) << std::hex << row.attr;
        EXPECT_EQ(PriorityBand::Of(row.attr), row.band) << std::hex << row.attr;
    }
}

}  // namespace
