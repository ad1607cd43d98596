/*
 * Plays schedules of scripted input into an SDL window on the offscreen driver and checks what the
 * window's handler hears. A schedule is parsed from text and moved into a ScriptedInputSystem;
 * BeginFrame(n) then releases the events of frame n, and DispatchPending delivers them to the
 * Recorder, whose log or text the frame helper takes and empties. The platform has to be installed
 * before the window is made, and the window sits in an inner scope so that it is gone before
 * ShutdownSdlPlatform runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/fake/fake_clock.h"
#include "platform/input.h"
#include "platform/input_schedule.h"
#include "platform/message_box.h"
#include "platform/message_pump.h"
#include "platform/scripted_input.h"
#include "platform/text_encoding.h"
#include "platform/sdl_platform.h"
#include "platform/window.h"
#include "platform/window_handler.h"

namespace {

using platform::KeyMessage;

// The main window's messages as one line each.
struct Recorder : platform::WindowHandler {
    void OnKeyDown(const KeyMessage& k) override { Key("down", k); }
    void OnKeyUp(const KeyMessage& k) override { Key("up", k); }
    // Returning false leaves the key to the window's own handling, which is how the scheduled
    // Alt+F4 still comes out as a close.
    bool OnSysKeyDown(const KeyMessage& k) override {
        Key("sysdown", k);
        return false;
    }
    void OnClose() override { log.push_back("close"); }
    void OnMouseMove(int32_t x, int32_t y) override { At("move", x, y); }
    void OnLButtonDown(int32_t x, int32_t y) override { At("ldown", x, y); }
    void OnLButtonUp(int32_t x, int32_t y) override { At("lup", x, y); }
    void OnLButtonDblClk(int32_t x, int32_t y) override { At("ldouble", x, y); }
    void OnRButtonDown(int32_t x, int32_t y) override { At("rdown", x, y); }
    void OnRButtonUp(int32_t x, int32_t y) override { At("rup", x, y); }
    void OnMouseWheel(int32_t delta) override { log.push_back("wheel " + std::to_string(delta)); }
    void OnTextInput(std::string_view cp932) override { text += cp932; }

    void Key(const char* what, const KeyMessage& k) {
        log.push_back(std::string(what) + " vk" + std::to_string(k.virtualKey) + " sc" + std::to_string(k.scanCode));
    }
    void At(const char* what, int32_t x, int32_t y) {
        log.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
    }
    // Hands over the lines and leaves the log empty, so a frame's expectation covers that frame's
    // messages alone.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    std::vector<std::string> log;
    std::string text;  // what was typed, code page 932
};

using Lines = std::vector<std::string>;

// Off screen, scripted events travel SDL's queue and the window's own event
// handling, as a real keyboard's and mouse's do: Alt+F4 closes, a quick
// second click is a double click, a wheel notch is 120.
TEST(SdlScriptedInput, MessagesReachTheGameWindowThroughTheQueue) {
    ASSERT_TRUE(platform::InstallSdlPlatform(platform::SdlVideo::Offscreen));
    EXPECT_TRUE(platform::IsUnattended());
    // Time stands still unless the test advances it, so whether two clicks make a double click
    // doesn't depend on how fast the machine runs.
    platform::ScopedFakeClock clock(5000);
    std::vector<platform::ScheduledInput> events;
    std::string error;
    ASSERT_TRUE(platform::ParseInputSchedule(
        "1 key Enter\n1 keyup Enter\n"
        "2 key LeftAlt\n2 key F4\n"
        "3 click 10 20\n4 click 11 21\n"  // 100 ms apart: a double click
        "6 click 11 21\n"                 // 700 ms after: a new click
        "7 rclick 5 5\n8 wheel -2\n",
        events, error))
        << error;
    platform::ScriptedInputSystem input(std::move(events));
    {
        auto window = platform::CreateMainWindow({"scripted", 320, 240});
        ASSERT_TRUE(window);
        Recorder handler;
        window->SetHandler(&handler);
        window->Show();
        platform::UseScriptedInput(input);
        EXPECT_EQ(&platform::GetInputSystem(), &input);
        platform::GetMessagePump().DispatchPending();
        // Drops whatever creating and showing the window has logged.
        handler.Take();

        auto frame = [&](uint32_t n, uint32_t advanceMs) {
            // The clock moves first, so that the events BeginFrame releases fall at the new time.
            clock->Advance(advanceMs);
            input.BeginFrame(n);
            platform::GetMessagePump().DispatchPending();
            return handler.Take();
        };
        EXPECT_EQ(frame(1, 0), (Lines{"down vk13 sc28", "up vk13 sc28"}));
        EXPECT_EQ(frame(2, 0), (Lines{"sysdown vk18 sc56", "sysdown vk115 sc62", "close"}));
        // A click is spread over two frames: the press comes in its own frame and the release at
        // the start of the next.
        EXPECT_EQ(frame(3, 0), (Lines{"move 10,20", "ldown 10,20"}));
        EXPECT_EQ(frame(4, 100), (Lines{"lup 10,20", "move 11,21", "ldouble 11,21"}));
        // Nothing is scheduled for frame 5; it brings the release still owed by the click of frame
        // 4.
        EXPECT_EQ(frame(5, 100), (Lines{"lup 11,21"}));
        // From press to press this is 800 ms, 100 of frame 5 and 700 here, so a plain press is
        // logged. The pointer is already at 11,21, so no move comes before it.
        EXPECT_EQ(frame(6, 700), (Lines{"ldown 11,21"}));
        EXPECT_EQ(frame(7, 0), (Lines{"lup 11,21", "move 5,5", "rdown 5,5"}));
        EXPECT_EQ(frame(8, 0), (Lines{"rup 5,5", "wheel -240"}));
    }
    platform::ShutdownSdlPlatform();
    EXPECT_FALSE(platform::IsUnattended());
}

// Scheduled text is typing: it reaches the window through SDL's text events,
// only while the window's text input is on, whole however long, and without
// the characters code page 932 has no form for.
TEST(SdlScriptedInput, TextIsTypedIntoTheWindowWhileItsTextInputIsOn) {
    ASSERT_TRUE(platform::InstallSdlPlatform(platform::SdlVideo::Offscreen));
    std::vector<platform::ScheduledInput> events;
    std::string error;
    // 35 characters, 65 bytes in UTF-8 and 50 in code page 932. OnTextInput appends, so text that
    // comes in several pieces is compared as one.
    const std::string longText = "0123456789あいうえおかきくけこ0123456789さしすせそ";
    ASSERT_TRUE(platform::ParseInputSchedule(
        "1 text lost\n2 text コメント😀です\n3 text " + longText + "\n4 text lost again\n", events, error))
        << error;
    platform::ScriptedInputSystem input(std::move(events));
    {
        auto window = platform::CreateMainWindow({"typing", 320, 240});
        ASSERT_TRUE(window);
        Recorder handler;
        window->SetHandler(&handler);
        window->Show();
        platform::UseScriptedInput(input);
        platform::GetMessagePump().DispatchPending();
        auto frame = [&](uint32_t n) {
            input.BeginFrame(n);
            platform::GetMessagePump().DispatchPending();
            return platform::Cp932ToUtf8(std::exchange(handler.text, {}));
        };
        EXPECT_FALSE(window->IsTextInputOn());
        // Text scheduled while input is off is dropped, not kept: frame 2 below doesn't see it.
        EXPECT_EQ(frame(1), "");
        window->StartTextInput({10, 200, 310, 230});
        EXPECT_TRUE(window->IsTextInputOn());
        EXPECT_EQ(frame(2), "コメントです");
        // Moving the area while input is on must not end it, as the text of frame 3 shows.
        window->SetTextInputArea({40, 200, 310, 230});
        EXPECT_EQ(frame(3), longText);
        window->StopTextInput();
        EXPECT_FALSE(window->IsTextInputOn());
        EXPECT_EQ(frame(4), "");
        // No key of the board went down for any of it.
        EXPECT_TRUE(handler.Take().empty());
    }
    platform::ShutdownSdlPlatform();
}

}  // namespace
