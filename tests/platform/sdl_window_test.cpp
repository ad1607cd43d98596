/*
 * Checks the SDL windows, presenter, cursor and display queries against a real display, and skips
 * where the platform can't be installed. The fixture installs the platform before a test and shuts
 * it down after; in between, a test makes a window, binds a Recorder and runs the message pump,
 * which delivers sizes and paint requests. Frames go through a presenter made from the window and
 * are read back as pixels. Several tests turn the usual order round, destroying the window or the
 * platform while a presenter is still held.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/cursor.h"
#include "platform/display.h"
#include "platform/message_pump.h"
#include "platform/presenter.h"
#include "platform/sdl_platform.h"
#include "platform/window.h"
#include "platform/window_handler.h"

namespace {

using platform::Rect;
using platform::StretchFilter;

class SdlWindowTest : public ::testing::Test {
protected:
    // A skip here keeps the test body from running, but GoogleTest still calls TearDown, so the
    // shutdown also has to cope with an install that failed.
    void SetUp() override {
        if (!platform::InstallSdlPlatform()) GTEST_SKIP() << "no display";
    }
    void TearDown() override { platform::ShutdownSdlPlatform(); }

    // Dispatches messages until `done` holds or two seconds pass (a window
    // manager may take its time); the caller checks the outcome.
    template <typename Done>
    static void PumpUntil(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            platform::GetMessagePump().DispatchPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
};

// Keeps the last size it was told and counts the paints. The size starts at 0 × 0, so a test can
// tell that a report came at all.
struct Recorder : platform::WindowHandler {
    void OnSize(platform::SizeType, int32_t w, int32_t h) override {
        width = w;
        height = h;
    }
    void OnPaint() override { ++paints; }
    std::atomic<int32_t> width{0}, height{0};
    int paints = 0;
};

// Runs a shell command and returns its standard output, by way of a file named after the command's
// hash so that different commands don't share one. A non-zero exit gives an empty string. For a
// pipeline the shell reports the last command's exit, so a grep that finds nothing ahead of head
// comes back as empty output, not as a failure.
std::string RunAndRead(const std::string& command) {
    const std::string out = std::string(VEMRA_BINARY_DIR) + "/sdl_window_test_" +
                            std::to_string(std::hash<std::string>{}(command)) + ".txt";
    if (std::system((command + " > '" + out + "' 2>/dev/null").c_str()) != 0) return {};
    std::ifstream in(out);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(SdlWindowTest, OpensWithItsClientSizeAndCaption) {
    // "vemra window test あ" in code page 932.
    auto window = platform::CreateMainWindow({"vemra window test \x82\xA0", 320, 240});
    ASSERT_TRUE(window);
    Recorder handler;
    window->SetHandler(&handler);
    window->Show();
    PumpUntil([&] { return window->IsVisible(); });
    int32_t w = 0, h = 0;
    ASSERT_TRUE(window->GetClientSize(w, h));
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);
    EXPECT_EQ(window->GetClientRect().Width(), 320);

    // The title as the X server holds it, when the X tools are there.
    if (std::system("command -v xwininfo >/dev/null && command -v xprop >/dev/null") != 0) {
        // The size checks above have already run by now; the skip gives up the title alone.
        GTEST_SKIP() << "no xwininfo/xprop to read the title with";
    }
    // Other tests open and close windows on the same display at the same
    // time, and a window that goes away mid-walk makes xwininfo give up; so
    // the walk is tried again a few times.
    std::string tree;
    // Twenty tries with a pause before all but the first: at most 1.9 seconds of waiting.
    for (int attempt = 0; attempt < 20 && tree.empty(); ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        tree = RunAndRead("xwininfo -root -tree | grep 'vemra window test' | head -1");
    }
    ASSERT_FALSE(tree.empty());
    std::istringstream line(tree);
    std::string id;
    // xwininfo indents its tree and starts the entry with the window's id; reading one word skips
    // the indent and stops after the id.
    line >> id;
    const std::string name = RunAndRead("xprop -id " + id + " _NET_WM_NAME");
    // The caption's last character is 82 A0 in code page 932 and E3 81 82 in UTF-8. Depending on
    // the locale, xprop prints those bytes as they are or as octal escapes, 343 201 202, so either
    // form passes.
    const bool raw = name.find("\"vemra window test \xE3\x81\x82\"") != std::string::npos;
    const bool escaped = name.find("\"vemra window test \\343\\201\\202\"") != std::string::npos;
    EXPECT_TRUE(raw || escaped) << name;
}

// SDL speaks only of changes; a window that keeps the size it was made with
// still tells its handler that size, at once, and a size set again tells
// nothing new.
TEST_F(SdlWindowTest, ABoundHandlerIsToldTheSizeAtOnce) {
    auto window = platform::CreateMainWindow({"vemra first size test", 320, 240});
    ASSERT_TRUE(window);
    // The base keeps only the latest size, so a report given twice would go unseen without a
    // count.
    struct Counter : Recorder {
        void OnSize(platform::SizeType type, int32_t w, int32_t h) override {
            Recorder::OnSize(type, w, h);
            ++sizes;
        }
        int sizes = 0;
    } handler;
    window->SetHandler(&handler);
    // The pump hasn't run since the handler was bound, so SetHandler itself must have made this
    // call.
    EXPECT_EQ(handler.width, 320);
    EXPECT_EQ(handler.height, 240);
    EXPECT_EQ(handler.sizes, 1);
    window->SetClientSize(320, 240);
    window->Show();
    PumpUntil([&] { return window->IsVisible(); });
    platform::GetMessagePump().DispatchPending();
    // Neither setting the same size again, nor showing the window, nor the events pumped since may
    // have reported a second time.
    EXPECT_EQ(handler.sizes, 1);
    window->SetClientSize(400, 300);
    EXPECT_EQ(handler.width, 400) << "told as the window is sized, not only when the pump runs";
    EXPECT_EQ(handler.height, 300);
    platform::GetMessagePump().DispatchPending();
    // The change was already told inside SetClientSize. If SDL's own event for it turns up in the
    // queue, it must not be told again, so the count is two: 320 × 240, then 400 × 300.
    EXPECT_EQ(handler.sizes, 2);
}

TEST_F(SdlWindowTest, SizeChangesArriveThroughThePump) {
    auto window = platform::CreateMainWindow({"vemra size test", 320, 240});
    ASSERT_TRUE(window);
    Recorder handler;
    window->SetHandler(&handler);
    window->Show();
    window->SetClientSize(400, 300);
    // The size is changed after the window is shown, when a window manager may have a say, so the
    // test waits for the size to settle before it checks.
    PumpUntil([&] { return handler.width == 400 && handler.height == 300; });
    EXPECT_EQ(handler.width, 400);
    EXPECT_EQ(handler.height, 300);
}

TEST_F(SdlWindowTest, PaintRequestIsDeliveredWhenTheQueueIsEmpty) {
    auto window = platform::CreateMainWindow({"vemra paint test", 64, 64});
    ASSERT_TRUE(window);
    Recorder handler;
    window->SetHandler(&handler);
    // Clears out the messages and paints that came with making the window, so that the count taken
    // next is a steady starting point.
    platform::GetMessagePump().DispatchPending();
    const int before = handler.paints;
    window->Invalidate();
    // The paint request alone must count as a waiting message. Peeking doesn't deliver it: the one
    // paint is counted after the dispatch below.
    EXPECT_TRUE(platform::GetMessagePump().PeekMessage());
    platform::GetMessagePump().DispatchPending();
    EXPECT_EQ(handler.paints, before + 1);
}

// A 160 × 120 frame in four coloured quarters.
std::vector<uint32_t> Quarters() {
    std::vector<uint32_t> frame(160 * 120);
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 160; ++x) {
            // Pixels are 0xAARRGGBB: red and green above, blue and white below. Four different
            // colours make a flipped or mirrored picture show.
            const uint32_t c = y < 60 ? (x < 80 ? 0xFFFF0000 : 0xFF00FF00) : (x < 80 ? 0xFF0000FF : 0xFFFFFFFF);
            frame[static_cast<size_t>(y) * 160 + x] = c;
        }
    }
    return frame;
}

TEST_F(SdlWindowTest, PresentsLetterboxedAndReadsBack) {
    auto window = platform::CreateMainWindow({"vemra present test", 320, 180});
    ASSERT_TRUE(window);
    window->Show();
    auto presenter = window->CreatePresenter(160, 120);
    ASSERT_TRUE(presenter);
    const std::vector<uint32_t> frame = Quarters();
    // 160 × 120 into 320 × 180 keeps its shape 240 × 180 wide, with bars of 40.
    const Rect destination{40, 0, 280, 180};
    // The scale is 1.5 both ways (240 / 160 and 180 / 120), so the two filters differ only near
    // the borders between quarters.
    for (StretchFilter filter : {StretchFilter::Nearest, StretchFilter::Linear}) {
        ASSERT_TRUE(presenter->Present(frame.data(), 160, {0, 0, 160, 120}, destination, filter));
        std::vector<uint32_t> pixels;
        int32_t w = 0, h = 0;
        ASSERT_TRUE(presenter->ReadBack(pixels, w, h));
        ASSERT_EQ(w, 320);
        ASSERT_EQ(h, 180);
        struct Probe {
            const char* name;
            int x, y;
            uint32_t colour;
        };
        // The quarters meet at window position (160, 90), and the probes keep well away from it,
        // so linear filtering can't tint them. Position (60, 30) comes from frame position (13,
        // 20), in the red quarter. Column 39 is the last of the left bar: a picture placed one
        // pixel too far left would show there.
        const Probe probes[] = {
            {"left bar", 5, 90, 0xFF000000},      {"right bar", 315, 90, 0xFF000000},
            {"bar edge", 39, 10, 0xFF000000},     {"top left", 60, 30, 0xFFFF0000},
            {"top right", 250, 30, 0xFF00FF00},   {"bottom left", 60, 150, 0xFF0000FF},
            {"bottom right", 250, 150, 0xFFFFFFFF},
        };
        for (const Probe& p : probes) {
            EXPECT_EQ(pixels[static_cast<size_t>(p.y) * w + p.x], p.colour)
                << p.name << (filter == StretchFilter::Linear ? " (linear)" : " (nearest)");
        }
    }
}

TEST_F(SdlWindowTest, PresentsFromTwoThreadsWhileThePumpRuns) {
    auto window = platform::CreateMainWindow({"vemra thread test", 200, 150});
    ASSERT_TRUE(window);
    Recorder handler;
    window->SetHandler(&handler);
    window->Show();
    auto presenter = window->CreatePresenter(160, 120);
    ASSERT_TRUE(presenter);
    std::vector<uint32_t> other(160 * 120, 0xFF808080);
    std::atomic<bool> failed{false};
    // The loader only raises a flag on failure, and the main thread checks it after the join.
    std::thread loader([&] {
        for (int i = 0; i < 100; ++i) {
            if (!presenter->Present(other.data(), 160, {0, 0, 160, 120}, {0, 0, 200, 150}, StretchFilter::Linear)) {
                failed = true;
            }
        }
    });
    const std::vector<uint32_t> frame = Quarters();
    for (int i = 0; i < 100; ++i) {
        platform::GetMessagePump().DispatchPending();
        // The width goes back and forth between 200 and 201, so nearly every pass resizes the
        // window while the loader is presenting into it.
        window->SetClientSize(200 + i % 2, 150);
        presenter->Present(frame.data(), 160, {0, 0, 160, 120}, {0, 0, 200, 150}, StretchFilter::Nearest);
    }
    loader.join();
    EXPECT_FALSE(failed);
    // With the loader finished, the size is settled and one last frame presented, so what is read
    // back can't be the loader's grey.
    window->SetClientSize(200, 150);
    platform::GetMessagePump().DispatchPending();
    ASSERT_TRUE(presenter->Present(frame.data(), 160, {0, 0, 160, 120}, {0, 0, 200, 150}, StretchFilter::Nearest));
    std::vector<uint32_t> pixels;
    int32_t w = 0, h = 0;
    ASSERT_TRUE(presenter->ReadBack(pixels, w, h));
    // At a scale of 1.25, window position (10, 10) falls on frame position (8, 8), in the red
    // quarter.
    EXPECT_EQ(pixels[10 * static_cast<size_t>(w) + 10], 0xFFFF0000);
}

TEST_F(SdlWindowTest, PresenterOutlivingItsWindowShowsNothing) {
    auto window = platform::CreateMainWindow({"vemra order test", 64, 64});
    ASSERT_TRUE(window);
    auto presenter = window->CreatePresenter(32, 32);
    ASSERT_TRUE(presenter);
    // The window goes first while the presenter is still held; its calls must then fail by
    // returning false.
    window.reset();
    const std::vector<uint32_t> frame(32 * 32, 0xFFFFFFFF);
    EXPECT_FALSE(presenter->Present(frame.data(), 32, {0, 0, 32, 32}, {0, 0, 64, 64}, StretchFilter::Nearest));
    std::vector<uint32_t> pixels;
    int32_t w = 0, h = 0;
    EXPECT_FALSE(presenter->ReadBack(pixels, w, h));
}

TEST_F(SdlWindowTest, CursorClipsToTheGamePartOfTheWindowAndCountsShows) {
    auto window = platform::CreateMainWindow({"vemra cursor test", 200, 150});
    ASSERT_TRUE(window);
    window->Show();
    platform::GetMessagePump().DispatchPending();
    auto& cursor = platform::GetCursor();
    const Rect client = window->GetClientRect();
    // Twenty pixels in from both sides, as a game picture between bars would be. It's built from
    // GetClientRect, so Clip is given the same coordinates.
    const Rect inside{client.left + 20, client.top, client.right - 20, client.bottom};
    EXPECT_TRUE(cursor.Clip(&inside));
    EXPECT_TRUE(cursor.Clip(nullptr));
    // Starts ten pixels past the right edge and so shares nothing with the client area; Clip has
    // to refuse it.
    const Rect elsewhere{client.right + 10, client.top, client.right + 50, client.bottom};
    EXPECT_FALSE(cursor.Clip(&elsewhere));
    // Show returns a running count, not a state: hiding takes it from 0 to -1, and showing brings
    // it back to 0.
    EXPECT_EQ(cursor.Show(false), -1);
    EXPECT_EQ(cursor.Show(true), 0);
}

TEST_F(SdlWindowTest, WindowAndPresenterMayOutliveTheShutdown) {
    auto window = platform::CreateMainWindow({"vemra shutdown test", 64, 64});
    ASSERT_TRUE(window);
    auto presenter = window->CreatePresenter(32, 32);
    ASSERT_TRUE(presenter);
    // TearDown shuts the platform down a second time, so a repeated shutdown has to be harmless as
    // well.
    platform::ShutdownSdlPlatform();
    const std::vector<uint32_t> frame(32 * 32, 0xFFFFFFFF);
    EXPECT_FALSE(presenter->Present(frame.data(), 32, {0, 0, 32, 32}, {0, 0, 64, 64}, StretchFilter::Nearest));
    // After the shutdown Show merely has to return, while CreatePresenter has to give null.
    window->Show();
    EXPECT_FALSE(window->CreatePresenter(32, 32));
    presenter.reset();
    window.reset();
}

TEST_F(SdlWindowTest, MonitorsAndTheirModes) {
    auto& display = platform::GetDisplay();
    ASSERT_GE(display.MonitorCount(), 1);
    Rect monitor, work;
    ASSERT_TRUE(display.GetMonitorRect(0, monitor));
    ASSERT_TRUE(display.GetWorkArea(0, work));
    EXPECT_FALSE(monitor.IsEmpty());
    // The work area may be smaller than the monitor, by a task bar for instance, but mustn't reach
    // past it on either side.
    EXPECT_GE(work.left, monitor.left);
    EXPECT_LE(work.right, monitor.right);
    platform::DisplayMode desktop;
    ASSERT_TRUE(display.GetDesktopMode(0, desktop));
    EXPECT_EQ(desktop.width, monitor.Width());
    EXPECT_EQ(desktop.height, monitor.Height());
    std::vector<platform::DisplayMode> modes;
    ASSERT_TRUE(display.ListModes(0, modes));
    EXPECT_FALSE(modes.empty());
    // An index with no monitor behind it is refused with false.
    EXPECT_FALSE(display.GetMonitorRect(99, monitor));
}

}  // namespace
