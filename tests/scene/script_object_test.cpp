// Script objects: the priority from number and attribute band, killing all
// of them while group children and call objects live on, and the picture
// built from a CG table entry with its colour effect and second image.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "action_fixture.h"
#include "core/definition_tables.h"
#include "core/pack.h"
#include "graphics/memory_surface.h"
#include "graphics/surface_kind.h"
#include "scene/object_attr.h"
#include "scene/script_object.h"
#include "script/object_image_copies.h"
#include "support/scoped_temp_folder.h"

namespace {

using ScriptObjectTest = ActionFixture;

TEST_F(ScriptObjectTest, PriorityIsTheNumberPlusTheFirstMatchingBand) {
    const struct {
        int32_t attributes, priority;
    } cases[] = {
        {0, 7 + 2},
        {ObjectAttr::Message | ObjectAttr::Overlay, 7 + 103016},
        {ObjectAttr::System | ObjectAttr::Band1, 7 + 104016},
        {ObjectAttr::Overlay, 7 + 102002},
        {ObjectAttr::Band1, 7 + 101002},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        CScriptObject o(7, 0, 0, 4, 4, 0xFF000000, c.attributes, 0, 0, 0, 0);
        EXPECT_EQ(o.priority, c.priority);
        EXPECT_EQ(o.GetNumber(), 7);
    }
}

TEST_F(ScriptObjectTest, KillAllSparesGroupChildrenAndCallObjects) {
    CScriptObject* numbered[3];
    for (int32_t i = 0; i < 3; ++i) {
        numbered[i] = new CScriptObject(i);
        g_pObjectManager->Add(numbered[i]);
    }
    CScriptObject* children[2];
    for (int32_t i = 0; i < 2; ++i) {
        children[i] = new CScriptObject(-1);
        children[i]->groupChild = 1;
        g_pObjectManager->Add(children[i]);
    }
    auto* call = new CScriptObject(50);
    call->callObject = 1;
    g_pObjectManager->Add(call);
    g_pObjectManager->CommitNew();
    ObjectImageCopies[3].assign(10, 0xFF000000);
    ObjectImageCopies[999].assign(1, 0);
    EXPECT_EQ(ScriptObjectRegistry.size(), 6u);

    CScriptObject::KillAll();
    for (CScriptObject* o : numbered) EXPECT_TRUE(o->IsDead());
    for (CScriptObject* o : children) EXPECT_FALSE(o->IsDead());
    EXPECT_FALSE(call->IsDead());
    for (const auto& copy : ObjectImageCopies) EXPECT_TRUE(copy.empty());
    // Dead ones stay registered until the manager deletes them.
    EXPECT_EQ(ScriptObjectRegistry.size(), 6u);
    g_pObjectManager->DeleteKilled();
    EXPECT_EQ(ScriptObjectRegistry.size(), 3u);
}

class CGEntryTest : public ActionFixture {
protected:
    void SetUp() override {
        ActionFixture::SetUp();
        // a.png: 3 x 1, grey 200 with a red left pixel; b.png: one opaque
        // blue pixel and one fully transparent one.
        CMemorySurface a;
        ASSERT_TRUE(a.Create(3, 1, SurfaceKind::Texture));
        a.SetPixel(0, 0, 0xFFC80000);
        a.SetPixel(1, 0, 0xFFC8C8C8);
        a.SetPixel(2, 0, 0xFFC8C8C8);
        ASSERT_TRUE(a.SavePNG(folder.EnginePath() + "\\a.png", true));
        CMemorySurface b;
        ASSERT_TRUE(b.Create(2, 1, SurfaceKind::Texture));
        b.SetPixel(0, 0, 0xFF0000FF);
        b.SetPixel(1, 0, 0x00FFFFFF);
        ASSERT_TRUE(b.SavePNG(folder.EnginePath() + "\\b.png", true));
        ASSERT_TRUE(pack.AddDirectory(folder.EnginePath()));
        g_pPack = &pack;
        CGTable.resize(3);
        CGTable[0].imageName = "a.png";
        CGTable[1].imageName = "a.png";
        CGTable[1].secondImageName = "b.png";
        CGTable[1].secondX = 1;
        CGTable[2].imageName = "missing.png";
    }
    void TearDown() override {
        CGTable.clear();
        g_pPack = nullptr;
        ActionFixture::TearDown();
    }
    static std::vector<Pixel32> Row(CScriptObject& o) {
        std::vector<Pixel32> out;
        for (int32_t x = 0; x < o.image->GetWidth(); ++x) out.push_back(o.image->GetPixel(x, 0));
        return out;
    }

    ScopedTempFolder folder;
    CPack pack;
};

TEST_F(CGEntryTest, FirstImageSetsTheSizeAndTheSecondBlendsOverIt) {
    CScriptObject plain(3, CScriptObject::CGEntry{0}, 0, 0, 0, 0, 0, 5, 6);
    ASSERT_FALSE(plain.IsDead());
    EXPECT_EQ(plain.width, 3);
    EXPECT_EQ(plain.height, 1);
    EXPECT_EQ(plain.GetX(), 5);
    EXPECT_EQ(plain.GetY(), 6);
    EXPECT_EQ(plain.zoomCentreX, 1);
    EXPECT_TRUE(plain.attributes & ObjectAttr::PlainDraw);
    EXPECT_EQ(Row(plain), (std::vector<Pixel32>{0xFFC80000, 0xFFC8C8C8, 0xFFC8C8C8}));

    CScriptObject both(4, CScriptObject::CGEntry{1}, 0, 0, 0, 0, 0, 0, 0);
    // b.png at x = 1: its blue pixel over the middle, its clear one leaves
    // the right pixel as it was.
    EXPECT_EQ(Row(both), (std::vector<Pixel32>{0xFFC80000, 0xFF0000FF, 0xFFC8C8C8}));
}

TEST_F(CGEntryTest, MirroredAndDarkenedByTheEffectWord) {
    // 0x10001 with 50: darken to 50 x 256 / 100 = 128 (200 x 128 >> 8 = 100),
    // mirrored so that the red pixel lands on the right.
    CScriptObject o(3, CScriptObject::CGEntry{0}, 0, 0x10001, 50, 0, 0, 0, 0);
    EXPECT_EQ(Row(o), (std::vector<Pixel32>{0xFF646464, 0xFF646464, 0xFF640000}));
}

TEST_F(CGEntryTest, MissingImageOrIndexOutsideTheTableKillsTheObject) {
    for (int32_t index : {2, 3, -1}) {
        SCOPED_TRACE(index);
        auto* o = new CScriptObject(3, CScriptObject::CGEntry{index}, 0, 0, 0, 0, 0, 0, 0);
        EXPECT_TRUE(o->IsDead());
        EXPECT_EQ(g_pObjectManager->Add(o), nullptr);
        g_pObjectManager->DeleteKilled();
    }
    EXPECT_TRUE(ScriptObjectRegistry.empty());
}

}  // namespace
