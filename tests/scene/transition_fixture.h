#pragma once
// A 32 x 24 screen showing one patterned scene object, the main game object
// at rest and the transition speed at its neutral 16, for the transitions'
// golden frames.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "app/app_globals.h"
#include "app/main.h"
#include "core/game_definition.h"
#include "core/math_tables.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "graphics/draw_mode.h"
#include "graphics/memory_surface.h"
#include "graphics/memory_surface_manager.h"
#include "graphics/surface_manager.h"
#include "scene/object.h"
#include "scene/object_manager.h"
#include "scene/scene_globals.h"
#include "scene/scene_handles.h"
#include "scene/transition.h"
#include "script/game_state.h"
#include "test_main.h"

namespace transition_test {

constexpr int32_t kW = 32, kH = 24;

// A distinct colour at every position; blue is always 0x80.
inline uint32_t Pattern(int32_t x, int32_t y) {
    return (static_cast<uint32_t>(x * 7 & 255) << 16) | (static_cast<uint32_t>(y * 10 & 255) << 8) | 0x80;
}

inline uint32_t Channel(uint32_t c, int shift) { return (c >> shift) & 255; }
inline uint32_t PerChannel(uint32_t c, uint32_t (*f)(uint32_t)) {
    return f(Channel(c, 16)) << 16 | f(Channel(c, 8)) << 8 | f(Channel(c, 0));
}

// Another colour at every position, for the scene a cross transition turns
// into; red is always 0x30.
inline uint32_t NewPattern(int32_t x, int32_t y) {
    return 0x300000u | (static_cast<uint32_t>(y * 9 & 255) << 8) | static_cast<uint32_t>(x * 5 & 255);
}

class SceneObject : public CObject {
public:
    explicit SceneObject(uint32_t (*pattern)(int32_t, int32_t) = Pattern) {
        layer = ObjectLayer::Scene;
        picture_.Create(kW, kH, 0);
        for (int32_t y = 0; y < kH; ++y)
            for (int32_t x = 0; x < kW; ++x) picture_.SetPixel(x, y, 0xFF000000u | pattern(x, y));
    }
    void Draw(CSurface& target, int32_t ox, int32_t oy) override {
        picture_.BltWhole(target, ox, oy, DrawMode::Copy, 256);
    }

private:
    CMemorySurface picture_;
};

class TransitionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        BuildMathTables();
        g_gameDef.ScreenWidth = g_gameDef.CanvasWidth = kW;
        g_gameDef.ScreenHeight = g_gameDef.CanvasHeight = kH;
        g_pSurfaceManager = &cache;
        g_pObjectManager = new CObjectManager();
        g_pMain = &TestMain();
        g_pMain->Reset();
        ClearViewMotion(*g_pMain);
        g_settings[SettingId::TransitionSpeed] = 16;
        g_gameState.FixedEffectSpeed = 0;
        ResetSceneGlobals();
        ResetAppGlobals();
        scene = g_pObjectManager->Add(new SceneObject());
        g_pObjectManager->CommitNew();
        target.Create(kW, kH, 0);
        target.Clear(0xFF445566u);
    }
    void TearDown() override {
        delete g_pObjectManager;
        g_pObjectManager = nullptr;
        g_pMain = nullptr;
        g_pSurfaceManager = nullptr;
        ResetSceneGlobals();
        ResetAppGlobals();
    }
    // Publishes a transition as its starter does.
    template <class T>
    T* Publish(T* transition) {
        g_pObjectManager->Add(transition);
        TransitionHandle = transition;
        g_pObjectManager->CommitNew();
        return transition;
    }
    // Ends a transition and clears the fill an out mode left, so that the
    // next capture sees the scene.
    void Release(CObject* o) {
        o->Kill();
        g_pObjectManager->DeleteKilled();
        ScreenFilled = 0;
    }
    // A zero-time transition per mode: its first draw ends it, the next
    // update empties the handle, and deleting it leaves that fill (colour
    // 0x123456: the colour untouched).
    struct FillCase {
        int32_t mode;
        uint8_t filled;
        int32_t colour;
    };
    template <class Make>
    void ExpectFills(Make make, std::initializer_list<FillCase> cases) {
        for (const FillCase& c : cases) {
            ScreenFilled = 0;
            ScreenFillColour = 0x123456;
            CObject* t = Publish(make(c.mode));
            t->Draw(target, 0, 0);
            EXPECT_EQ(t->state, kTransitionEndState) << c.mode;
            t->Update();
            EXPECT_FALSE(TransitionHandle) << c.mode;
            g_pObjectManager->DeleteKilled();
            EXPECT_EQ(ScreenFilled, c.filled) << c.mode;
            EXPECT_EQ(ScreenFillColour, c.colour) << c.mode;
        }
    }
    void DrawAt(CObject& fade, int32_t steps) {
        for (int32_t i = 0; i < steps; ++i) fade.uiCounter.Next();
        fade.Draw(target, 0, 0);
    }
    uint32_t At(int32_t x, int32_t y) { return target.GetPixel(x, y) & 0xFFFFFF; }
    template <class F>
    void ExpectFrame(F expected, const std::string& what) {
        ExpectFrame(target, expected, what);
    }
    // Every pixel is colour(sx, sy, x, y) for some source (sx, sy) on the
    // screen within one pixel of it, as a ripple of amplitude shift 0 draws.
    template <class F>
    void ExpectWithinOnePixel(F colour, const std::string& what) {
        for (int32_t y = 0; y < kH; ++y)
            for (int32_t x = 0; x < kW; ++x) {
                bool found = false;
                for (int32_t sy = y - 1; sy <= y + 1 && !found; ++sy)
                    for (int32_t sx = x - 1; sx <= x + 1 && !found; ++sx)
                        found = sx >= 0 && sx < kW && sy >= 0 && sy < kH && At(x, y) == colour(sx, sy, x, y);
                ASSERT_TRUE(found) << what << " at " << x << ", " << y << ": " << std::hex << At(x, y);
            }
    }
    // Every pixel of another screen-sized picture.
    template <class F>
    void ExpectFrame(CSurface& picture, F expected, const std::string& what) {
        int misses = 0;
        for (int32_t y = 0; y < kH; ++y)
            for (int32_t x = 0; x < kW; ++x) {
                const uint32_t got = picture.GetPixel(x, y) & 0xFFFFFF;
                if (got != (expected(x, y) & 0xFFFFFF) && ++misses <= 3)
                    ADD_FAILURE() << what << " at (" << x << ", " << y << "): " << std::hex << got << " expected "
                                  << (expected(x, y) & 0xFFFFFF);
            }
        EXPECT_EQ(misses, 0) << what;
    }

    CMemorySurfaceManager cache{16 << 20};
    CMemorySurface target;
    // The patterned object on screen.
    CObject* scene = nullptr;
};

}  // namespace transition_test
