// Typing into the game window on a display of its own: real key strokes
// through the X server become text messages only while the window's text
// input is on, and the desktop's clipboard carries code page 932 text out
// and back.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clipboard.h"
#include "platform/fake/x11_session.h"
#include "platform/message_pump.h"
#include "platform/sdl_platform.h"
#include "platform/text_encoding.h"
#include "platform/window.h"
#include "platform/window_handler.h"
#include "private_display.h"
#include "real_window_wait.h"

namespace {

struct Typing : platform::WindowHandler {
    void OnTextInput(std::string_view cp932) override { text += cp932; }
    void OnKeyDown(const platform::KeyMessage&) override { ++keys; }
    std::string text;
    int keys = 0;
};

TEST(RealWindowTextInput, KeyStrokesBecomeTextOnlyWhileTextInputIsOn) {
    if (!RunsOnPrivateDisplay()) return;
    ASSERT_TRUE(platform::InstallSdlPlatform());
    X11Session x11;
    ASSERT_TRUE(x11.Open());
    {
        std::unique_ptr<platform::Window> window = platform::CreateMainWindow({"typing", 320, 240});
        ASSERT_TRUE(window);
        Typing handler;
        window->SetHandler(&handler);
        window->Show();
        const std::optional<X11Session::TopWindow> shown = WaitForTopWindow(x11, "typing");
        ASSERT_TRUE(shown);

        // Off: the keys arrive, no text.
        ASSERT_TRUE(x11.PressKey(shown->id, 'q'));
        ASSERT_TRUE(PumpUntil([&] { return handler.keys >= 1; }));
        EXPECT_EQ(handler.text, "");

        window->StartTextInput({8, 200, 312, 232});
        for (unsigned long key : {'v', 'e', 'm', 'r', 'a'}) ASSERT_TRUE(x11.PressKey(shown->id, key));
        EXPECT_TRUE(PumpUntil([&] { return handler.text.size() >= 5; }));
        EXPECT_EQ(handler.text, "vemra");
        window->SetTextInputArea({20, 200, 312, 232});
        ASSERT_TRUE(x11.PressKey(shown->id, '1'));
        EXPECT_TRUE(PumpUntil([&] { return handler.text.size() >= 6; }));

        window->StopTextInput();
        const int keys = handler.keys;
        ASSERT_TRUE(x11.PressKey(shown->id, 'z'));
        ASSERT_TRUE(PumpUntil([&] { return handler.keys > keys; }));
        EXPECT_EQ(handler.text, "vemra1");

        // The clipboard: out as UTF-8 to the desktop, back as code page 932.
        const std::string comment = platform::Utf8ToCp932("セーブのコメント～①");
        EXPECT_TRUE(platform::GetClipboard().SetText(comment));
        EXPECT_EQ(platform::GetClipboard().GetText(), comment);
        EXPECT_TRUE(platform::GetClipboard().SetText(""));
        EXPECT_EQ(platform::GetClipboard().GetText(), "");
    }
    platform::ShutdownSdlPlatform();
}

}  // namespace
