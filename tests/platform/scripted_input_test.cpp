/*
 * Feeds short text schedules to ScriptedInputSystem and watches both ways input leaves it:
 * messages sent to a sink, and the state of keyboard, mouse and pad devices. Scripted parses the
 * text, a test attaches a RecordingSink, and BeginFrame then carries out what is due up to that
 * frame. Messages are compared as lines of text, in order, so a wrong sequence fails as surely as
 * a missing event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input_schedule.h"
#include "platform/scan_codes.h"
#include "platform/scripted_input.h"

namespace {

using platform::MouseButton;
using platform::ScriptedInputSystem;

// The window messages as one line each, in the order they were sent.
class RecordingSink final : public platform::InputMessageSink {
public:
    void KeyMessage(int32_t usage, bool down) override {
        log.push_back(std::string(down ? "key " : "keyup ") + std::string(platform::UsbUsageName(usage)));
    }
    void PointerMessage(int32_t x, int32_t y) override { log.push_back(At("move", x, y)); }
    void ButtonMessage(MouseButton button, bool down, int32_t x, int32_t y) override {
        const char* name = button == MouseButton::Left ? "left" : button == MouseButton::Right ? "right" : "middle";
        log.push_back(At(std::string(name) + (down ? " down" : " up"), x, y));
    }
    void WheelMessage(int32_t notches) override { log.push_back("wheel " + std::to_string(notches)); }
    void TextMessage(std::string_view utf8) override { log.push_back("text " + std::string(utf8)); }

    // Hands over the lines and leaves the log empty, so an expectation covers only what was sent
    // since the previous Take.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    std::vector<std::string> log;

private:
    static std::string At(const std::string& what, int32_t x, int32_t y) {
        return what + " " + std::to_string(x) + "," + std::to_string(y);
    }
};

ScriptedInputSystem Scripted(const char* text) {
    std::vector<platform::ScheduledInput> events;
    std::string error;
    // EXPECT rather than ASSERT, because the fatal form returns without a value and cannot be used
    // in a function that returns one.
    EXPECT_TRUE(platform::ParseInputSchedule(text, events, error)) << error;
    return ScriptedInputSystem(std::move(events));
}

using Lines = std::vector<std::string>;

TEST(ScriptedInput, EventsHappenBeforeTheirFrameAndClicksLastOneFrame) {
    ScriptedInputSystem input = Scripted(
        "2 key Enter\n"
        "3 click 10 20\n"
        "3 wheel 2\n"
        "4 keyup Enter\n"
        "6 rclick 10 20\n"
        "6 rclick 11 20\n"
        "8 mclick 3 4\n");
    RecordingSink sink;
    input.SetMessageSink(&sink);
    auto keyboard = input.CreateKeyboard(nullptr);
    auto mouse = input.CreateMouse(nullptr);
    ASSERT_TRUE(keyboard && mouse);
    ASSERT_EQ(keyboard->Acquire(), platform::AcquireResult::Acquired);
    uint8_t keys[256];
    // The keyboard state is indexed by scan code, so the name goes to a usage first and from there
    // to the code.
    const uint8_t enter = platform::ScanCodeFromUsbUsage(platform::UsbUsageFromName("Enter"));
    // Asks the device afresh on each call; a held key reads exactly 0x80.
    auto enterDown = [&] {
        EXPECT_TRUE(keyboard->GetState(keys));
        return keys[enter] == 0x80;
    };

    input.BeginFrame(1);
    EXPECT_EQ(sink.Take(), Lines{});
    EXPECT_FALSE(enterDown());

    input.BeginFrame(2);
    EXPECT_EQ(sink.Take(), Lines{"key Enter"});
    EXPECT_TRUE(enterDown());

    input.BeginFrame(3);
    // The click moves the pointer before it presses, and the wheel event of the same frame follows
    // in schedule order.
    EXPECT_EQ(sink.Take(), (Lines{"move 10,20", "left down 10,20", "wheel 2"}));
    int32_t x = 0, y = 0;
    ASSERT_TRUE(mouse->GetCursorPosition(x, y));
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    EXPECT_TRUE(mouse->IsButtonDown(MouseButton::Left));
    // An idle step that runs no frame asks again: nothing changes.
    input.BeginFrame(3);
    EXPECT_EQ(sink.Take(), Lines{});
    EXPECT_TRUE(mouse->IsButtonDown(MouseButton::Left));

    input.BeginFrame(4);
    // The click of frame 3 is let go before the events of frame 4 are carried out, so its release
    // comes ahead of the scheduled keyup.
    EXPECT_EQ(sink.Take(), (Lines{"left up 10,20", "keyup Enter"}));
    EXPECT_FALSE(mouse->IsButtonDown(MouseButton::Left));
    EXPECT_FALSE(enterDown());

    // Two clicks of one button in a frame: the first is let go before the
    // second.
    input.BeginFrame(6);
    // No move comes first, because the pointer already stands at 10,20 from the click in frame 3.
    // The second click lets go at the old place, moves to 11,20 and presses there.
    EXPECT_EQ(sink.Take(), (Lines{"right down 10,20", "right up 10,20", "move 11,20", "right down 11,20"}));
    EXPECT_TRUE(mouse->IsButtonDown(MouseButton::Right));
    // Only the second click is still down, so one release is sent, at its own position.
    input.BeginFrame(7);
    EXPECT_EQ(sink.Take(), Lines{"right up 11,20"});

    input.BeginFrame(8);
    EXPECT_EQ(sink.Take(), (Lines{"move 3,4", "middle down 3,4"}));
    EXPECT_TRUE(mouse->IsButtonDown(MouseButton::Middle));
    input.BeginFrame(9);
    EXPECT_EQ(sink.Take(), Lines{"middle up 3,4"});
    EXPECT_FALSE(mouse->IsButtonDown(MouseButton::Middle));
}

// A press holds the left button over the frames until its release, with
// the pointer moving in between: a drag. A click in the middle of it lets
// it go and presses again, as a click does; a press over a click of its
// frame keeps the button down.
TEST(ScriptedInput, APressHoldsTheLeftButtonUntilItsRelease) {
    ScriptedInputSystem input = Scripted(
        "2 press 10 20\n"
        "4 move 40 20\n"
        "5 release 50 25\n"
        "6 release 60 25\n"
        "8 click 5 5\n"
        "8 press 5 5\n");
    RecordingSink sink;
    input.SetMessageSink(&sink);
    auto mouse = input.CreateMouse(nullptr);
    ASSERT_TRUE(mouse);
    input.BeginFrame(2);
    EXPECT_EQ(sink.Take(), (Lines{"move 10,20", "left down 10,20"}));
    for (uint32_t frame : {3u, 4u}) {
        input.BeginFrame(frame);
        EXPECT_TRUE(mouse->IsButtonDown(MouseButton::Left)) << frame;
    }
    // One move is all that frames 3 and 4 send together: a held button is not reported again.
    EXPECT_EQ(sink.Take(), Lines{"move 40,20"});
    input.BeginFrame(5);
    EXPECT_EQ(sink.Take(), (Lines{"move 50,25", "left up 50,25"}));
    EXPECT_FALSE(mouse->IsButtonDown(MouseButton::Left));
    input.BeginFrame(6);
    EXPECT_EQ(sink.Take(), Lines{"move 60,25"}) << "nothing to let go";
    input.BeginFrame(8);
    // The press finds the button already down from the click and sends no second message, but it
    // takes over the hold.
    EXPECT_EQ(sink.Take(), (Lines{"move 5,5", "left down 5,5"}));
    input.BeginFrame(9);
    // Without the press, the click would have sent its release here.
    EXPECT_EQ(sink.Take(), Lines{});
    EXPECT_TRUE(mouse->IsButtonDown(MouseButton::Left));
}

// Text goes to the window as typing does, in schedule order with the keys,
// and touches no device: no key of the board is held by it.
TEST(ScriptedInput, TextIsAMessageOfItsOwnBetweenTheKeys) {
    ScriptedInputSystem input = Scripted("2 key A\n2 text コメント 1\n2 keyup A\n3 text x\n");
    RecordingSink sink;
    input.SetMessageSink(&sink);
    input.BeginFrame(2);
    EXPECT_EQ(sink.Take(), (Lines{"key A", "text コメント 1", "keyup A"}));
    // Looks at the whole board after the keyup of A, so a key held by the text would show under
    // whatever code it had.
    for (int code = 0; code < 256; ++code) EXPECT_FALSE(input.KeyDown(static_cast<uint8_t>(code))) << code;
    input.BeginFrame(3);
    EXPECT_EQ(sink.Take(), Lines{"text x"});
}

TEST(ScriptedInput, FramesSkippedOverStillHappenInOrder) {
    ScriptedInputSystem input = Scripted("2 key A\n3 keyup A\n4 key B\n");
    RecordingSink sink;
    input.SetMessageSink(&sink);
    // Jumps straight to frame 5; the events of frames 2, 3 and 4 are sent in turn rather than
    // merged into the final state.
    input.BeginFrame(5);
    EXPECT_EQ(sink.Take(), (Lines{"key A", "keyup A", "key B"}));
    // B has no keyup and stays down after its frame, unlike a click, which ends by itself.
    EXPECT_TRUE(input.KeyDown(platform::ScanCodeFromUsbUsage(platform::UsbUsageFromName("B"))));
    // A key pressed twice or let go while up sends nothing more.
    ScriptedInputSystem again = Scripted("1 key A\n1 key A\n2 keyup B\n");
    again.SetMessageSink(&sink);
    again.BeginFrame(2);
    // The second press of A finds it down and the keyup of B finds it up, so one message is left
    // of three events.
    EXPECT_EQ(sink.Take(), Lines{"key A"});
}

TEST(ScriptedInput, APadExistsOnlyWhenTheSchedulePressesOneAndEachPressLastsAFrame) {
    ScriptedInputSystem none = Scripted("1 key A\n");
    EXPECT_EQ(none.JoystickCount(), 0);
    EXPECT_FALSE(none.CreateJoystick(0, nullptr));

    ScriptedInputSystem input = Scripted("2 pad 3\n2 pad down\n");
    // The pad is there before the first frame begins, since its presence depends on the whole
    // schedule and not on the events reached so far.
    ASSERT_EQ(input.JoystickCount(), 1);
    auto pad = input.CreateJoystick(0, nullptr);
    ASSERT_TRUE(pad);
    EXPECT_FALSE(input.CreateJoystick(1, nullptr));
    platform::JoystickState state;
    input.BeginFrame(1);
    ASSERT_TRUE(pad->Poll() && pad->GetState(state));
    // Pads are numbered from 1 in the schedule and from 0 in the state, so pad 3 is buttons[2].
    EXPECT_EQ(state.buttons[2], 0);
    input.BeginFrame(2);
    ASSERT_TRUE(pad->GetState(state));
    EXPECT_EQ(state.buttons[2], 0x80);
    // The hat's direction is in hundredths of a degree clockwise from up, so down is 180 degrees,
    // or 18000.
    EXPECT_EQ(state.pov[0], 18000u);
    input.BeginFrame(3);
    ASSERT_TRUE(pad->GetState(state));
    EXPECT_EQ(state.buttons[2], 0);
    // A released hat returns to its centred value, not to 0, which would be up.
    EXPECT_EQ(state.pov[0], platform::JoystickState::kPovCentred);
}

}  // namespace
