// The loading animation of the sample game: its own thread presents the
// spinner in the bottom-right corner while the main thread loads, and the
// first rendered frame ends it. test.sh runs these under ThreadSanitizer.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "app/main.h"
#include "app/settings_helpers.h"
#include "core/game_definition.h"
#include "core/user_settings.h"
#include "platform/fake/fake_presenter.h"
#include "sample_game.h"
#include "scene/scene_handles.h"
#include "sysui/overlays/loading_thread.h"
#include "sysui/system_ui_state.h"

namespace {

class LoadingThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game_.Ready()) << "the demo_game target builds the sample game";
        ASSERT_TRUE(LoadGameDefinition("System.dat"));
        g_pMain = new CMain();
        ASSERT_TRUE(g_pMain->Init(false));
    }
    void TearDown() override { ResetProgramGlobals(); }

    platform::FakePresenter* Presenter() const {
        return static_cast<platform::FakePresenter*>(g_systemUi.loadingPresenter.get());
    }

    // Waits on the wall clock until the thread has shown n frames; false
    // after ten seconds without them.
    static bool WaitForFrames(int32_t n) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (g_pLoadingThread && g_pLoadingThread->FramesShown() < n) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return g_pLoadingThread != nullptr;
    }

    // What the last frame showed in the client area, which the game's
    // picture fills; Shown reads a point of it.
    void ReadShown() { ASSERT_TRUE(Presenter()->ReadBack(shown_, shownWidth_, shownHeight_)); }
    uint32_t Shown(int32_t x, int32_t y) const {
        if (x < 0 || y < 0 || x >= shownWidth_ || y >= shownHeight_) return 0xDEADBEEF;
        return shown_[static_cast<size_t>(y) * shownWidth_ + x] & 0xFFFFFF;
    }

    ScopedSampleGame game_;
    ScopedPlatformFakes fakes_;
    std::vector<uint32_t> shown_;
    int32_t shownWidth_ = 0, shownHeight_ = 0;
};

// The start loads the sheet and starts the animation before the rest of the
// game; its frames come from its own thread until the main loop draws.
TEST_F(LoadingThreadTest, TheStartPresentsFromTheSecondThreadUntilTheFirstRenderedFrame) {
    ASSERT_NE(g_pLoadingThread, nullptr);
    ASSERT_NE(Presenter(), nullptr);
    EXPECT_NE(Presenter(), DrawPresenter(*fakes_.windows.last)) << "a presenter of its own";
    ASSERT_TRUE(WaitForFrames(3));

    g_pMain->Render();
    EXPECT_EQ(g_pLoadingThread, nullptr);
    const int presents = Presenter()->presents;
    EXPECT_GE(presents, 3);
    std::this_thread::sleep_for(std::chrono::milliseconds(5 * CLoadingThread::kFrameMs));
    EXPECT_EQ(Presenter()->presents, presents) << "no frame after the first rendered one";

    // The whole client area shows the game's picture: black, and the spinner
    // (72 x 72, its bright dot somewhere on a ring of radius 18 round the
    // cell's centre) in the bottom-right corner.
    const int32_t w = g_gameDef.ScreenWidth, h = g_gameDef.ScreenHeight;
    EXPECT_EQ(Presenter()->lastDestination, (platform::Rect{0, 0, w, h}));
    ReadShown();
    EXPECT_EQ(Shown(w / 2, h / 2), 0u);
    EXPECT_EQ(Shown(w - 73, h - 36), 0u);
    int32_t lit = 0;
    for (int32_t y = h - 72; y < h; ++y) {
        for (int32_t x = w - 72; x < w; ++x) lit += Shown(x, y) != 0 ? 1 : 0;
    }
    EXPECT_GT(lit, 8 * 60) << "eight dots";
    EXPECT_EQ(Shown(w - 36, h - 36), 0u) << "the spinner's middle";
}

TEST_F(LoadingThreadTest, AScreenLeftWhiteStaysWhiteBehindItAndAResizeMovesIt) {
    g_pMain->Render();
    ScreenFilled = 1;
    ScreenFillColour = 0xFFFFFF;
    StartLoadingThread();
    ASSERT_TRUE(WaitForFrames(1));
    // The window grows wider than the game: the picture stands between bars.
    fakes_.windows.last->SetClientSize(1000, 600);
    const int32_t shown = g_pLoadingThread->FramesShown();
    ASSERT_TRUE(WaitForFrames(shown + 2));
    g_pMain->Render();
    EXPECT_EQ(Presenter()->lastDestination, (platform::Rect{100, 0, 900, 600}));
    ReadShown();
    EXPECT_EQ(Shown(500, 300), 0xFFFFFFu);
    EXPECT_EQ(Shown(50, 300), 0u) << "a bar";
}

TEST_F(LoadingThreadTest, OneRunsAtATimeAndOnlyWhenThePlayerWantsIt) {
    CLoadingThread* running = g_pLoadingThread;
    ASSERT_NE(running, nullptr);
    StartLoadingThread();
    EXPECT_EQ(g_pLoadingThread, running);
    g_pMain->Render();
    g_settings[SettingId::LoadingIcon] = 0;
    StartLoadingThread();
    EXPECT_EQ(g_pLoadingThread, nullptr);
    // A start that never reaches its first frame stops it at shutdown.
    g_settings[SettingId::LoadingIcon] = 1;
    StartLoadingThread();
    ASSERT_TRUE(WaitForFrames(1));
    delete g_pMain;
    g_pMain = nullptr;
    EXPECT_EQ(g_pLoadingThread, nullptr);
    EXPECT_FALSE(g_systemUi.loadingPresenter);
}

}  // namespace
