// The software back-end in a real window: a test pattern presented with
// letterbox bars into a client area of another aspect, checked on a
// screenshot of the X display itself (not on what the renderer says it drew).
//
// The test runs itself again under a private virtual X server, so no other
// test's window can lie over its own while the screenshot is taken; the
// screenshot is kept as a PNG in the build folder to be looked at.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "graphics/dib_draw.h"
#include "graphics/memory_surface.h"
#include "platform/host_path.h"
#include "platform/message_pump.h"
#include "platform/sdl_platform.h"
#include "platform/window.h"

namespace {

constexpr const char* kChildVariable = "VEMRA_PRIVATE_X_PRESENT_TEST";
constexpr int32_t kGameWidth = 320;
constexpr int32_t kGameHeight = 240;
constexpr int32_t kClientWidth = 400;
constexpr int32_t kClientHeight = 200;

std::filesystem::path BuildFolder() {
    const char* env = std::getenv("VEMRA_BINARY_DIR");
    return env && *env ? std::filesystem::path(env) : std::filesystem::path(VEMRA_BINARY_DIR);
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// An X window dump: a big-endian header of 25 words, the window name, the
// colour map, then the pixel rows. Only the layouts of a 24-bit screen are
// read: pixels of 3 or 4 bytes with 8-bit channel masks.
bool ReadXwd(const std::filesystem::path& path, CMemorySurface& out) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), {});
    if (b.size() < 100) return false;
    auto word = [&](size_t i) {
        return uint32_t{b[4 * i]} << 24 | uint32_t{b[4 * i + 1]} << 16 |
               uint32_t{b[4 * i + 2]} << 8 | b[4 * i + 3];
    };
    const uint32_t headerSize = word(0);
    const auto width = static_cast<int32_t>(word(4));
    const auto height = static_cast<int32_t>(word(5));
    const uint32_t byteOrder = word(7);
    const uint32_t bitsPerPixel = word(11);
    const uint32_t bytesPerLine = word(12);
    const uint32_t colours = word(19);
    if ((bitsPerPixel != 24 && bitsPerPixel != 32) || width < 1 || word(14) != 0xFF0000 ||
        word(15) != 0xFF00 || word(16) != 0xFF)
        return false;
    const size_t pixelBytes = bitsPerPixel / 8;
    const size_t data = size_t{headerSize} + size_t{colours} * 12;
    if (b.size() < data + size_t{bytesPerLine} * height || !out.Create(width, height, 1))
        return false;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* p = b.data() + data + size_t{bytesPerLine} * y + pixelBytes * size_t(x);
            const uint8_t* last = p + pixelBytes - 1;
            const uint32_t v =
                byteOrder == 0
                    ? uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16
                    : uint32_t{last[0]} | uint32_t{last[-1]} << 8 | uint32_t{last[-2]} << 16;
            out.SetPixel(x, y, 0xFF000000u | (v & 0xFFFFFF));
        }
    return true;
}

// Quadrants red, green (top), blue, white (bottom).
void DrawPattern(CSurface& screen) {
    for (int32_t y = 0; y < kGameHeight; ++y)
        for (int32_t x = 0; x < kGameWidth; ++x) {
            const bool right = x >= kGameWidth / 2;
            const bool bottom = y >= kGameHeight / 2;
            screen.SetPixel(
                x, y,
                bottom ? (right ? 0xFFFFFFFF : 0xFF0000FF) : (right ? 0xFF00FF00 : 0xFFFF0000));
        }
}

// What is wrong with the client area on the screenshot; empty when nothing.
std::string CheckClient(CMemorySurface& shot, const platform::Rect& client, int32_t barX) {
    auto at = [&](int32_t x, int32_t y) { return shot.GetPixel(client.left + x, client.top + y); };
    std::ostringstream problems;
    const int32_t pictureRight = kClientWidth - barX;
    for (int32_t y = 0; y < kClientHeight; ++y) {
        for (int32_t x = 0; x < kClientWidth; ++x) {
            const bool bar = x < barX || x >= pictureRight;
            Pixel32 want = 0xFF000000;
            if (!bar) {
                // Leave the rows and columns where nearest sampling may put
                // the quadrant seam either way.
                const int32_t mid = (barX + pictureRight) / 2;
                if (std::abs(x - mid) <= 1 || std::abs(y - kClientHeight / 2) <= 1) continue;
                const bool right = x > mid;
                const bool bottom = y > kClientHeight / 2;
                want =
                    bottom ? (right ? 0xFFFFFFFF : 0xFF0000FF) : (right ? 0xFF00FF00 : 0xFFFF0000);
            }
            if (at(x, y) != want) {
                problems << "client (" << x << ", " << y << ") is 0x" << std::hex << at(x, y)
                         << ", expected 0x" << want << std::dec;
                return problems.str();
            }
        }
    }
    return {};
}

TEST(WindowPresentTest, LetterboxedPatternOnTheXDisplay) {
    const std::filesystem::path folder = BuildFolder();
    if (!std::getenv(kChildVariable)) {
        if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xwd >/dev/null 2>&1") !=
            0)
            GTEST_SKIP() << "needs xvfb-run and xwd";
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        const std::filesystem::path log = folder / "graphics_window_present.log";
        const std::string command =
            std::string(kChildVariable) + "=1 xvfb-run -a -s '-screen 0 640x400x24 -wr' '" + self +
            "' --gtest_filter=WindowPresentTest.* > '" + log.string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << ReadText(log);
        return;
    }

    ASSERT_TRUE(platform::InstallSdlPlatform());
    auto window = platform::CreateMainWindow({"vemra present test", kClientWidth, kClientHeight});
    ASSERT_TRUE(window);
    // Away from the corner, on the white root window (-wr): the bars must be
    // the window's own black, not the desktop's.
    window->MoveTo(100, 80);
    window->Show();
    {
        CDIBDraw draw;
        ASSERT_TRUE(draw.Init(window.get(), false, kGameWidth, kGameHeight, false));
        DrawPattern(*draw.GetScreen());
        // The letterbox of the main window: x = (400 - 320 x 200 / 240) / 2.
        const int32_t barX = (kClientWidth - kGameWidth * kClientHeight / kGameHeight) / 2;
        ASSERT_EQ(barX, 67);
        const Rect destination{barX, 0, kClientWidth - barX, kClientHeight};

        const std::filesystem::path dump = folder / "graphics_window_present.xwd";
        const std::string grab = "xwd -root -silent -out '" + dump.string() + "'";
        CMemorySurface shot;
        std::string problem = "no screenshot taken";
        // The server shows the window once it has mapped it; keep presenting
        // until the screenshot has the picture (or give up after a while).
        for (int attempt = 0; attempt < 100 && !problem.empty(); ++attempt) {
            platform::GetMessagePump().DispatchPending();
            // First the picture over the whole client area, then letterboxed:
            // the bars must be painted over what was there.
            draw.PresentStretch(Rect{0, 0, kClientWidth, kClientHeight},
                                Rect{0, 0, kGameWidth, kGameHeight});
            draw.PresentStretch(destination, Rect{0, 0, kGameWidth, kGameHeight});
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (std::system(grab.c_str()) != 0 || !ReadXwd(dump, shot)) continue;
            problem = CheckClient(shot, window->GetClientRect(), barX);
        }
        EXPECT_EQ(problem, "");
        ASSERT_NE(shot.GetPixels(), nullptr);
        const std::filesystem::path png = folder / "graphics_window_present.png";
        EXPECT_TRUE(shot.SavePNG(platform::ToEnginePath(png.string()), false)) << png;
        std::printf("screenshot: %s\n", png.string().c_str());
    }
    window.reset();
    platform::ShutdownSdlPlatform();
}

}  // namespace
