// The pointer over the game window on a display of its own: where the mouse
// device says the pointer is, in the window's client coordinates, follows a
// pointer put there through the X server (a warp, as a remote desktop or a
// pointer tool does) at once, not only at the next button event (a position that lagged made the first click on a bar's button land
// where the pointer had been).
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/fake/x11_session.h"
#include "platform/input.h"
#include "platform/input_device.h"
#include "platform/message_pump.h"
#include "platform/sdl_platform.h"
#include "platform/window.h"
#include "platform/window_handler.h"
#include "private_display.h"
#include "real_window_wait.h"

namespace {

TEST(RealWindowPointer, TheMouseDeviceFollowsThePointerOverTheWindow) {
    if (!RunsOnPrivateDisplay()) return;
    ASSERT_TRUE(platform::InstallSdlPlatform());
    X11Session x11;
    ASSERT_TRUE(x11.Open());
    {
        std::unique_ptr<platform::Window> window = platform::CreateMainWindow({"pointer", 320, 240});
        ASSERT_TRUE(window);
        platform::WindowHandler handler;
        window->SetHandler(&handler);
        window->Show();
        const std::optional<X11Session::TopWindow> shown = WaitForTopWindow(x11, "pointer");
        ASSERT_TRUE(shown);
        std::unique_ptr<platform::MouseDevice> mouse = platform::GetInputSystem().CreateMouse(window.get());
        ASSERT_TRUE(mouse);

        const struct {
            int32_t x, y;
        } points[] = {{40, 30}, {300, 200}, {160, 120}};
        for (const auto& p : points) {
            ASSERT_TRUE(x11.MovePointer(shown->x + p.x, shown->y + p.y)) << "the pointer warps";
            int32_t x = -1, y = -1;
            EXPECT_TRUE(PumpUntil([&] { return mouse->GetCursorPosition(x, y) && x == p.x && y == p.y; }))
                << "at " << x << "," << y << " for " << p.x << "," << p.y;
        }
    }
    platform::ShutdownSdlPlatform();
}

}  // namespace
