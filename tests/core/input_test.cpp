/*
 * Drives a CInput hub against a fake clock, display and input device: each test sets keys, stick
 * or mouse on the fake, polls the hub and compares the bits it returns. The repeat, edge and mouse
 * polls carry state from one call to the next, so the number and order of polls inside a test are
 * part of what it expects. Held words from GetButtons mix the keyboard rows of a pad with the
 * joystick created for it. Failures are injected through the fake as well, by missing devices,
 * unreadable keyboards and scripted acquire answers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/input.h"
#include "core/input_bits.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_display.h"
#include "platform/fake/fake_input.h"

namespace {

using B = PadButtonBits;
using S = MouseButtonState;

constexpr uint8_t kUpArrow = 0xC8, kEnter = 0x1C, kNumpad9 = 0x49, kNumpad7 = 0x47;

// The hub as start-up leaves it: directions repeat after 16 polls, buttons
// report their first poll; pad 0 has the arrows in row 0 and the keypad in
// row 1.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The single monitor is 1920 by 1080, and the pointer clamp test relies on exactly these
        // numbers.
        display->monitors = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, {1920, 1080, 32, 60}, {}}};
        ASSERT_TRUE(input.Init(nullptr));
        int32_t repeat[32];
        // Bits 0 to 7 are the directions and get 16. The other bits get 0, which means no repeat
        // after the first poll.
        for (int b = 0; b < 32; ++b) repeat[b] = b < 8 ? 16 : 0;
        input.SetRepeat(repeat);
        uint8_t row0[32] = {}, row1[32] = {};
        row0[0] = kUpArrow;
        // The position in a row is the bit that the key sets: index 1 is up-right, 7 is up-left
        // and 8 is the first button, so kEnter reports Button(0).
        row1[0] = 0x48, row1[1] = kNumpad9, row1[7] = kNumpad7, row1[8] = kEnter;
        input.SetKeyMap(0, row0, row1, nullptr, nullptr);
    }

    // The fakes are declared before the hub, so they are installed when it is constructed and are
    // still there when it is destroyed.
    platform::ScopedFakeInput fake;
    platform::ScopedFakeClock clock{1000};
    platform::ScopedFakeDisplay display;
    CInput input;
};

TEST_F(InputTest, RepeatSchedule) {
    struct Row {
        const char* name;
        uint8_t key;
        int32_t repeat;  // -1: the installed table
        std::vector<int> reportedPolls;
    };
    // With repeat 16 a key held for 30 polls reports poll 1 and then the multiples of 4 beyond 16,
    // which are 20, 24 and 28; poll 16 itself is silent. Repeat 2 gives 1, 4, 8 and so on by the
    // same rule, while repeat 1 is a case of its own that reports every poll.
    const Row rows[] = {
        {"held direction: first poll, then every 4th above 16", kUpArrow, -1, {1, 20, 24, 28}},
        {"held button: first poll only", kEnter, -1, {1}},
        {"repeat 1: every poll", kEnter, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                             17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}},
        {"repeat 2", kEnter, 2, {1, 4, 8, 12, 16, 20, 24, 28}},
    };
    for (const Row& r : rows) {
        // An installed table stays for the rows after it, so the rows with -1 have to come first.
        if (r.repeat >= 0) {
            int32_t repeat[32];
            for (int b = 0; b < 32; ++b) repeat[b] = r.repeat;
            input.SetRepeat(repeat);
        }
        fake->SetKey(r.key, true);
        std::vector<int> reported;
        for (int poll = 1; poll <= 30; ++poll) {
            // Only GetButtonsRepeat advances the repeat count. The GetButtons call between two of
            // these polls must leave the schedule alone.
            if (input.GetButtonsRepeat(0)) reported.push_back(poll);
            EXPECT_NE(input.GetButtons(0), 0u) << r.name << ": the held word shows it every poll";
        }
        EXPECT_EQ(reported, r.reportedPolls) << r.name;
        fake->SetKey(r.key, false);
        // This poll with the key up also ends the press, so the next row counts from poll 1 again.
        EXPECT_EQ(input.GetButtonsRepeat(0), 0u);
    }
}

TEST_F(InputTest, DiagonalKeysAlsoReportBothDirections) {
    fake->SetKey(kNumpad9, true);
    EXPECT_EQ(input.GetButtons(0), B::UpRight | B::Up | B::Right);
    // Released first, since two held diagonals would be merged into one word.
    fake->SetKey(kNumpad9, false);
    fake->SetKey(kNumpad7, true);
    EXPECT_EQ(input.GetButtons(0), B::UpLeft | B::Up | B::Left);
}

// Unused map entries hold 0. If they were looked up like real keys, a set byte 0 would light the
// bit of every empty slot.
TEST_F(InputTest, ScanCodeZeroNeverPresses) {
    // Row 2 and 3 are empty: every entry is scan code 0.
    fake->SetKey(0, true);
    EXPECT_EQ(input.GetButtons(0), 0u);
    EXPECT_EQ(input.GetButtons(1), 0u);
}

TEST_F(InputTest, JoypadHatAndStick) {
    fake->joysticks.resize(1);
    // An identity map: device button n drives button n.
    uint8_t map[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    ASSERT_TRUE(input.CreateJoypad(0, map));
    EXPECT_EQ(fake->joysticks[0].rangeMin[0], -1000);
    EXPECT_EQ(fake->joysticks[0].rangeMax[1], 1000);
    EXPECT_EQ(fake->joysticks[0].deadZone[1], 2500);
    struct Row {
        const char* name;
        uint32_t pov;
        int32_t x, y;
        uint32_t expected;
    };
    // Hat angles are hundredths of a degree clockwise from up, so 4500 is 45 degrees. Only the
    // eight exact angles count, and 1000 gives nothing. A hat diagonal sets two direction bits
    // without the diagonal bit that a keypad key adds. For the stick the sign alone decides: x = 1
    // is already Right.
    const Row rows[] = {
        {"hat up", 0, 0, 0, B::Up},
        {"hat up-right: both directions, no diagonal", 4500, 0, 0, B::Up | B::Right},
        {"hat right", 9000, 0, 0, B::Right},
        {"hat down-right", 13500, 0, 0, B::Down | B::Right},
        {"hat down", 18000, 0, 0, B::Down},
        {"hat down-left", 22500, 0, 0, B::Down | B::Left},
        {"hat left", 27000, 0, 0, B::Left},
        {"hat up-left", 31500, 0, 0, B::Up | B::Left},
        {"hat between the eight", 1000, 0, 0, 0},
        {"hat centred", platform::JoystickState::kPovCentred, 0, 0, 0},
        {"stick left", platform::JoystickState::kPovCentred, -1000, 0, B::Left},
        {"stick down-right", platform::JoystickState::kPovCentred, 1, 400, B::Right | B::Down},
        {"stick up", platform::JoystickState::kPovCentred, 0, -1, B::Up},
    };
    for (const Row& r : rows) {
        fake->joysticks[0].state.pov[0] = r.pov;
        fake->joysticks[0].state.x = r.x;
        fake->joysticks[0].state.y = r.y;
        EXPECT_EQ(input.GetButtons(0), r.expected) << r.name;
    }
    ASSERT_NE(input.GetJoypadState(), nullptr);
    // The state kept from the latest poll, here the last row with y = -1.
    EXPECT_EQ(input.GetJoypadState()->y, -1);
}

TEST_F(InputTest, JoypadButtonsFollowTheMapAndIgnoreNumbersPastTheLast) {
    fake->joysticks.resize(2);
    // map[i] names the device button behind button i. Device button 5 therefore gives Button(0)
    // and device button 0 gives Button(5). Entry 200 lies past the device's buttons and must be
    // skipped, and device button 31 appears in no entry.
    uint8_t map[12] = {5, 200, 2, 3, 4, 0, 6, 7, 8, 9, 10, 11};
    ASSERT_TRUE(input.CreateJoypad(1, map));
    fake->joysticks[1].state.buttons[5] = 0x80;
    fake->joysticks[1].state.buttons[31] = 0x80;
    EXPECT_EQ(input.GetButtons(1), B::Button(0));
    fake->joysticks[1].state.buttons[5] = 0;
    fake->joysticks[1].state.buttons[0] = 0x80;
    EXPECT_EQ(input.GetButtons(1), B::Button(5));
}

TEST_F(InputTest, MissingJoypadLeavesTheKeyboardAlone) {
    EXPECT_FALSE(input.CreateJoypad(0, nullptr));
    EXPECT_EQ(input.GetJoypadState(), nullptr);
    fake->SetKey(kEnter, true);
    EXPECT_EQ(input.GetButtons(0), B::Button(0));
}

TEST_F(InputTest, FailedReadReportsNothingAndReacquires) {
    fake->SetKey(kEnter, true);
    fake->keyboardReadable = false;
    const int before = fake->keyboardAcquires;
    // Each acquire attempt takes one answer. InputLost earns a second attempt, which makes two;
    // Failed below ends after one.
    fake->acquireAnswers = {platform::AcquireResult::InputLost, platform::AcquireResult::Acquired};
    EXPECT_EQ(input.GetButtons(0), 0u);
    EXPECT_EQ(fake->keyboardAcquires, before + 2) << "lost input is asked for twice";
    fake->acquireAnswers = {platform::AcquireResult::Failed};
    uint8_t keys[256];
    EXPECT_FALSE(input.ReadKeyboardRaw(keys));
    EXPECT_EQ(fake->keyboardAcquires, before + 3);
    // Reading works again without another Init.
    fake->keyboardReadable = true;
    EXPECT_EQ(input.GetButtons(0), B::Button(0));
}

TEST_F(InputTest, EdgePollShowsAKeyOnlyInTheFirstPollOfItsPress) {
    uint8_t pressed[256];
    fake->SetKey(0x39, true);
    const bool expected[] = {true, false, false};
    for (bool e : expected) {
        ASSERT_TRUE(input.PollKeyboardEdges(pressed));
        EXPECT_EQ(pressed[0x39] == 0x80, e);
    }
    fake->SetKey(0x39, false);
    // The hub has to see the key up once. Without this poll the next press would look like the
    // same hold and show nothing.
    ASSERT_TRUE(input.PollKeyboardEdges(pressed));
    EXPECT_EQ(pressed[0x39], 0);
    fake->SetKey(0x39, true);
    ASSERT_TRUE(input.PollKeyboardEdges(pressed));
    EXPECT_EQ(pressed[0x39], 0x80);
}

TEST_F(InputTest, DoubleClicks) {
    struct Step {
        const char* name;
        uint32_t advanceMs;
        int32_t x;
        bool down;
        uint8_t left;
    };
    // The second press comes 16 + 16 + 16 + 152 = 200 ms after the first and 2 px away, so it is a
    // double click, and that bit stays through hold and release. Near the end, a press 66 ms after
    // the last one but 4 px away (106 against 102) is single and becomes the new reference: the
    // final press at 104 is 2 px from it and doubles.
    const Step steps[] = {
        {"first press", 0, 100, true, S::Pressed},
        {"held", 16, 100, true, S::Held},
        {"released", 16, 100, false, S::Released},
        {"idle", 16, 100, false, S::Idle},
        {"second press 200 ms and 2 px from the first", 152, 102, true, S::Pressed | S::DoubleClick},
        {"held double click", 16, 102, true, S::Held | S::DoubleClick},
        {"released double click", 16, 102, false, S::Released | S::DoubleClick},
        {"a press 400 ms later is single", 400, 102, true, S::Pressed},
        {"up", 16, 102, false, S::Released},
        {"quick but 4 px away is single", 50, 106, true, S::Pressed},
        {"up again", 16, 106, false, S::Released},
        {"quick and near the last single press", 50, 104, true, S::Pressed | S::DoubleClick},
    };
    for (const Step& s : steps) {
        clock->Advance(s.advanceMs);
        fake->mouseX = s.x;
        fake->mouseY = 50;
        fake->mouseDown[0] = s.down;
        int32_t x = 0, y = 0;
        // 0xFF is not among the expected states, so an output that PollMouse left unwritten would
        // fail the comparison.
        uint8_t left = 0xFF, right = 0xFF, middle = 0xFF;
        ASSERT_TRUE(input.PollMouse(x, y, left, right, middle));
        EXPECT_EQ(left, s.left) << s.name;
        EXPECT_EQ(right, S::Idle) << s.name;
        EXPECT_EQ(x, s.x);
        EXPECT_EQ(y, 50);
    }
}

TEST_F(InputTest, SwappedButtonsReportThePhysicalRightAsLeft) {
    fake->buttonsSwapped = true;
    fake->mouseDown[1] = true;  // physical right
    int32_t x, y;
    uint8_t left, right, middle;
    ASSERT_TRUE(input.PollMouse(x, y, left, right, middle));
    EXPECT_EQ(left, S::Pressed);
    EXPECT_EQ(right, S::Idle);
    fake->buttonsSwapped = false;
    ASSERT_TRUE(input.PollMouse(x, y, left, right, middle));
    // The swap is read at each poll, but the press is tracked by physical button. The same button
    // moves to the right output as Held, not Pressed, and the left output shows no release.
    EXPECT_EQ(right, S::Held);
    EXPECT_EQ(left, S::Idle);
}

TEST_F(InputTest, PointerIsClampedToTheVirtualScreenSize) {
    fake->mouseX = -5000;
    fake->mouseY = 99999;
    int32_t x, y;
    uint8_t left, right, middle;
    ASSERT_TRUE(input.PollMouse(x, y, left, right, middle));
    // The lower bound is minus the screen width rather than 0, and the upper bound is the size
    // itself, 1080 rather than 1079.
    EXPECT_EQ(x, -1920);
    EXPECT_EQ(y, 1080);
}

TEST(InputInit, FailsWithoutInputOrKeyboard) {
    {
        // This hub lives in its own scope so that it is gone before a fake input system is
        // installed.
        CInput input;
        EXPECT_FALSE(input.Init(nullptr)) << "no input system installed";
    }
    platform::ScopedFakeInput fake;
    fake->keyboardPresent = false;
    CInput input;
    EXPECT_FALSE(input.Init(nullptr));
    int32_t x, y;
    uint8_t l, r, m;
    // After a failed Init the polls still may be called: they report failure or no buttons.
    EXPECT_FALSE(input.PollMouse(x, y, l, r, m));
    EXPECT_EQ(input.GetButtons(0), 0u);
}

}  // namespace
