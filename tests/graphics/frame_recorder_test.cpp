// The frame recorder keeps the screen's drawing until the frame ends and
// leaves out a frame that would draw what the last one drew. Whatever it
// keeps or leaves out, the screen must end as immediate drawing leaves it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "graphics/draw_mode.h"
#include "graphics/frame_recorder.h"
#include "graphics/memory_half_surface.h"
#include "graphics/memory_surface.h"
#include "graphics/memory_surface_manager.h"
#include "graphics/surface_manager.h"
#include "surface_test_util.h"

namespace {

using surface_test::Make;
using surface_test::Pixels;

std::unique_ptr<CMemorySurface> Noise(int32_t w, int32_t h, uint32_t seed) {
    auto s = Make(w, h);
    std::mt19937 random(seed);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) s->SetPixel(x, y, random());
    return s;
}

// A frame of every kind of operation, some under a clip rectangle.
void DrawFrame(CSurface& screen, CSurface& a, CSurface& b) {
    screen.Clear(0xFF102030u);
    a.Blt(screen, 3, 2, Rect{0, 0, 20, 10}, DrawMode::Copy, 256);
    b.AlphaBlt(screen, 10, 5, Rect{2, 2, 18, 14}, DrawMode::Blend, 180);
    const Rect clip{4, 4, 30, 20};
    screen.SetClipRect(&clip);
    a.BltStretch(screen, Rect{0, 0, 40, 24}, Rect{0, 0, 10, 6}, DrawMode::Add, 200);
    b.AlphaBltRotate(screen, Rect{5, 5, 25, 20}, Rect{0, 0, 20, 15}, 15, 12, 4000, 0, 0, DrawMode::Copy, 256);
    screen.SetClipRect(nullptr);
    screen.FillRect(1, 1, 9, 4, 0x80FF0000u, DrawMode::Blend, 128);
    screen.Line2(0, 23, 39, 0, 0xFF00FF00u, 0xFF0000FFu, DrawMode::Add, 256);
    a.RuleBltQuad(screen, Quad{{{1, 1}, {30, 3}, {28, 20}, {2, 18}}}, Rect{0, 0, 20, 10}, DrawMode::Darken, 100);
}

struct World {
    std::unique_ptr<CMemorySurface> screen = Make(40, 24);
    std::unique_ptr<CMemorySurface> a = Noise(20, 10, 1);
    std::unique_ptr<CMemorySurface> b = Noise(20, 15, 2);
    CFrameRecorder recorder;

    bool Recorded(const std::function<void()>& draw) {
        recorder.Begin(*screen);
        draw();
        return recorder.End();
    }
    std::vector<Pixel32> Direct(const std::function<void(CSurface&)>& draw) {
        auto other = Make(40, 24);
        draw(*other);
        return Pixels(*other);
    }
};

TEST(FrameRecorder, AFrameDrawsAsDirectDrawingAndTheSameFrameAgainDrawsNothing) {
    World w;
    EXPECT_TRUE(w.Recorded([&] { DrawFrame(*w.screen, *w.a, *w.b); }));
    const std::vector<Pixel32> drawn = Pixels(*w.screen);
    EXPECT_EQ(drawn, w.Direct([&](CSurface& s) { DrawFrame(s, *w.a, *w.b); }));
    const uint64_t version = w.screen->GetVersion();
    EXPECT_FALSE(w.Recorded([&] { DrawFrame(*w.screen, *w.a, *w.b); }));
    EXPECT_EQ(w.screen->GetVersion(), version) << "a frame left out leaves the screen untouched";
    EXPECT_EQ(Pixels(*w.screen), drawn);
}

// Every way a source's pixels can change between two frames makes the next
// frame draw, and draw the new pixels.
TEST(FrameRecorder, ASourceChangedBetweenFramesIsDrawnAgain) {
    const std::vector<std::pair<std::string, std::function<void(CMemorySurface&, CSurface&)>>> changes = {
        {"SetPixel", [](CMemorySurface& s, CSurface&) { s.SetPixel(1, 1, 0xFFFFFFFFu); }},
        {"FillRect", [](CMemorySurface& s, CSurface&) { s.FillRect(0, 0, 5, 5, 0xFF00FF00u, DrawMode::Copy, 256); }},
        {"drawn onto", [](CMemorySurface& s, CSurface& other) { other.Blt(s, 2, 2, Rect{0, 0, 4, 4}, DrawMode::Copy, 256); }},
        {"pixels written", [](CMemorySurface& s, CSurface&) { s.GetPixels()[3] = 0xFF123456u; }},
        {"made anew", [](CMemorySurface& s, CSurface&) { s.Create(20, 10, 0); }},
        {"cleared", [](CMemorySurface& s, CSurface&) { s.Clear(0xFF654321u); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        World w;
        w.Recorded([&] { DrawFrame(*w.screen, *w.a, *w.b); });
        w.Recorded([&] { DrawFrame(*w.screen, *w.a, *w.b); });
        change(*w.a, *w.b);
        EXPECT_TRUE(w.Recorded([&] { DrawFrame(*w.screen, *w.a, *w.b); }));
        EXPECT_EQ(Pixels(*w.screen), w.Direct([&](CSurface& s) { DrawFrame(s, *w.a, *w.b); }));
    }
}

// Frames that differ in an argument, a clip rectangle or the screen's own
// pixels are drawn.
TEST(FrameRecorder, AnythingElseThatDiffersIsDrawn) {
    World w;
    w.Recorded([&] { DrawFrame(*w.screen, *w.a, *w.b); });
    EXPECT_TRUE(w.Recorded([&] {
        DrawFrame(*w.screen, *w.a, *w.b);
        w.a->Blt(*w.screen, 0, 0, Rect{0, 0, 2, 2}, DrawMode::Copy, 256);
    }));
    EXPECT_TRUE(w.Recorded([&] {
        DrawFrame(*w.screen, *w.a, *w.b);
        w.a->Blt(*w.screen, 0, 0, Rect{0, 0, 2, 2}, DrawMode::Copy, 255);
    }));
    EXPECT_TRUE(w.Recorded([&] {
        DrawFrame(*w.screen, *w.a, *w.b);
        const Rect clip{0, 0, 1, 1};
        w.screen->SetClipRect(&clip);
        w.a->Blt(*w.screen, 0, 0, Rect{0, 0, 2, 2}, DrawMode::Copy, 255);
        w.screen->SetClipRect(nullptr);
    }));
    w.screen->SetPixel(0, 0, 0);
    EXPECT_TRUE(w.Recorded([&] {
        DrawFrame(*w.screen, *w.a, *w.b);
        const Rect clip{0, 0, 1, 1};
        w.screen->SetClipRect(&clip);
        w.a->Blt(*w.screen, 0, 0, Rect{0, 0, 2, 2}, DrawMode::Copy, 255);
        w.screen->SetClipRect(nullptr);
    })) << "the screen was written between the frames";
}

// Inside a frame the order of drawing holds: a source written after a kept
// drawing read it, the screen read back or drawn from, and a source that goes
// away all see the kept drawing run first.
TEST(FrameRecorder, WritesInsideAFrameKeepTheOrderOfDrawing) {
    struct Case {
        std::string name;
        std::function<void(CSurface& screen, CMemorySurface& a, CSurface& b)> frame;
    };
    const std::vector<Case> cases = {
        {"a source written after it was drawn",
         [](CSurface& screen, CMemorySurface& a, CSurface&) {
             a.Blt(screen, 0, 0, Rect{0, 0, 20, 10}, DrawMode::Copy, 256);
             a.FillRect(0, 0, 20, 10, 0xFF00FF00u, DrawMode::Copy, 256);
             a.Blt(screen, 20, 10, Rect{0, 0, 20, 10}, DrawMode::Copy, 256);
         }},
        {"the screen drawn from",
         [](CSurface& screen, CMemorySurface& a, CSurface& b) {
             a.Blt(screen, 0, 0, Rect{0, 0, 20, 10}, DrawMode::Copy, 256);
             screen.Blt(b, 0, 0, Rect{0, 0, 20, 15}, DrawMode::Copy, 256);
             b.Blt(screen, 20, 5, Rect{0, 0, 20, 15}, DrawMode::Copy, 256);
         }},
        {"the screen's pixels looked at",
         [](CSurface& screen, CMemorySurface& a, CSurface&) {
             a.Blt(screen, 0, 0, Rect{0, 0, 20, 10}, DrawMode::Copy, 256);
             screen.GetPixels()[0] = 0xFFABCDEFu;
         }},
        {"a source that goes away",
         [](CSurface& screen, CMemorySurface&, CSurface&) {
             auto passing = Noise(8, 8, 9);
             passing->Blt(screen, 4, 4, Rect{0, 0, 8, 8}, DrawMode::Copy, 256);
             auto half = std::make_unique<CMemoryHalfSurface>();
             half->Create(16, 16, 0);
             half->Clear(0xFF336699u);
             half->Blt(screen, 20, 4, Rect{0, 0, 16, 16}, DrawMode::Copy, 256);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World direct, recorded;
        c.frame(*direct.screen, *direct.a, *direct.b);
        recorded.Recorded([&] { c.frame(*recorded.screen, *recorded.a, *recorded.b); });
        EXPECT_EQ(Pixels(*recorded.screen), Pixels(*direct.screen));
        EXPECT_EQ(Pixels(*recorded.a), Pixels(*direct.a));
        EXPECT_EQ(Pixels(*recorded.b), Pixels(*direct.b));
    }
}

// A source that counts how often it is drawn.
class Counted final : public CMemorySurface {
public:
    void DoBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect, uint32_t mode, int32_t param) override {
        ++drawn;
        CMemorySurface::DoBlt(dst, x, y, srcRect, mode, param);
    }
    int drawn = 0;
};

// A frame that changes only in its last operations starts from the copy of
// the screen an earlier frame left where the change begins, and ends as
// direct drawing does.
TEST(FrameRecorder, AFrameThatChangesAtItsEndDrawsOnlyItsEnd) {
    CMemorySurfaceManager cache(64 << 20);
    g_pSurfaceManager = &cache;
    World w;
    Counted still;
    still.Create(20, 10, 0);
    still.Clear(0xFF445566u);
    auto frame = [&](CSurface& screen, int32_t typed) {
        DrawFrame(screen, *w.a, *w.b);
        for (int32_t i = 0; i < 12; ++i) still.Blt(screen, i, i, Rect{0, 0, 20, 10}, DrawMode::Blend, 100);
        // The glyphs typed so far, the newest fading in.
        for (int32_t g = 0; g <= typed; ++g)
            w.b->AlphaBlt(screen, 2 * g, 12, Rect{0, 0, 4, 4}, DrawMode::Blend, g == typed ? 64 : 256);
    };
    for (int32_t typed = 0; typed < 6; ++typed) {
        SCOPED_TRACE(typed);
        const int before = still.drawn;
        EXPECT_TRUE(w.Recorded([&] { frame(*w.screen, typed); }));
        EXPECT_EQ(Pixels(*w.screen), w.Direct([&](CSurface& s) { frame(s, typed); }));
        // Direct drew the still part once more; the frame itself drew it only
        // before it had a copy.
        if (typed >= 2) {
            EXPECT_EQ(still.drawn - before, 12) << "only the direct drawing's";
        }
    }
    g_pSurfaceManager = nullptr;
}

// What a frame says it changed covers every pixel it changed, from the
// screen shown before it; a screen drawn on outside the frames, or a frame
// that had to draw unkept, says nothing.
TEST(FrameRecorder, TheChangedPartHoldsEveryPixelTheFrameChanged) {
    CMemorySurfaceManager cache(64 << 20);
    g_pSurfaceManager = &cache;
    World w;
    auto still = Noise(20, 10, 3);
    auto frame = [&](CSurface& screen, int32_t typed) {
        DrawFrame(screen, *w.a, *w.b);
        for (int32_t i = 0; i < 12; ++i) still->Blt(screen, i, i, Rect{0, 0, 20, 10}, DrawMode::Blend, 100);
        for (int32_t g = 0; g <= typed; ++g)
            w.b->AlphaBlt(screen, 5 * g + 8, 20, Rect{0, 0, 4, 4}, DrawMode::Blend, g == typed ? 64 : 256);
    };
    // Typing, the same page twice, a still source changed, typing again, a
    // shorter page (the glyphs it no longer draws change too).
    const int32_t pages[] = {0, 1, 2, 3, 3, 4, -1, 5, 6, 2, 3};
    bool partial = false;
    for (const int32_t typed : pages) {
        SCOPED_TRACE(typed);
        if (typed < 0) {
            still->SetPixel(3, 3, 0xFF00FF00u);
            continue;
        }
        const std::vector<Pixel32> before = Pixels(*w.screen);
        const uint64_t shown = w.screen->GetVersion();
        w.Recorded([&] { frame(*w.screen, typed); });
        std::vector<Rect> changed;
        ASSERT_TRUE(w.recorder.ChangedSince(shown, changed));
        const std::vector<Pixel32> after = Pixels(*w.screen);
        auto inside = [&](int32_t x, int32_t y) {
            for (const Rect& r : changed)
                if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
            return false;
        };
        int32_t area = 0;
        for (int32_t y = 0; y < 24; ++y)
            for (int32_t x = 0; x < 40; ++x) {
                area += inside(x, y);
                if (before[y * 40 + x] != after[y * 40 + x]) {
                    EXPECT_TRUE(inside(x, y)) << x << "," << y;
                }
            }
        partial = partial || area < 40 * 24;
    }
    EXPECT_TRUE(partial) << "a typed glyph changed the whole screen";
    std::vector<Rect> changed;
    // Another version than the one the frame started from.
    EXPECT_FALSE(w.recorder.ChangedSince(w.screen->GetVersion() + 1000, changed));
    // Drawn on after the frame.
    const uint64_t shown = w.screen->GetVersion();
    w.Recorded([&] { frame(*w.screen, 7); });
    w.screen->FillRect(0, 0, 2, 2, 0xFFFFFFFFu, DrawMode::Copy, 256);
    EXPECT_FALSE(w.recorder.ChangedSince(shown, changed));
    // A frame whose screen was looked at drew unkept.
    const uint64_t looked = w.screen->GetVersion();
    w.Recorded([&] {
        frame(*w.screen, 8);
        w.screen->SetPixel(1, 1, 0xFF000000u);
    });
    EXPECT_FALSE(w.recorder.ChangedSince(looked, changed));
    g_pSurfaceManager = nullptr;
}

class CountedAlpha final : public CMemorySurface {
public:
    void DoAlphaBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect, uint32_t mode, int32_t param) override {
        ++drawn;
        CMemorySurface::DoAlphaBlt(dst, x, y, srcRect, mode, param);
    }
    int drawn = 0;
};

// A small element that changes every frame (a gauge, a mark) in the middle
// of operations that stay (buttons, a face), and a glyph more now and then
// at the end of a line: only the rows those cover, now and in the last
// frame, are drawn again, by the operations that reach them, and the screen
// ends as direct drawing leaves it; what the frame says it changed holds
// every pixel it changed.
TEST(FrameRecorder, AFrameThatChangesSmallElementsDrawsOnlyTheirRows) {
    CMemorySurfaceManager cache(64 << 20);
    g_pSurfaceManager = &cache;
    constexpr int32_t kW = 40, kH = 48;
    auto screen = Make(kW, kH);
    auto a = Noise(20, 10, 1);
    auto b = Noise(20, 15, 2);
    auto still = Noise(20, 10, 3);
    CFrameRecorder recorder;
    CountedAlpha far;
    far.Create(12, 5, 0);
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 12; ++x) far.SetPixel(x, y, 0x80000000u | static_cast<uint32_t>(x * 20 + y));
    auto frame = [&](CSurface& target, int32_t f) {
        DrawFrame(target, *a, *b);
        for (int32_t i = 0; i < 12; ++i) still->Blt(target, i, i + 20, Rect{0, 0, 20, 10}, DrawMode::Blend, 100);
        // The gauge: its length and its row change.
        b->AlphaBlt(target, 6, 2 + (f % 2) * 3, Rect{0, 0, 4 + f % 5, 3}, DrawMode::Blend, 200);
        // What stays after it: buttons stretched (unevenly, mirrored), one
        // under a clip rectangle, a face.
        b->AlphaBltStretch(target, Rect{1, 1, 18, 12}, Rect{0, 0, 7, 5}, DrawMode::Blend, 256);
        b->AlphaBltStretch(target, Rect{20, 0, 39, 9}, Rect{3, 2, 16, 13},
                           DrawMode::TintAdd | DrawMode::MirrorX | DrawMode::MirrorY, 90);
        const Rect clip{8, 3, 33, 7};
        target.SetClipRect(&clip);
        a->AlphaBltStretch(target, Rect{5, 0, 36, 10}, Rect{1, 1, 19, 9}, DrawMode::Add, 150);
        target.SetClipRect(nullptr);
        a->AlphaBlt(target, 2, 3, Rect{0, 0, 20, 10}, DrawMode::Blend | DrawMode::MirrorX, 128);
        // A line of glyphs over the still part, a glyph more every other
        // frame, and a row far below.
        for (int32_t g = 0; g <= f / 2; ++g) b->AlphaBlt(target, 3 * g, 30, Rect{g, 0, g + 4, 4}, DrawMode::Blend, 256);
        far.AlphaBlt(target, 20, 40, Rect{0, 0, 12, 5}, DrawMode::Blend, 256);
    };
    for (int32_t f = 0; f < 14; ++f) {
        SCOPED_TRACE(f);
        const std::vector<Pixel32> before = Pixels(*screen);
        const uint64_t shown = screen->GetVersion();
        const int drawn = far.drawn;
        recorder.Begin(*screen);
        frame(*screen, f);
        EXPECT_TRUE(recorder.End());
        auto direct = Make(kW, kH);
        frame(*direct, f);
        EXPECT_EQ(Pixels(*screen), Pixels(*direct));
        std::vector<Rect> changed;
        ASSERT_TRUE(recorder.ChangedSince(shown, changed));
        const std::vector<Pixel32> after = Pixels(*screen);
        for (int32_t y = 0; y < kH; ++y)
            for (int32_t x = 0; x < kW; ++x) {
                bool inside = false;
                for (const Rect& r : changed) inside = inside || (x >= r.left && x < r.right && y >= r.top && y < r.bottom);
                if (before[y * kW + x] != after[y * kW + x]) {
                    EXPECT_TRUE(inside) << x << "," << y;
                }
                if (f >= 2 && y >= 38) {
                    EXPECT_FALSE(inside) << "the row far below was drawn again: " << x << "," << y;
                }
            }
        // Once a copy stands before the gauge, the row far below is not
        // drawn again (direct drawing drew it once).
        if (f >= 2) {
            EXPECT_EQ(far.drawn - drawn, 1);
        }
    }
    g_pSurfaceManager = nullptr;
}

}  // namespace
