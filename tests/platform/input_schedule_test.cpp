/*
 * Checks that a schedule text is parsed into events sorted by frame, or refused with a message
 * that names the line. The first tests run tables of lines through the parser and compare fields,
 * typed text or error messages exactly. The last one feeds it damaged copies of a valid schedule
 * and checks only what must hold for any input: success goes with an empty error, events never
 * outnumber lines, and frames stay in range. Each parse starts with a fresh event vector and error
 * string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input_schedule.h"

namespace {

using platform::ScheduledInput;
using Kind = ScheduledInput::Kind;

// The lines jump from frame 30 back to 10, so the result must be sorted, and stably: events that
// share a frame keep their line order. Letter case, tabs, a carriage return and a missing final
// line feed must make no difference.
TEST(InputSchedule, ReadsEveryEventAndOrdersThemByFrame) {
    const char* text =
        "# a comment line, then a blank one\n"
        "\n"
        "30 click 400 300   # trailing comment\n"
        "10 key Enter\r\n"
        "\t12  KEYUP  enter\n"
        "30 rclick -5 0\n"
        "31 MClick 7 8\n"
        "20 move 32767 -32767\n"
        "25 wheel -3\n"
        "40 pad 1\n"
        "40 pad 32\n"
        "41 pad Left\n"
        "50 load 118\n"
        "45 SAVE 0\n"
        "60 press 10 20\n"
        "61 Release 30 -20\n"
        "10 key LeftAlt";  // no line feed at the end
    std::vector<ScheduledInput> events;
    std::string error;
    ASSERT_TRUE(platform::ParseInputSchedule(text, events, error)) << error;
    struct Expected {
        uint32_t frame;
        Kind kind;
        int32_t usage, x, y, notches, padButton;
        uint32_t padHat;
        // Only save and load rows give a number; the others leave this at -1, which keeps save
        // number 0 distinct from none.
        int32_t saveNumber = -1;
    };
    constexpr uint32_t kCentred = platform::JoystickState::kPovCentred;
    // Pad buttons are written from 1 but stored from 0, so 'pad 1' gives 0 and 'pad 32' gives 31.
    // A direction leaves the button at -1 and sets the hat instead: left is 27000, in hundredths
    // of a degree clockwise from up.
    const Expected expected[] = {
        {10, Kind::Key, 0x28, 0, 0, 0, -1, kCentred},
        {10, Kind::Key, 0xE2, 0, 0, 0, -1, kCentred},  // same frame: line order
        {12, Kind::KeyUp, 0x28, 0, 0, 0, -1, kCentred},
        {20, Kind::Move, 0, 32767, -32767, 0, -1, kCentred},
        {25, Kind::Wheel, 0, 0, 0, -3, -1, kCentred},
        {30, Kind::Click, 0, 400, 300, 0, -1, kCentred},
        {30, Kind::RightClick, 0, -5, 0, 0, -1, kCentred},
        {31, Kind::MiddleClick, 0, 7, 8, 0, -1, kCentred},
        {40, Kind::Pad, 0, 0, 0, 0, 0, kCentred},
        {40, Kind::Pad, 0, 0, 0, 0, 31, kCentred},
        {41, Kind::Pad, 0, 0, 0, 0, -1, 27000},
        {45, Kind::Save, 0, 0, 0, 0, -1, kCentred, 0},
        {50, Kind::Load, 0, 0, 0, 0, -1, kCentred, 118},
        {60, Kind::Press, 0, 10, 20, 0, -1, kCentred},
        {61, Kind::Release, 0, 30, -20, 0, -1, kCentred},
    };
    // Stops here on a mismatch, since the loop below indexes expected by the number of events.
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        const ScheduledInput& e = events[i];
        const Expected& x = expected[i];
        EXPECT_EQ(e.frame, x.frame);
        EXPECT_EQ(e.kind, x.kind);
        EXPECT_EQ(e.usage, x.usage);
        EXPECT_EQ(e.x, x.x);
        EXPECT_EQ(e.y, x.y);
        EXPECT_EQ(e.notches, x.notches);
        EXPECT_EQ(e.padButton, x.padButton);
        EXPECT_EQ(e.padHat, x.padHat);
        EXPECT_EQ(e.saveNumber, x.saveNumber);
    }
}

// The text is the rest of the line as written, inner blanks and all; the
// blanks around it and a comment after it are not typed.
TEST(InputSchedule, TextIsTheRestOfTheLine) {
    struct Case {
        const char* line;
        const char* text;
    };
    // In the second row the blanks after the keyword and the trailing tab go, but the two blanks
    // between the words stay. In 'text key A' the word key is typed, not read as an event.
    const Case cases[] = {
        {"3 text hello", "hello"},
        {"3 TEXT   two  words\t ", "two  words"},
        {"3 text セーブ　コメント # typed", "セーブ　コメント"},
        {"3 text key A", "key A"},
        {"3\ttext\t😀x\r", "😀x"},  // what code page 932 lacks is the window's to drop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<ScheduledInput> events;
        std::string error;
        ASSERT_TRUE(platform::ParseInputSchedule(c.line, events, error)) << error;
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].frame, 3u);
        EXPECT_EQ(events[0].kind, Kind::Text);
        EXPECT_EQ(events[0].text, c.text);
    }
}

TEST(InputSchedule, RefusesALineThatIsNoEventAndSaysWhich) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"0 key A", "line 1: the frame is a number from 1 to 999999"},
        {"1000000 key A", "line 1: the frame is a number from 1 to 999999"},
        {"-1 key A", "line 1: the frame is a number from 1 to 999999"},
        {"+5 key A", "line 1: the frame is a number from 1 to 999999"},
        {"5x key A", "line 1: the frame is a number from 1 to 999999"},
        {"99999999999999999999999 key A", "line 1: the frame is a number from 1 to 999999"},
        {"5", "line 1: a line is a frame number and an event"},
        {"1 key A\n\n5 hold A", "line 3: no event is called 'hold'"},
        {"5 press 1", "line 1: press needs X and Y"},
        {"5 release 1 2 3", "line 1: release needs X and Y"},
        {"5 key Return", "line 1: no key is called 'Return'"},
        {"5 key", "line 1: key needs the name of a key"},
        {"5 keyup A B", "line 1: keyup needs the name of a key"},
        {"5 click 1", "line 1: click needs X and Y"},
        {"5 move 1 2 3", "line 1: move needs X and Y"},
        {"5 click 32768 0", "line 1: X and Y are whole numbers from -32767 to 32767"},
        {"5 rclick 1 2.5", "line 1: X and Y are whole numbers from -32767 to 32767"},
        {"5 mclick 1", "line 1: mclick needs X and Y"},
        {"5 wheel 0", "line 1: the wheel turns from -100 to 100 notches, not 0"},
        {"5 wheel 101", "line 1: the wheel turns from -100 to 100 notches, not 0"},
        {"5 pad 0", "line 1: a pad button is 1 to 32, up, down, left or right"},
        {"5 pad 33", "line 1: a pad button is 1 to 32, up, down, left or right"},
        {"5 pad upleft", "line 1: a pad button is 1 to 32, up, down, left or right"},
        {"5 save", "line 1: save needs a save number"},
        {"1 key A\n5 load 1 2", "line 2: load needs a save number"},
        {"5 save 119", "line 1: a save number is 0 to 118"},
        {"5 load -1", "line 1: a save number is 0 to 118"},
        {"5 save last", "line 1: a save number is 0 to 118"},
        {"5 text", "line 1: text needs the text to type"},
        {"5 text  \t # only a comment", "line 1: text needs the text to type"},
        {"5 text \xE3\x81", "line 1: text is typed as UTF-8"},        // cut short
        {"5 text \xC0\xAF", "line 1: text is typed as UTF-8"},        // overlong '/'
        {"5 text \xED\xA0\x80", "line 1: text is typed as UTF-8"},   // a surrogate
        {"5 text a\xFF" "b", "line 1: text is typed as UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<ScheduledInput> events;
        std::string error;
        EXPECT_FALSE(platform::ParseInputSchedule(c.text, events, error));
        EXPECT_EQ(error, c.error);
        // A refusal returns no events at all, even when an earlier line such as '1 key A' was
        // valid.
        EXPECT_TRUE(events.empty());
    }
}

// A schedule is a file from outside: whatever its bytes, reading ends with
// events or a refusal, and never more events than lines.
TEST(InputSchedule, AnyBytesGiveEventsOrARefusal) {
    const std::string valid =
        "1 key A\n2 click 3 4\n5 wheel 2\n6 pad up\n7 keyup a\n8 move 1 1\n9 save 3\n9 load 3\n9 text あa\n";
    // The fixed seed makes all 2000 rounds repeat exactly, so a failure can be reproduced.
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        // The lowest bits of such a generator repeat after a few steps, so the upper 16 are used.
        return seed >> 16;
    };
    for (int round = 0; round < 2000; ++round) {
        std::string text = valid;
        const int edits = 1 + static_cast<int>(next() % 8);
        for (int i = 0; i < edits; ++i) {
            // The position may equal the length, which suits an insertion at the end; the other
            // two edits have no byte there and skip it.
            const size_t at = next() % (text.size() + 1);
            switch (next() % 3) {
                case 0:
                    if (at < text.size()) text[at] = static_cast<char>(next());
                    break;
                case 1:
                    text.insert(at, 1, static_cast<char>(next()));
                    break;
                default:
                    if (at < text.size()) text.erase(at, 1);
                    break;
            }
        }
        std::vector<ScheduledInput> events;
        std::string error;
        const bool ok = platform::ParseInputSchedule(text, events, error);
        EXPECT_EQ(ok, error.empty());
        // Starts at 1 for a last line without a line feed; the unedited text has nine line feeds
        // and so allows ten.
        size_t lines = 1;
        for (char c : text) lines += c == '\n';
        EXPECT_LE(events.size(), lines);
        for (const ScheduledInput& e : events) {
            EXPECT_GE(e.frame, 1u);
            EXPECT_LE(e.frame, platform::kLastScheduleFrame);
        }
    }
}

}  // namespace
