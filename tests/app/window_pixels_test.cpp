// The sample game in a real window on an X server without a window manager:
// what the X server holds in the window is the frame the back-end presented,
// pixel for pixel where the game is shown at its own size, on the card
// back-end and on the software one, also after a resize and a round trip
// through the full-screen window. Screenshots of the X display are kept in
// the build folder to be looked at.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/frame_pacing.h"
#include "app/main.h"
#include "app/main_window.h"
#include "app/screen_mode.h"
#include "app/vemra.h"
#include "core/game_definition.h"
#include "core/user_settings.h"
#include "graphics/d3d_device.h"
#include "graphics/d3d_draw.h"
#include "graphics/draw.h"
#include "graphics/surface.h"
#include "platform/clock.h"
#include "platform/message_pump.h"
#include "platform/render_device.h"
#include "platform/sdl_platform.h"
#include "platform/stepped_clock.h"
#include "platform/text_encoding.h"
#include "private_display.h"
#include "sample_game.h"
#include "platform/fake/x11_session.h"

namespace {

// A frame of the first visit with the scene in and the first page shown.
constexpr int32_t kSceneFrame = 200;

struct Layout {
    const char* name;
    int32_t width, height;  // the client area
    int32_t letterboxX, letterboxY;
    bool oneToOne;  // the game at its own size between the bars
};

class WindowPixelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        child_ = RunsOnPrivateDisplay();
        if (!child_) return;
        ASSERT_TRUE(game_.Ready());
        platform::SetClock(&clock_);
        ASSERT_TRUE(platform::InstallSdlPlatform());
        ASSERT_TRUE(LoadGameDefinition("System.dat"));
        title_ = platform::Cp932ToUtf8(g_gameDef.Title);
        ASSERT_TRUE(x11_.Open());
        x11_.SetDesktopColour(0x4060A0);
    }
    void TearDown() override {
        if (!child_) return;
        vemra_.Exit();
        platform::ShutdownSdlPlatform();
        platform::SetClock(nullptr);
    }

    // The settings file the start-up reads, then the start-up itself.
    void Start(bool direct3d) {
        auto* main = new CMain();
        ASSERT_TRUE(main->Init(true));
        g_userSettings.UseDirect3D = direct3d ? 1 : 0;
        delete main;  // writes the file
        vemra_.FixRandomSeed(1);
        ASSERT_TRUE(vemra_.Init());
        ASSERT_EQ(dynamic_cast<CD3DDraw*>(g_pDraw) != nullptr, direct3d);
        // Nobody gives the window the keyboard here; the frames run anyway.
        g_settings[SettingId::RunInBackground] = 1;
    }

    // The frame loop as the program runs it, on the stepped clock.
    void PlayTo(int32_t frame) {
        platform::MessagePump& pump = platform::GetMessagePump();
        while (g_framePacing.logicFrames < frame) {
            pump.DispatchPending();
            vemra_.OnIdle();
        }
    }

    std::optional<X11Session::TopWindow> GameWindow() {
        for (const X11Session::TopWindow& w : x11_.TopWindows()) {
            if (w.mapped && w.name == title_) return w;
        }
        return std::nullopt;
    }

    // What the X server shows in the game's window against what the
    // back-end presented in the same frame.
    void ExpectShown(const Layout& layout, bool direct3d) {
        SCOPED_TRACE(layout.name);
        std::optional<X11Session::TopWindow> window = GameWindow();
        ASSERT_TRUE(window.has_value());
        EXPECT_EQ(g_pMainWindow->ClientWidth(), layout.width);
        EXPECT_EQ(g_pMainWindow->ClientHeight(), layout.height);
        EXPECT_EQ(g_pMainWindow->LetterboxX(), layout.letterboxX);
        EXPECT_EQ(g_pMainWindow->LetterboxY(), layout.letterboxY);
        std::vector<uint32_t> shown;
        int32_t width = 0, height = 0;
        ASSERT_TRUE(x11_.ReadImage(window->id, shown, width, height));
        const std::string picture = std::string("window-pixels-") + (direct3d ? "card-" : "software-") + layout.name +
                                    ".png";
        std::system(("import -window root '" + (std::filesystem::path(VEMRA_BINARY_DIR) / picture).string() +
                     "' 2>/dev/null")
                        .c_str());
        ASSERT_EQ(width, layout.width);
        ASSERT_EQ(height, layout.height);

        std::vector<Pixel32> screen;
        ASSERT_TRUE(g_pScreen->ReadPixelsToVector(screen, nullptr));
        const int32_t gw = g_gameDef.ScreenWidth, gh = g_gameDef.ScreenHeight;
        ASSERT_EQ(screen.size(), static_cast<size_t>(gw) * gh);
        std::set<uint32_t> colours;
        for (Pixel32 p : screen) colours.insert(p & 0xFFFFFF);
        EXPECT_GT(colours.size(), 100u) << "the frame shows the scene, not an empty screen";

        if (direct3d) {
            // The card's back buffer is the client area as presented, bars
            // and stretch included, whatever its size.
            platform::RenderDevice* device = g_pD3DDevice;
            ASSERT_NE(device, nullptr);
            const platform::GpuHandle back = device->GetBackBuffer();
            platform::GpuSurfaceDesc desc;
            ASSERT_TRUE(device->GetDesc(back, desc));
            ASSERT_EQ(desc.width, width);
            ASSERT_EQ(desc.height, height);
            platform::GpuLocked locked;
            ASSERT_TRUE(device->Lock(back, locked));
            int32_t differing = 0;
            for (int32_t y = 0; y < height; ++y) {
                const uint32_t* row = locked.bits + static_cast<size_t>(y) * (locked.pitchBytes / 4);
                for (int32_t x = 0; x < width; ++x) {
                    if ((row[x] & 0xFFFFFF) != shown[static_cast<size_t>(y) * width + x]) ++differing;
                }
            }
            device->Unlock(back);
            EXPECT_EQ(differing, 0) << "pixels of the window that are not the back buffer's";
        }
        // The bars are black; between them the frame, pixel for pixel when
        // it is not stretched.
        int32_t differing = 0, barsLit = 0;
        std::set<uint32_t> shownColours;
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                const uint32_t s = shown[static_cast<size_t>(y) * width + x];
                const bool inBar = x < layout.letterboxX || x >= width - layout.letterboxX || y < layout.letterboxY ||
                                   y >= height - layout.letterboxY;
                if (inBar) {
                    if (s != 0) ++barsLit;
                    continue;
                }
                shownColours.insert(s);
                const int32_t gx = x - layout.letterboxX, gy = y - layout.letterboxY;
                if (layout.oneToOne && s != (screen[static_cast<size_t>(gy) * gw + gx] & 0xFFFFFF)) ++differing;
            }
        }
        EXPECT_EQ(barsLit, 0) << "pixels of the bars that are not black";
        EXPECT_GT(shownColours.size(), 100u) << "the window shows the scene";
        EXPECT_EQ(differing, 0) << "pixels of the game area that are not the frame's";
    }

    void PlaysInTheWindow(bool direct3d) {
        Start(direct3d);
        PlayTo(kSceneFrame);
        ExpectShown({"800x600", 800, 600, 0, 0, true}, direct3d);

        // Wider: bars left and right, the game still at its size.
        g_pMainWindow->SetClientSize(1000, 600);
        PlayTo(kSceneFrame + 3);
        ExpectShown({"1000x600", 1000, 600, 100, 0, true}, direct3d);

        // The window that covers its monitor stretches the game 1.6 times.
        g_settings[SettingId::ScreenMode] = kScreenModeFullWindow;
        ApplyScreenMode();
        PlayTo(kSceneFrame + 6);
        ExpectShown({"full-window", 1280, 1024, 0, 32, false}, direct3d);

        // And back to the window of the game's size.
        g_settings[SettingId::ScreenMode] = kScreenModeWindow;
        ApplyScreenMode();
        PlayTo(kSceneFrame + 9);
        ExpectShown({"window-again", 800, 600, 0, 0, true}, direct3d);
    }

    bool child_ = false;
    ScopedSampleGame game_;
    platform::SteppedClock clock_;
    X11Session x11_;
    std::string title_;
    CVemra vemra_;
};

TEST_F(WindowPixelsTest, TheCardBackEndShowsItsBackBufferInTheWindow) {
    if (!child_) return;
    PlaysInTheWindow(true);
}

TEST_F(WindowPixelsTest, TheSoftwareBackEndShowsTheScreenInTheWindow) {
    if (!child_) return;
    PlaysInTheWindow(false);
}

}  // namespace
