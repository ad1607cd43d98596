#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/joystick_state.h"

namespace platform {

// One event of an input schedule: what a scripted run does with the devices
// before the logic frame `frame` (counted from 1) reads them.
struct ScheduledInput {
    enum class Kind {
        Key,         // a key goes down and stays down
        KeyUp,       // and comes up again
        Click,       // the left button at x, y: down in this frame, up before the next
        Press,       // the left button at x, y goes down and stays down (a drag)
        Release,     // the pointer to x, y, where the left button comes up
        RightClick,  // the same with the right button
        MiddleClick, // and with the middle button
        Move,        // the pointer to x, y
        Wheel,       // the wheel turns `notches`, positive away from the player
        Pad,         // a button or a hat direction of the first controller, for one frame
        Text,        // `text` typed into whatever has the text input
        // Not the devices' but the run's own: the game is saved to, or
        // loaded from, save number `saveNumber` as the player's save and load
        // lists would, before the frame runs.
        Save,
        Load,
    };

    uint32_t frame = 0;
    Kind kind = Kind::Key;
    int32_t usage = 0;  // Key, KeyUp: the USB usage (see scan_codes.h)
    int32_t x = 0, y = 0;  // the clicks and Move: client-area pixels
    int32_t notches = 0;
    int32_t padButton = -1;  // 0 to 31, or -1 for a hat direction
    uint32_t padHat = JoystickState::kPovCentred;
    int32_t saveNumber = -1;  // Save, Load: 0 to kLastScheduleSaveNumber
    std::string text;  // Text: UTF-8
};

// The highest frame number a schedule (and a scripted run) knows.
inline constexpr uint32_t kLastScheduleFrame = 999999;
// The highest save number (the auto-saves' last one).
inline constexpr int32_t kLastScheduleSaveNumber = 118;

// Reads a schedule: one event a line, "FRAME EVENT ARGUMENTS", blanks and
// tabs between the words, "#" to the end of the line a comment:
//   key NAME, keyup NAME   a key by its name (scan_codes.h), case ignored
//   click X Y, rclick X Y, mclick X Y, move X Y   pixels of the window's
//                client area
//   press X Y, release X Y            the same, the left button held between
//   wheel N      notches from -100 to 100, not 0
//   pad BUTTON   1 to 32, or up, down, left, right (the hat)
//   save N, load N   save number 0 to 118
//   text STRING  the rest of the line, blanks around it left out (UTF-8)
// The events come out ordered by frame, in the order of the lines within a
// frame. False at the first line that is not such an event, with `error`
// saying which line and why.
bool ParseInputSchedule(std::string_view text, std::vector<ScheduledInput>& events, std::string& error);

}  // namespace platform
