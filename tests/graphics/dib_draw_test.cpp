// The software back-end against fake windows and displays: presenting into
// the letterboxed client area, the clear request, presents from two threads,
// and the display-mode choice and switch of exclusive full screen.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "graphics/dib_draw.h"
#include "graphics/resolution.h"
#include "graphics/surface.h"
#include "platform/fake/fake_display.h"
#include "platform/fake/fake_window.h"

namespace {

using platform::DisplayMode;

// The result is an index into the list, or -1 if no mode fits. A mode must have the wanted depth
// and be large enough both ways: 799 x 600 and 1920 x 599 each fall short by a single pixel. In
// the tie, 900 x 600 has 100 columns to spare and 800 x 700 has 100 rows, and the earlier entry
// wins.
TEST(DisplayModeChoiceTest, LeastRoomToSpareAtTheDesktopDepth) {
    struct Case {
        const char* name;
        std::vector<DisplayMode> modes;
        int32_t expected;
    };
    const Case cases[] = {
        {"the exact size", {{800, 600, 32, 60}, {1024, 768, 32, 60}, {832, 624, 32, 60}}, 0},
        {"the next larger", {{1024, 768, 32, 60}, {832, 624, 32, 60}}, 1},
        {"another depth is ignored", {{800, 600, 16, 60}, {1024, 768, 32, 60}}, 1},
        {"a tie: the one listed first", {{900, 600, 32, 60}, {800, 700, 32, 60}}, 0},
        {"the refresh rate plays no part", {{800, 600, 32, 75}, {800, 600, 32, 60}}, 0},
        {"too narrow or too low", {{799, 600, 32, 60}, {1920, 599, 32, 60}}, -1},
        {"no modes", {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChooseDisplayMode(c.modes, 800, 600, 32), c.expected);
    }
}

// A 1280 x 720 client for an 800 x 600 game: bars of 160 on each side.
class DibDrawTest : public ::testing::Test {
protected:
    // Paints each quarter of the screen in its own colour: red and blue above, green and white
    // below. A single pixel near a corner then tells whether the picture is in place, flipped or
    // cut.
    void SetUp() override {
        ASSERT_TRUE(draw.Init(&window, false, 800, 600, false));
        ASSERT_EQ(window.presenters.size(), 1u);
        // Borrowed from the window, which keeps the list of presenters; the fixture must not
        // delete it.
        presenter = window.presenters[0];
        CSurface& screen = *draw.GetScreen();
        for (int32_t y = 0; y < 600; ++y)
            for (int32_t x = 0; x < 800; ++x)
                screen.SetPixel(x, y,
                                x < 400 ? (y < 300 ? 0xFFFF0000 : 0xFF00FF00)
                                        : (y < 300 ? 0xFF0000FF : 0xFFFFFFFF));
    }

    // Reads the whole client area back for one pixel. The row length comes from the presenter, so
    // the point counts from the client's corner and includes the bars.
    Pixel32 Client(int32_t x, int32_t y) {
        std::vector<uint32_t> pixels;
        int32_t w = 0;
        int32_t h = 0;
        EXPECT_TRUE(presenter->ReadBack(pixels, w, h));
        return pixels[static_cast<size_t>(y) * w + x];
    }

    // Declared before the back-end, and so destroyed after it: the back-end was given a pointer to
    // this window.
    platform::FakeWindow window{platform::WindowDesc{"test", 1280, 720}};
    CDIBDraw draw;
    platform::FakePresenter* presenter = nullptr;
};

TEST_F(DibDrawTest, StretchedPresentFillsTheRectangleBetweenTheBars) {
    // The height sets the scale: 720 / 600 = 1.2, so 800 columns become 960, and (1280 - 960) / 2
    // = 160 is left on each side.
    draw.PresentStretch(Rect{160, 0, 1120, 720}, Rect{0, 0, 800, 600});
    EXPECT_EQ(presenter->lastDestination, (platform::Rect{160, 0, 1120, 720}));
    EXPECT_EQ(presenter->lastSource, (platform::Rect{0, 0, 800, 600}));
    EXPECT_EQ(presenter->lastFilter, platform::StretchFilter::Nearest);
    EXPECT_EQ(Client(0, 0), 0xFF000000u);
    // The points sit on both sides of each seam: 159 is the last column of the left bar and 160
    // the first of the picture, 1119 the last of the picture and 1120 the first of the right bar.
    EXPECT_EQ(Client(159, 719), 0xFF000000u);
    EXPECT_EQ(Client(1120, 360), 0xFF000000u);
    EXPECT_EQ(Client(160, 0), 0xFFFF0000u);
    EXPECT_EQ(Client(1119, 0), 0xFF0000FFu);
    EXPECT_EQ(Client(160, 719), 0xFF00FF00u);
    EXPECT_EQ(Client(1119, 719), 0xFFFFFFFFu);
}

TEST_F(DibDrawTest, UnscaledPresentsPlaceTheSurface) {
    draw.Present();
    EXPECT_EQ(presenter->lastDestination, (platform::Rect{0, 0, 800, 600}));
    draw.PresentAt(10, 20);
    EXPECT_EQ(presenter->lastDestination, (platform::Rect{10, 20, 810, 620}));
    EXPECT_EQ(Client(10, 20), 0xFFFF0000u);
    // The size comes from the source rectangle, 10 x 20, so the destination runs from (5, 6) to
    // (15, 26). Its first pixel is screen point (400, 300), where the white quarter begins.
    draw.PresentPart(5, 6, Rect{400, 300, 410, 320});
    EXPECT_EQ(presenter->lastSource, (platform::Rect{400, 300, 410, 320}));
    EXPECT_EQ(presenter->lastDestination, (platform::Rect{5, 6, 15, 26}));
    EXPECT_EQ(Client(5, 6), 0xFFFFFFFFu);
}

TEST_F(DibDrawTest, TheClearRequestWaitsForAPresentThatHonoursIt) {
    EXPECT_FALSE(draw.IsClearRequested());
    // Here RestoreDevice succeeds at once, and what it leaves behind is a request to clear.
    EXPECT_TRUE(draw.RestoreDevice());
    EXPECT_TRUE(draw.IsClearRequested());
    draw.Present();
    EXPECT_TRUE(draw.IsClearRequested()) << "a plain present leaves it pending";
    // The stretched present carries out the request and takes it back, with the bar black
    // afterwards.
    draw.PresentStretch(Rect{160, 0, 1120, 720}, Rect{0, 0, 800, 600});
    EXPECT_FALSE(draw.IsClearRequested());
    EXPECT_EQ(Client(0, 0), 0xFF000000u);
}

// The loading animation presents from its own thread while the main thread
// does too; every present arrives whole.
TEST(DibDrawThreadTest, PresentsFromTwoThreadsAreSerialised) {
    platform::FakeWindow window{platform::WindowDesc{"test", 64, 36}};
    CDIBDraw draw;
    ASSERT_TRUE(draw.Init(&window, false, 32, 24, false));
    // One colour all over, so the final picture is the same whichever thread presents last.
    draw.GetScreen()->Clear(0xFF123456);
    constexpr int kPresents = 300;
    auto present = [&draw] {
        for (int i = 0; i < kPresents; ++i) {
            draw.PresentStretch(Rect{8, 0, 56, 36}, Rect{0, 0, 32, 24});
            // Raises the clear request from both threads amid the presents, at rounds 0, 16, 32
            // and so on, so that the request is contended as well.
            if (i % 16 == 0) draw.RestoreDevice();
        }
    };
    std::thread loader(present);
    present();
    loader.join();
    platform::FakePresenter& presenter = *window.presenters[0];
    // Read after the join. Each of the two threads made 300 presents, so anything but 600 means
    // that one was lost or counted twice.
    EXPECT_EQ(presenter.presents, 2 * kPresents);
    std::vector<uint32_t> pixels;
    int32_t w = 0;
    int32_t h = 0;
    ASSERT_TRUE(presenter.ReadBack(pixels, w, h));
    // The picture covers columns 8 to 55, so on the last row column 55 still shows it and column
    // 56 is already bar.
    EXPECT_EQ(pixels[static_cast<size_t>(35) * w + 55], 0xFF123456u);
    EXPECT_EQ(pixels[static_cast<size_t>(35) * w + 56], 0xFF000000u);
}

TEST(DibDrawInitTest, FailsWithoutAScreenSurfaceOrAPresenter) {
    platform::FakeWindow window{platform::WindowDesc{"test", 640, 480}};
    CDIBDraw bad;
    // A width of zero allows no screen surface, and Init has to report that.
    EXPECT_FALSE(bad.Init(&window, false, 0, 480, false));
    CDIBDraw windowless;
    // A missing window is no failure: the screen is made all the same and can be drawn on.
    EXPECT_TRUE(windowless.Init(nullptr, false, 64, 48, false));
    windowless.Present();  // nothing to show it in; nothing happens
    EXPECT_EQ(windowless.GetWidth(), 64);
    EXPECT_EQ(windowless.GetScreen()->GetHeight(), 48);
}

class FullScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FakeDisplay::Monitor m;
        m.rect = {0, 0, 1920, 1080};
        m.workArea = m.rect;
        m.desktop = {1920, 1080, 32, 60};
        // The one 800 x 600 mode has 16 bits against the desktop's 32, so a game of that size has
        // to settle for 832 x 624.
        m.modes = {
            {1920, 1080, 32, 60}, {1024, 768, 32, 75}, {832, 624, 32, 60}, {800, 600, 16, 60}};
        display->monitors = {m};
    }

    // Comes first among the members, so it outlives the window and any back-end made inside a
    // test.
    platform::ScopedFakeDisplay display;
    platform::FakeWindow window{platform::WindowDesc{"test", 800, 600}};
};

TEST_F(FullScreenTest, EnteringSwitchesOnceAndLeavingRestoresTheDesktop) {
    CDIBDraw draw;
    ASSERT_TRUE(draw.Init(&window, false, 800, 600, false));
    EXPECT_EQ(draw.GetResolution(), nullptr);
    draw.EnterFullScreen();
    CResolution* resolution = draw.GetResolution();
    ASSERT_NE(resolution, nullptr);
    EXPECT_TRUE(resolution->IsChanged());
    EXPECT_EQ(window.fullScreen, platform::FullScreenMode::Exclusive);
    EXPECT_EQ(window.lastExclusiveMode, (DisplayMode{832, 624, 32, 60}));

    // Blanks the record of the last switch. If the second EnterFullScreen switched again, the mode
    // would be filled in once more.
    window.lastExclusiveMode = {};
    draw.EnterFullScreen();
    EXPECT_EQ(draw.GetResolution(), resolution) << "already in full screen";
    EXPECT_EQ(window.lastExclusiveMode, DisplayMode{});

    draw.LeaveFullScreen();
    EXPECT_EQ(draw.GetResolution(), nullptr);
    EXPECT_EQ(window.fullScreen, platform::FullScreenMode::Off);
}

TEST_F(FullScreenTest, AFailedSwitchKeepsTheDesktopAndLeavingChangesNothing) {
    CDIBDraw draw;
    // Larger than any mode on the list, so no mode can be chosen and the switch cannot take place.
    ASSERT_TRUE(draw.Init(&window, false, 2560, 1440, false));
    draw.EnterFullScreen();
    ASSERT_NE(draw.GetResolution(), nullptr) << "held on to all the same";
    // The object exists but is marked as unchanged, and this is what leaving has to go by.
    EXPECT_FALSE(draw.GetResolution()->IsChanged());
    EXPECT_EQ(window.fullScreen, platform::FullScreenMode::Off);
    // Set by hand to a state that the back-end did not bring about. Leaving must not turn it off,
    // since there is no switch of its own to undo.
    window.fullScreen = platform::FullScreenMode::Desktop;  // the window covers the monitor
    draw.LeaveFullScreen();
    EXPECT_EQ(window.fullScreen, platform::FullScreenMode::Desktop);
}

TEST_F(FullScreenTest, InitInFullScreenAndDeletionInIt) {
    {
        CDIBDraw draw;
        // Asked for full screen, Init makes the switch itself, with no call to EnterFullScreen.
        // The mode of exactly this size is taken, along with its 75 Hz.
        ASSERT_TRUE(draw.Init(&window, true, 1024, 768, false));
        ASSERT_NE(draw.GetResolution(), nullptr);
        EXPECT_EQ(window.lastExclusiveMode, (DisplayMode{1024, 768, 32, 75}));
        EXPECT_EQ(window.fullScreen, platform::FullScreenMode::Exclusive);
    }
    // The back-end went out of scope just above while still in full screen, so its destructor is
    // what put the window back.
    EXPECT_EQ(window.fullScreen, platform::FullScreenMode::Off) << "deleting the back-end restores";
}

}  // namespace
