// The main game object in a real window: the frame stretched between the
// letterbox bars of client areas of other aspects, read back from the
// window's own image, with screenshots of the X display kept in the build
// folder to be looked at.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/main.h"
#include "app/main_window.h"
#include "app/present_frame.h"
#include "core/game_definition.h"
#include "graphics/draw.h"
#include "graphics/surface.h"
#include "platform/message_pump.h"
#include "platform/presenter.h"
#include "platform/sdl_platform.h"
#include "private_display.h"
#include "sample_game.h"
#include "platform/fake/x11_session.h"

namespace {

constexpr uint32_t kBorder = 0xFFFFFFFFu, kField = 0xFF20A040u, kCorner = 0xFFE02020u, kBar = 0xFF000000u;

// A frame that shows where it lies: a white rim, a red top-left corner and
// a green field.
void DrawPattern(CSurface& screen) {
    const int32_t w = screen.GetWidth(), h = screen.GetHeight();
    screen.Clear(kBorder);
    screen.FillRect(8, 8, w - 8, h - 8, kField, 0, 0);
    screen.FillRect(8, 8, 108, 108, kCorner, 0, 0);
}

class RealWindowLetterboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        child_ = RunsOnPrivateDisplay();
        if (!child_) return;
        ASSERT_TRUE(game_.Ready());
        ASSERT_TRUE(platform::InstallSdlPlatform());
        ASSERT_TRUE(LoadGameDefinition("System.dat"));
        g_pMain = new CMain();
        ASSERT_TRUE(g_pMain->Init(false));
        // The first frame ends the loading animation, whose thread would
        // otherwise present over the pattern.
        g_pMain->Render();
        if (x11_.Open()) x11_.SetDesktopColour(0x4060A0);
    }
    void TearDown() override {
        if (!child_) return;
        delete g_pMain;
        g_pMain = nullptr;
        platform::ShutdownSdlPlatform();
    }

    // Resizes the client area and waits for its size message.
    bool Resize(int32_t w, int32_t h) {
        g_pMainWindow->SetClientSize(w, h);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            platform::GetMessagePump().DispatchPending();
            if (g_pMainWindow->ClientWidth() == w && g_pMainWindow->ClientHeight() == h) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    uint32_t At(int32_t x, int32_t y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

    struct Probe {
        int32_t x, y;
        uint32_t colour;
    };
    struct Layout {
        int32_t width, height, letterboxX, letterboxY;
        const char* screenshot;
        std::vector<Probe> probes;
    };

    // The client area resized to the layout's, its bars, and the colours of
    // the window's own image at the probes.
    void ExpectLayout(const Layout& layout) {
        ASSERT_TRUE(Resize(layout.width, layout.height));
        EXPECT_EQ(g_pMainWindow->LetterboxX(), layout.letterboxX);
        EXPECT_EQ(g_pMainWindow->LetterboxY(), layout.letterboxY);
        PresentAndRead(layout.screenshot);
        ASSERT_EQ(width_, layout.width);
        ASSERT_EQ(height_, layout.height);
        for (const Probe& p : layout.probes) {
            EXPECT_EQ(At(p.x, p.y), p.colour) << p.x << ", " << p.y;
        }
    }

    void PresentAndRead(const std::string& screenshot) {
        DrawPattern(*g_pScreen);
        PresentFrame();
        std::unique_ptr<platform::Presenter> probe =
            g_pMainWindow->GetWindow()->CreatePresenter(g_gameDef.ScreenWidth, g_gameDef.ScreenHeight);
        ASSERT_NE(probe, nullptr);
        ASSERT_TRUE(probe->ReadBack(pixels_, width_, height_));
        const std::string out = (std::filesystem::path(VEMRA_BINARY_DIR) / screenshot).string();
        std::system(("import -window root '" + out + "' 2>/dev/null").c_str());
    }

    bool child_ = false;
    ScopedSampleGame game_;
    X11Session x11_;
    std::vector<uint32_t> pixels_;
    int32_t width_ = 0, height_ = 0;
};

TEST_F(RealWindowLetterboxTest, BarsLeftAndRightOfAWideWindow) {
    if (!child_) return;
    // 800 x 600 scaled by 1.2 into 160 .. 1120.
    ExpectLayout({1280, 720, 160, 0, "app-letterbox-1280x720.png",
                  {{159, 360, kBar},
                   {160, 360, kBorder},
                   {170, 20, kCorner},
                   {640, 360, kField},
                   {1119, 360, kBorder},
                   {1120, 360, kBar},
                   {640, 0, kBorder},
                   {640, 719, kBorder}}});
}

TEST_F(RealWindowLetterboxTest, BarsAboveAndBelowOfATallWindow) {
    if (!child_) return;
    ExpectLayout({800, 800, 0, 100, "app-letterbox-800x800.png",
                  {{400, 99, kBar},
                   {400, 100, kBorder},
                   {20, 120, kCorner},
                   {400, 400, kField},
                   {400, 699, kBorder},
                   {400, 700, kBar}}});
}

}  // namespace
