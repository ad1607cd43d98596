/*
 * Drives the platform interfaces through their fakes and checks both sides: what a caller sees
 * through the interface, and what the fake recorded or was told to do. Each Scoped object installs
 * its fake for its own lifetime, and the platform getters and CreateMainWindow reach it meanwhile.
 * The NoWindowing cases declare none, so they see what the platform answers when nothing is
 * installed. They also depend on earlier cases having uninstalled their fakes when their scopes
 * ended.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/clipboard.h"
#include "platform/fake/fake_clipboard.h"
#include "platform/fake/fake_display.h"
#include "platform/fake/fake_input.h"
#include "platform/fake/fake_message_pump.h"
#include "platform/fake/fake_window.h"
#include "platform/presenter.h"

namespace {

// Keeps one row per call, as type, width and height, so that a test can compare the whole
// sequence, order included. Only this callback is overridden; the handler's other callbacks keep
// their default bodies.
struct SizeRecorder : platform::WindowHandler {
    void OnSize(platform::SizeType type, int32_t w, int32_t h) override {
        sizes.push_back({static_cast<int32_t>(type), w, h});
    }
    std::vector<std::array<int32_t, 3>> sizes;
};

TEST(FakeWindow, SizeMessagesReachTheBoundHandlerFromItsBinding) {
    platform::ScopedFakeWindows windows;
    auto window = platform::CreateMainWindow({"\x83\x65\x83\x58\x83\x67", 800, 600});  // テスト
    ASSERT_TRUE(window);
    EXPECT_EQ(windows.last->caption, "\x83\x65\x83\x58\x83\x67");
    window->SetClientSize(640, 480);  // before binding: nobody hears it
    SizeRecorder handler;
    window->SetHandler(&handler);  // told the size it has
    window->SetClientSize(1280, 720);
    window->Minimize();
    int32_t w = -1, h = -1;
    // A minimized window reports an empty client area. The starting values of -1 make sure that
    // the zeros were really written.
    window->GetClientSize(w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    window->Restore();
    // Type 0 is an ordinary size and type 1 a minimized one. The first row comes from binding the
    // handler, not from the earlier resize, and the last shows that Restore brings back 1280 by
    // 720 and not the 640 by 480 before it.
    const std::vector<std::array<int32_t, 3>> expected = {
        {0, 640, 480}, {0, 1280, 720}, {1, 0, 0}, {0, 1280, 720}};
    EXPECT_EQ(handler.sizes, expected);
}

TEST(FakeWindow, CreationCanBeMadeToFail) {
    platform::ScopedFakeWindows windows;
    windows.failCreation = true;
    EXPECT_FALSE(platform::CreateMainWindow({"x", 8, 8}));
}

// Logs both callbacks into one list, so their relative order is checked too. The text is turned
// back into UTF-8 for readable comparisons, while the cursor stays the byte offset that was
// delivered.
struct TextRecorder : platform::WindowHandler {
    void OnTextInput(std::string_view cp932) override { log.push_back("text " + platform::Cp932ToUtf8(cp932)); }
    void OnTextEditing(std::string_view cp932, int32_t cursor) override {
        log.push_back("editing " + platform::Cp932ToUtf8(cp932) + " @" + std::to_string(cursor));
    }
    std::vector<std::string> log;
};

// The fake delivers typing as the system window does: code page 932, what
// it lacks left out, the composition's cursor in bytes, nothing while text
// input is off.
TEST(FakeWindow, TypingReachesTheHandlerOnlyWhileTextInputIsOn) {
    platform::ScopedFakeWindows windows;
    auto window = platform::CreateMainWindow({"x", 8, 8});
    TextRecorder handler;
    window->SetHandler(&handler);
    windows.last->Type("lost");
    window->StartTextInput({1, 2, 3, 4});
    EXPECT_TRUE(window->IsTextInputOn());
    // The cursor goes in as 2 characters and arrives as 4, because each kana takes two bytes in
    // code page 932.
    windows.last->Compose("かんじ", 2);
    // The cursor stands after three characters, but the emoji is dropped, so it must be counted
    // over the two that remain: 4 bytes and not 6.
    windows.last->Compose("漢😀字", 3);
    windows.last->Type("漢😀字");
    // Nothing of this text survives the conversion, and the handler is then not called at all: the
    // expected log has no empty entry.
    windows.last->Type("😀");
    window->SetTextInputArea({5, 6, 7, 8});
    EXPECT_EQ(windows.last->textArea, (platform::Rect{5, 6, 7, 8}));
    window->StopTextInput();
    windows.last->Type("lost");
    EXPECT_EQ(handler.log, (std::vector<std::string>{"editing かんじ @4", "editing 漢字 @4", "text 漢字"}));
}

// The system's clipboard holds UTF-8; what code page 932 cannot hold is
// left out of a paste. Without a desktop the program keeps its own.
TEST(Clipboard, PastesCodePage932AndDropsTheRest) {
    {
        // The inner block ends the fake's life, so the GetClipboard call after it returns the
        // program's own clipboard.
        platform::ScopedFakeClipboard clipboard;
        clipboard->utf8 = "コピー😀した";
        EXPECT_EQ(platform::GetClipboard().GetText(), platform::Utf8ToCp932("コピーした"));
        // The reverse direction: code page 932 goes in and the same characters must come out as
        // UTF-8, ① included, which plain Shift_JIS lacks.
        EXPECT_TRUE(platform::GetClipboard().SetText(platform::Utf8ToCp932("①～")));
        EXPECT_EQ(clipboard->utf8, "①～");
        clipboard->refuse = true;
        EXPECT_FALSE(platform::GetClipboard().SetText("x"));
    }
    platform::Clipboard& own = platform::GetClipboard();
    EXPECT_TRUE(own.SetText("\x82\xA0"));
    EXPECT_EQ(own.GetText(), "\x82\xA0");
    // The program's own clipboard outlives this test, so its text is emptied again for whatever
    // runs later in the process.
    own.SetText("");
}

TEST(NoWindowing, CreatesNoWindow) { EXPECT_FALSE(platform::CreateMainWindow({"x", 8, 8})); }

TEST(FakePresenter, ReadBackShowsTheStretchedFrameBetweenBlackBars) {
    platform::ScopedFakeWindows windows;
    auto window = platform::CreateMainWindow({"x", 8, 4});
    auto presenter = window->CreatePresenter(2, 2);
    const uint32_t frame[] = {0xFF110000, 0xFF002200, 0xFF000033, 0xFF444444};
    // The pitch of 2 counts pixels, not bytes. The target rectangle is given by its edges, so {2,
    // 0, 6, 4} is 4 wide and 4 high and doubles the frame in both directions.
    ASSERT_TRUE(presenter->Present(frame, 2, {0, 0, 2, 2}, {2, 0, 6, 4}, platform::StretchFilter::Linear));
    std::vector<uint32_t> pixels;
    int32_t w = 0, h = 0;
    ASSERT_TRUE(presenter->ReadBack(pixels, w, h));
    // Every source pixel fills a block of 2 by 2, unblended although the linear filter was asked
    // for. Columns 0, 1, 6 and 7 lie outside the target and read back as opaque black.
    const std::vector<uint32_t> expected = {
        0xFF000000, 0xFF000000, 0xFF110000, 0xFF110000, 0xFF002200, 0xFF002200, 0xFF000000, 0xFF000000,
        0xFF000000, 0xFF000000, 0xFF110000, 0xFF110000, 0xFF002200, 0xFF002200, 0xFF000000, 0xFF000000,
        0xFF000000, 0xFF000000, 0xFF000033, 0xFF000033, 0xFF444444, 0xFF444444, 0xFF000000, 0xFF000000,
        0xFF000000, 0xFF000000, 0xFF000033, 0xFF000033, 0xFF444444, 0xFF444444, 0xFF000000, 0xFF000000,
    };
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 4);
    EXPECT_EQ(pixels, expected);
}

TEST(FakeMessagePump, QuitEndsTheLoopBeforeOtherMessages) {
    platform::ScopedFakeMessagePump pump;
    auto& p = platform::GetMessagePump();
    int delivered = 0;
    pump->Post([&] { ++delivered; });
    pump->Post([&] { ++delivered; });
    ASSERT_TRUE(p.PeekMessage());
    EXPECT_TRUE(p.DispatchMessage());
    // One message has been delivered and one is still queued. DispatchPending must deliver that
    // one although a quit request is standing, which brings the count to 2.
    p.PostQuitMessage(3);
    p.DispatchPending();  // leaves the quit request alone
    EXPECT_EQ(delivered, 2);
    EXPECT_TRUE(p.PeekMessage());
    // A false result is what ends a message loop. Dispatching also takes the request, so the next
    // peek finds nothing, while the quit code stays readable.
    EXPECT_FALSE(p.DispatchMessage());
    EXPECT_EQ(p.QuitCode(), 3);
    EXPECT_FALSE(p.PeekMessage());
}

TEST(NoWindowing, PumpKnowsOnlyTheQuitRequest) {
    auto& p = platform::GetMessagePump();
    EXPECT_FALSE(p.PeekMessage());
    p.PostQuitMessage(0);
    EXPECT_TRUE(p.PeekMessage());
    EXPECT_FALSE(p.DispatchMessage());
    EXPECT_FALSE(p.PeekMessage());
}

TEST(FakeInput, DevicesSeeLaterChangesAndFailWhenUnreadable) {
    platform::ScopedFakeInput input;
    auto& system = platform::GetInputSystem();
    ASSERT_TRUE(system.Open());
    auto keyboard = system.CreateKeyboard(nullptr);
    uint8_t state[256];
    // The key changes after the keyboard was created, so the device has to read the fake's present
    // state and not a copy made at creation.
    input->SetKey(0x1C, true);
    ASSERT_TRUE(keyboard->GetState(state));
    EXPECT_EQ(state[0x1C], 0x80);
    input->keyboardReadable = false;
    EXPECT_FALSE(keyboard->GetState(state));

    input->joysticks.resize(1);
    // With one joystick the only valid index is 0; index 1 is just past the end and gives no
    // device.
    EXPECT_FALSE(system.CreateJoystick(1, nullptr));
    auto stick = system.CreateJoystick(0, nullptr);
    ASSERT_TRUE(stick);
    stick->SetAxisRange(platform::JoystickAxis::Y, -1000, 1000);
    // The range set through the device lands in the fake's own record, where Y has index 1.
    EXPECT_EQ(input->joysticks[0].rangeMin[1], -1000);
}

TEST(NoWindowing, HasNoInputAndNoMonitors) {
    EXPECT_FALSE(platform::GetInputSystem().Open());
    EXPECT_EQ(platform::GetDisplay().MonitorCount(), 0);
    EXPECT_TRUE(platform::GetDisplay().GetVirtualScreen().IsEmpty());
}

TEST(FakeDisplay, VirtualScreenSpansEveryMonitor) {
    platform::ScopedFakeDisplay display;
    // The second monitor lies to the left of the first, at negative coordinates, and starts 100
    // lower. The union takes the smallest left and top, -1280 and 0, and the largest right and
    // bottom, 1920 and 1124.
    display->monitors = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, {1920, 1080, 32, 60}, {}},
                         {{-1280, 100, 0, 1124}, {-1280, 100, 0, 1124}, {1280, 1024, 32, 60}, {}}};
    EXPECT_EQ(platform::GetDisplay().GetVirtualScreen(), (platform::Rect{-1280, 0, 1920, 1124}));
    platform::Rect r;
    EXPECT_FALSE(platform::GetDisplay().GetMonitorRect(2, r));
}

}  // namespace
