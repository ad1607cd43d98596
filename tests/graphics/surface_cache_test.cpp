// The surface cache: sharing by name, the idle list within the byte limit,
// least recently released out first, and releases that do not match a
// reference.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/pack.h"
#include "graphics/memory_surface.h"
#include "graphics/memory_surface_manager.h"
#include "graphics/surface_kind.h"
#include "graphics/surface_manager.h"
#include "support/scoped_temp_folder.h"

namespace {

constexpr int64_t kMB = 1048576;

// A memory surface that tells the cache it is as large as the test says, and
// counts its destruction.
class SizedSurface final : public CMemorySurface {
public:
    // The destructor reports through the counter pointer, so a test can tell that a surface is
    // gone without touching it.
    SizedSurface(int64_t bytes, int* destroyed) : m_bytes(bytes), m_destroyed(destroyed) {}
    ~SizedSurface() override { ++*m_destroyed; }
    int64_t GetByteSize() const override { return m_bytes; }

private:
    int64_t m_bytes;
    int* m_destroyed;
};

// Replaces the two factory methods of the cache, so that tests can set the size of a surface and
// count how often one was made or destroyed, while the caching itself stays that of the base
// class.
class CountingManager final : public CSurfaceManager {
public:
    explicit CountingManager(int64_t limit) : CSurfaceManager(limit) {}
    CSurface* NewSurface() override {
        // Counted before anything is loaded, so a surface made for a load that then fails is
        // included.
        ++made;
        return new SizedSurface(surfaceBytes, &destroyed);
    }
    CSurface* NewHalfSurface() override {
        ++madeHalf;
        return new SizedSurface(surfaceBytes, &destroyed);
    }
    // Read when a surface is made, so a test must set it before the Get it is meant for; surfaces
    // made earlier keep their size.
    int64_t surfaceBytes = kMB;
    int made = 0;
    int madeHalf = 0;
    int destroyed = 0;
};

class SurfaceCacheTest : public ::testing::Test {
protected:
    // Writes four identical 2 x 2 pictures that differ in name alone. The tests tell them apart by
    // pointer, and the known colour shows that a file was really read.
    void SetUp() override {
        CMemorySurface picture;
        ASSERT_TRUE(picture.Create(2, 2, SurfaceKind::Texture));
        picture.Clear(0xFF102030);
        for (const char* name : {"a.png", "b.png", "c.png", "d.png"})
            ASSERT_TRUE(picture.SavePNG(folder.EnginePath() + "\\" + name, true));
        ASSERT_TRUE(pack.AddDirectory(folder.EnginePath()));
    }

    ScopedTempFolder folder;
    CPack pack;
};

TEST_F(SurfaceCacheTest, APictureIsLoadedOnceAndKeptAfterItsLastRelease) {
    CountingManager cache(32 * kMB);
    CSurface* first = cache.Get(&pack, "a.png", SurfaceKind::Texture);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.Get(&pack, "a.png", SurfaceKind::Texture), first);
    // Each Get adds a reference, whether it loads the picture or finds it.
    EXPECT_EQ(cache.GetReferenceCount(first), 2);
    EXPECT_EQ(cache.made, 1);
    EXPECT_EQ(first->GetPixel(1, 1), 0xFF102030u);

    EXPECT_TRUE(cache.Release(first));
    EXPECT_TRUE(cache.Release(first));
    // A count of 0 means known but idle, in contrast to the -1 for a surface the cache no longer
    // has.
    EXPECT_EQ(cache.GetReferenceCount(first), 0);
    EXPECT_TRUE(cache.IsIdle(first));
    EXPECT_EQ(cache.GetIdleBytes(), kMB);
    EXPECT_EQ(cache.destroyed, 0);

    EXPECT_EQ(cache.Get(&pack, "a.png", SurfaceKind::Texture), first) << "taken back, not loaded";
    EXPECT_EQ(cache.made, 1);
    EXPECT_FALSE(cache.IsIdle(first));
    // A picture taken back leaves the idle list, and its bytes no longer count against the limit.
    EXPECT_EQ(cache.GetIdleBytes(), 0);
}

TEST_F(SurfaceCacheTest, NamesAreComparedExactly) {
    CountingManager cache(32 * kMB);
    CSurface* lower = cache.Get(&pack, "a.png", SurfaceKind::Texture);
    // The pack finds the file under either spelling, but the cache compares names as they are
    // written, so one file ends up as two surfaces.
    CSurface* upper = cache.Get(&pack, "A.PNG", SurfaceKind::Texture);
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    EXPECT_NE(lower, upper);
    EXPECT_EQ(cache.made, 2);
    EXPECT_EQ(cache.Load(SurfaceKind::Texture, &pack, "a.png") == lower, false)
        << "Load always makes a new copy";
}

TEST_F(SurfaceCacheTest, IdlePicturesStayWithinTheLimitOldestOutFirst) {
    CountingManager cache(32 * kMB);
    // Chosen so that two idle pictures fit the 32 MB (24) and a third does not (36).
    cache.surfaceBytes = 12 * kMB;
    CSurface* a = cache.Get(&pack, "a.png", SurfaceKind::Texture);
    CSurface* b = cache.Get(&pack, "b.png", SurfaceKind::Texture);
    CSurface* c = cache.Get(&pack, "c.png", SurfaceKind::Texture);
    ASSERT_TRUE(a && b && c);
    // The order of the releases sets the age on the idle list, not the order in which the pictures
    // were loaded. Here both happen to be a, b, c.
    ASSERT_TRUE(cache.Release(a));
    ASSERT_TRUE(cache.Release(b));
    EXPECT_EQ(cache.GetIdleBytes(), 24 * kMB);
    ASSERT_TRUE(cache.Release(c));  // 36 MB > 32 MB: a goes
    EXPECT_EQ(cache.GetIdleBytes(), 24 * kMB);
    // The pointer serves only as a key here, since the surface behind it has been destroyed.
    EXPECT_EQ(cache.GetReferenceCount(a), -1);
    EXPECT_TRUE(cache.IsIdle(b));
    EXPECT_TRUE(cache.IsIdle(c));
    EXPECT_EQ(cache.destroyed, 1);

    // Taking b back makes c the oldest idle one.
    EXPECT_EQ(cache.Get(&pack, "b.png", SurfaceKind::Texture), b);
    // Loading d leaves the idle list alone: pictures in use do not count against the limit, so c
    // is still there.
    CSurface* d = cache.Get(&pack, "d.png", SurfaceKind::Texture);
    // Released before b, which puts d ahead of it in age; c remains the oldest and is the one to
    // go at the next release.
    ASSERT_TRUE(cache.Release(d));
    ASSERT_TRUE(cache.Release(b));  // c, d, b idle: 36 MB, c goes
    EXPECT_EQ(cache.GetReferenceCount(c), -1);
    EXPECT_TRUE(cache.IsIdle(d));
    EXPECT_TRUE(cache.IsIdle(b));

    // Throws out the idle pictures whatever their size. No references are left at this point, so
    // the cache ends up empty.
    cache.FlushUnused();
    EXPECT_EQ(cache.GetIdleBytes(), 0);
    EXPECT_EQ(cache.GetSurfaceCount(), 0u);
}

TEST_F(SurfaceCacheTest, WhatIsNeverKept) {
    struct Case {
        const char* name;
        int64_t bytes;
        bool blank;
    };
    // A picture must be smaller than the limit to be kept: 32 MB against a limit of 32 MB is
    // already destroyed at its release. The blank surface would fit easily but has no name under
    // which it could be found again.
    const Case cases[] = {{"exactly the limit", 32 * kMB, false},
                          {"above the limit", 40 * kMB, false},
                          {"a blank work surface", kMB, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new cache for each case, so the counters start at 0.
        CountingManager cache(32 * kMB);
        cache.surfaceBytes = c.bytes;
        CSurface* s = c.blank ? cache.CreateSurface(SurfaceKind::Texture, 4, 4)
                              : cache.Get(&pack, "a.png", SurfaceKind::Texture);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(cache.Release(s));
        EXPECT_EQ(cache.destroyed, 1);
        EXPECT_EQ(cache.GetSurfaceCount(), 0u);
        EXPECT_EQ(cache.GetIdleBytes(), 0);
    }
}

TEST_F(SurfaceCacheTest, ReleasesThatMatchNoReferenceChangeNothing) {
    CountingManager cache(32 * kMB);
    // A real surface that this cache did not make. It lives on the stack, so the release must
    // refuse it and not delete it.
    CMemorySurface stranger;
    EXPECT_FALSE(cache.Release(nullptr));
    EXPECT_FALSE(cache.Release(&stranger));

    // A second release of a picture lying on the idle list must not destroy
    // it under the list.
    CSurface* a = cache.Get(&pack, "a.png", SurfaceKind::Texture);
    ASSERT_TRUE(cache.Release(a));
    EXPECT_FALSE(cache.Release(a));
    EXPECT_TRUE(cache.IsIdle(a));
    EXPECT_EQ(cache.destroyed, 0);
    // The refused release must also leave the count intact: the picture can still be taken back,
    // with its pixels.
    EXPECT_EQ(cache.Get(&pack, "a.png", SurfaceKind::Texture), a);
    EXPECT_EQ(a->GetPixel(0, 0), 0xFF102030u);
}

TEST_F(SurfaceCacheTest, FailedAndEmptyNamesLoadNothing) {
    CountingManager cache(32 * kMB);
    EXPECT_EQ(cache.Get(&pack, "", SurfaceKind::Texture), nullptr);
    // An empty name is turned away before a surface is made, whereas a missing file may be noticed
    // only afterwards; that is why the next check compares two counters instead of expecting 0.
    EXPECT_EQ(cache.made, 0);
    EXPECT_EQ(cache.Get(&pack, "missing.png", SurfaceKind::Texture), nullptr);
    EXPECT_EQ(cache.destroyed, cache.made) << "the surface made for it is gone again";
    EXPECT_EQ(cache.GetSurfaceCount(), 0u);

    // The half-size flag asks for the half class and is not passed on.
    CSurface* half = cache.Get(&pack, "b.png", SurfaceKind::Texture | SurfaceKind::HalfSize);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(cache.madeHalf, 1);
    EXPECT_EQ(half->GetKind(), SurfaceKind::Texture);
}

TEST_F(SurfaceCacheTest, SharedPointersGiveTheirReferenceBack) {
    // The plain manager is enough here, because this test looks at counts and pointers and not at
    // sizes.
    CMemorySurfaceManager cache(32 * kMB);
    // LoadSharedSurface and CreateSharedSurface are given neither cache nor pack, so both globals
    // must point at the test's own objects. They are put back only after the inner block, when the
    // shared pointers have returned their references.
    g_pSurfaceManager = &cache;
    CPack* previousPack = g_pPack;
    g_pPack = &pack;
    {
        SharedSurface one = LoadSharedSurface("c.png");
        ASSERT_TRUE(one);
        SharedSurface two = LoadSharedSurface("c.png");
        EXPECT_EQ(one.get(), two.get());
        EXPECT_EQ(cache.GetReferenceCount(one.get()), 2);
        SharedSurface missing = LoadSharedSurface("none.png");
        EXPECT_FALSE(missing);
        SharedSurface blank = CreateSharedSurface(8, 4, SurfaceKind::RenderTexture);
        ASSERT_TRUE(blank);
        EXPECT_EQ(blank->GetWidth(), 8);
        // The picture with its two references and the blank surface; the failed load added
        // nothing.
        EXPECT_EQ(cache.GetSurfaceCount(), 2u);
    }
    EXPECT_EQ(cache.GetSurfaceCount(), 1u) << "the blank one is gone, the picture idle";
    EXPECT_EQ(cache.GetIdleCount(), 1u);
    g_pPack = previousPack;
    g_pSurfaceManager = nullptr;
}

}  // namespace
