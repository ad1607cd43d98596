// The card back-end on the software render device: the hardware check,
// scenes, presents, and the way back from a lost device.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "card_rig.h"
#include "graphics/d3d_half_surface.h"
#include "graphics/d3d_surface_manager.h"
#include "graphics/draw_mode.h"
#include "platform/fake/fake_window.h"

namespace {

using card_test::CardRig;
using platform::GpuBlend;
using platform::GpuOp;
using platform::soft3d::SoftDeviceOptions;

// Starts each row from a device that passes and changes one part of it, so a wrong answer names
// the capability at fault. Texture width and height are weakened separately, since a check of one
// side would miss the other. The memory rows sit on either side of the limit: 100 x 1024 x 1024 =
// 104857600 bytes passes and one byte less fails.
TEST(D3DDrawTest, HardwareCheckAsksForEveryCapabilityTheModesUse) {
    struct Case {
        const char* name;
        // Works on the options before the rig is built, because the rig takes them in its
        // constructor.
        void (*weaken)(SoftDeviceOptions&);
        bool passes;
    };
    const Case cases[] = {
        {"the software device", [](SoftDeviceOptions&) {}, true},
        {"2048-pixel textures", [](SoftDeviceOptions& o) { o.caps.maxTextureWidth = o.caps.maxTextureHeight = 2048; },
         true},
        {"1024-pixel textures", [](SoftDeviceOptions& o) { o.caps.maxTextureWidth = 1024; }, false},
        {"1024-pixel rows", [](SoftDeviceOptions& o) { o.caps.maxTextureHeight = 1024; }, false},
        {"no inverted destination blend",
         [](SoftDeviceOptions& o) { o.caps.srcBlendCaps &= ~platform::GpuBlendCap(GpuBlend::InvDestColor); }, false},
        {"no source-alpha destination blend",
         [](SoftDeviceOptions& o) { o.caps.destBlendCaps &= ~platform::GpuBlendCap(GpuBlend::SrcAlpha); }, false},
        {"no adding stage", [](SoftDeviceOptions& o) { o.caps.textureOpCaps &= ~platform::GpuOpCap(GpuOp::Add); },
         false},
        {"no texture alpha", [](SoftDeviceOptions& o) { o.caps.textureCaps = 0; }, false},
        {"square textures only",
         [](SoftDeviceOptions& o) { o.caps.textureCaps |= platform::GpuTextureCaps::SquareOnly; }, false},
        {"a byte short of 100 MiB", [](SoftDeviceOptions& o) { o.textureMemory = 104857599; }, false},
        {"100 MiB", [](SoftDeviceOptions& o) { o.textureMemory = 104857600; }, true},
        {"no pixel programs", [](SoftDeviceOptions& o) { o.caps.pixelProgramVersion = 0; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoftDeviceOptions options;
        c.weaken(options);
        CardRig rig(options);
        ASSERT_TRUE(rig.initialised);
        EXPECT_EQ(CD3DDraw::CheckHardware(), c.passes);
        // Missing pixel programs do not fail the check. They show in the two shader globals
        // instead, which must be zero below version 0x0100 and non-zero from there on.
        const bool programs = options.caps.pixelProgramVersion >= 0x0100;
        EXPECT_EQ(g_pPixelShaderGrey != 0, programs);
        EXPECT_EQ(g_pPixelShaderLighten != 0, programs);
    }
    // With no back-end to ask, the check has to answer false and not reach through the null
    // pointer.
    g_pDraw = nullptr;
    EXPECT_FALSE(CD3DDraw::CheckHardware());
}

TEST(D3DDrawTest, NestedScenesTouchTheDeviceOnce) {
    CardRig rig;
    // Drops what the rig's set-up recorded, so the comparison at the end holds nothing but the
    // scene calls made below.
    rig.device->calls.clear();
    // The result tells whether this call was the one that reached the device. The outer begin and
    // the last end return true; the inner pair just changes the nesting depth and returns false.
    EXPECT_TRUE(rig.draw->BeginScene());
    EXPECT_FALSE(rig.draw->BeginScene());
    EXPECT_FALSE(rig.draw->EndScene());
    EXPECT_TRUE(rig.draw->EndScene());
    EXPECT_EQ(rig.device->calls, (std::vector<std::string>{"BeginScene", "EndScene"}));
}

TEST(D3DDrawTest, PresentScalesTheScreenIntoTheWindowBetweenBlackBars) {
    platform::FakeWindow window(platform::WindowDesc{"", 128, 48, platform::WindowStyle::Framed});
    CD3DDraw draw;
    ASSERT_TRUE(draw.Init(&window, false, 64, 48, false));
    ASSERT_EQ(window.presenters.size(), 1u);
    draw.GetScreen()->Clear(0xFF00FF00);
    // The picture takes columns 32 to 95 of the 128, which leaves 32 black columns on each side.
    // Columns 10, 64 and 120 of row 10 then fall in the left bar, the picture and the right bar.
    draw.PresentStretch(Rect{32, 0, 96, 48}, Rect{0, 0, 64, 48});
    EXPECT_TRUE(draw.LastPresentShown());
    std::vector<uint32_t> shown;
    int32_t w = 0, h = 0;
    ASSERT_TRUE(window.presenters.back()->ReadBack(shown, w, h));
    ASSERT_EQ(w, 128);
    EXPECT_EQ(shown[static_cast<size_t>(10 * 128 + 10)], 0xFF000000u);
    EXPECT_EQ(shown[static_cast<size_t>(10 * 128 + 64)], 0xFF00FF00u);
    EXPECT_EQ(shown[static_cast<size_t>(10 * 128 + 120)], 0xFF000000u);
    // A client area of a new size gets a back buffer of that size; the
    // screen, made again, shows the next frame drawn on it.
    window.SetClientSize(256, 96);
    // This present is the one that meets the new client size and has the screen made again. The
    // clear must come after it, or the green would go with the old screen.
    draw.PresentStretch(Rect{64, 0, 192, 96}, Rect{0, 0, 64, 48});
    draw.GetScreen()->Clear(0xFF00FF00);
    draw.PresentStretch(Rect{64, 0, 192, 96}, Rect{0, 0, 64, 48});
    ASSERT_TRUE(window.presenters.back()->ReadBack(shown, w, h));
    EXPECT_EQ(w, 256);
    EXPECT_EQ(shown[static_cast<size_t>(50 * 256 + 128)], 0xFF00FF00u);
}

// A present told what changed copies only that part into the back buffer,
// which keeps the rest of the last frame, and names the part to the window;
// a scaled present copies everything.
TEST(D3DDrawTest, APresentOfAChangedPartCopiesOnlyThatPart) {
    platform::FakeWindow window(platform::WindowDesc{"", 64, 48, platform::WindowStyle::Framed});
    CD3DDraw draw;
    ASSERT_TRUE(draw.Init(&window, false, 64, 48, false));
    const Rect all{0, 0, 64, 48};
    // Asks for the window's latest presenter on each call, so it still reads the right one should
    // a present after a size change have added another. The at() call throws on a point outside
    // the frame.
    auto shownAt = [&](int32_t x, int32_t y) {
        std::vector<uint32_t> shown;
        int32_t w = 0, h = 0;
        EXPECT_TRUE(window.presenters.back()->ReadBack(shown, w, h));
        return shown.at(static_cast<size_t>(y * w + x));
    };
    draw.GetScreen()->Clear(0xFF00FF00);
    draw.PresentChanged(all, all, {Rect{0, 0, 1, 1}});  // no whole present yet: all of it
    EXPECT_EQ(shownAt(40, 30), 0xFF00FF00u);
    draw.GetScreen()->FillRect(4, 4, 12, 10, 0xFFFF0000u, DrawMode::Copy, 256);
    // Drawn on the screen but left out of the list passed to the next present, so the window must
    // go on showing green at (40, 30).
    draw.GetScreen()->FillRect(40, 30, 50, 40, 0xFF0000FFu, DrawMode::Copy, 256);
    // Nothing was drawn in the second rectangle. It is there to show that the window is given the
    // whole list, in the order it was passed.
    draw.PresentChanged(all, all, {Rect{4, 4, 12, 10}, Rect{20, 40, 22, 41}});
    EXPECT_TRUE(draw.LastPresentShown());
    EXPECT_EQ(shownAt(5, 5), 0xFFFF0000u);
    EXPECT_EQ(shownAt(40, 30), 0xFF00FF00u) << "outside the part named, the last frame stays";
    EXPECT_EQ(shownAt(20, 20), 0xFF00FF00u);
    const platform::FakePresenter* presenter = window.presenters.back();
    EXPECT_EQ(presenter->lastChanged, (std::vector<platform::Rect>{{4, 4, 12, 10}, {20, 40, 22, 41}}));
    // A new client size makes the screen again, empty.
    window.SetClientSize(128, 96);
    draw.PresentStretch(Rect{0, 0, 128, 96}, all);
    draw.GetScreen()->FillRect(40, 30, 50, 40, 0xFF0000FFu, DrawMode::Copy, 256);
    // The destination is twice the source, so the named part is not enough and all is copied.
    // Client point (90, 70) comes from screen point (45, 35), inside the blue rectangle and
    // outside the part named, and the window is told that its full 128 x 96 area changed.
    draw.PresentChanged(Rect{0, 0, 128, 96}, all, {Rect{4, 4, 12, 10}});
    EXPECT_EQ(shownAt(90, 70), 0xFF0000FFu);
    presenter = window.presenters.back();
    EXPECT_EQ(presenter->lastChanged, (std::vector<platform::Rect>{{0, 0, 128, 96}}));
}

TEST(D3DDrawTest, DeviceLossKeepsTheRenderTexturesBackedUpWhileItWorked) {
    CardRig rig;
    auto kept = rig.Make(8, 8, SurfaceKind::RenderTexture, 0xFF123456);
    auto lost = rig.Make(8, 8, SurfaceKind::RenderTexture, 0xFF654321);
    auto picture = rig.Make(8, 8, SurfaceKind::Texture, 0xFFABCDEF);
    const Rect all{0, 0, 8, 8};
    // As before a screen-mode switch: one surface is saved, then the other
    // is drawn on after the copy was taken and so is not saved again.
    lost->Backup().clear();
    // Fills the backup copies of the render textures. Emptying one again on the next line leaves
    // that surface with nothing to be restored from.
    rig.draw->BackupRenderTargets();
    lost->Backup().clear();
    rig.device->device.LoseDevice();
    // The present meets the lost device and reports that nothing was shown. Until the device can
    // be regained, RestoreDevice fails too, and so does locking a render texture.
    rig.draw->PresentStretch(Rect{0, 0, 64, 48}, Rect{0, 0, 64, 48});
    EXPECT_FALSE(rig.draw->LastPresentShown());
    EXPECT_FALSE(rig.draw->RestoreDevice());
    EXPECT_FALSE(kept->Lock());
    rig.device->device.RegainDevice();
    // The present does the restoring itself: RestoreDevice is not called again, yet the device
    // answers Ok afterwards.
    rig.draw->PresentStretch(Rect{0, 0, 64, 48}, Rect{0, 0, 64, 48});
    EXPECT_EQ(rig.device->device.TestCooperativeLevel(), platform::GpuResult::Ok);
    // Three outcomes of one loss: the render texture with a backup gets its pixels back, the one
    // without comes back as zeros, and the plain texture keeps its picture with no backup made by
    // the test.
    EXPECT_EQ(CardRig::Read(*kept, all), std::vector<Pixel32>(64, 0xFF123456));
    EXPECT_EQ(CardRig::Read(*lost, all), std::vector<Pixel32>(64, 0));
    EXPECT_EQ(CardRig::Read(*picture, all), std::vector<Pixel32>(64, 0xFFABCDEF));
    // The copy is used up by the restore, so a later loss cannot bring back an outdated picture.
    EXPECT_TRUE(kept->Backup().empty());
    // The screen is made again and draws.
    rig.Screen().Clear(0xFF00FF00);
    EXPECT_EQ(rig.Screen().GetPixel(3, 3), 0xFF00FF00u);
    rig.draw->PresentStretch(Rect{0, 0, 64, 48}, Rect{0, 0, 64, 48});
    EXPECT_TRUE(rig.draw->LastPresentShown());
}

TEST(D3DDrawTest, TheLoadingAnimationDrawsWhileTheMainThreadMakesSurfaces) {
    CardRig rig;
    auto sprite = rig.Make(8, 8, SurfaceKind::Texture, 0xFF00FF00);
    std::atomic<bool> stop{false};
    std::atomic<int> frames{0};
    std::thread loading([&] {
        while (!stop) {
            // Clear and blit share one scene, and the present follows after the scene has ended.
            rig.draw->BeginScene();
            rig.Screen().Clear(0xFF000000);
            sprite->Blt(rig.Screen(), 40, 30, Rect{0, 0, 8, 8}, DrawMode::Copy, 0);
            rig.draw->EndScene();
            rig.draw->PresentStretch(Rect{0, 0, 64, 48}, Rect{0, 0, 64, 48});
            ++frames;
        }
    });
    while (frames == 0) std::this_thread::yield();
    // Every draw lands on its own target, whichever thread draws.
    int wrong = 0;
    // Each round makes a new render target and draws on it while the other thread draws on the
    // screen. If the two shared the current target unguarded, pixels would land on the wrong
    // surface.
    for (int i = 0; i < 200; ++i) {
        auto work = rig.Make(16, 16, SurfaceKind::RenderTexture, 0xFF0000FF);
        sprite->AlphaBlt(*work, 0, 0, Rect{0, 0, 8, 8}, DrawMode::Copy, 0);
        work->FillRect(12, 12, 16, 16, 0xFFFF0000, DrawMode::Copy, 0);
        const std::vector<Pixel32> pixels = CardRig::Read(*work, Rect{0, 0, 16, 16});
        // One point for each layer: (2, 2) under the green sprite, (10, 10) on the untouched blue,
        // (14, 14) in the red fill. Misses are counted, because an ASSERT that left the test here
        // would destroy a thread still joinable, and that ends the program.
        wrong += pixels[2 * 16 + 2] != 0xFF00FF00u || pixels[10 * 16 + 10] != 0xFF0000FFu ||
                 pixels[14 * 16 + 14] != 0xFFFF0000u;
    }
    // One frame may be half done at this moment. Waiting for two more makes sure that the last was
    // begun after the loop above had finished.
    const int drawn = frames;
    while (frames < drawn + 2) std::this_thread::yield();
    stop = true;
    // The screen is read after the join, so no frame is in progress. Row 32, column 42 lies inside
    // the sprite, which covers columns 40 to 47 and rows 30 to 37.
    loading.join();
    EXPECT_EQ(wrong, 0);
    const std::vector<Pixel32> screen = CardRig::Read(rig.Screen(), Rect{0, 0, 64, 48});
    EXPECT_EQ(screen[0], 0xFF000000u);
    EXPECT_EQ(screen[32 * 64 + 42], 0xFF00FF00u);
}

TEST(D3DDrawTest, TheCardCacheMakesCardSurfacesOfBothResolutions) {
    CardRig rig;
    CD3DSurfaceManager cache(1 << 20);
    CSurface* full = cache.CreateSurface(SurfaceKind::Texture, 100, 60);
    CSurface* half = cache.CreateSurface(SurfaceKind::Texture | SurfaceKind::HalfSize, 100, 60);
    ASSERT_NE(full, nullptr);
    ASSERT_NE(half, nullptr);
    EXPECT_NE(dynamic_cast<CD3DSurface*>(full), nullptr);
    EXPECT_NE(dynamic_cast<CD3DHalfSurface*>(half), nullptr);
    // A half-size surface still reports the size asked for. Its store is smaller: half of 100 is
    // 50, and the next power of two is 64.
    EXPECT_EQ(half->GetWidth(), 100);
    EXPECT_EQ(half->GetStoreWidth(), 64);
    cache.Release(full);
    cache.Release(half);
}

}  // namespace
