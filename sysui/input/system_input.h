#pragma once
#include <cstdint>

class CMain;

// The step of the system input that ended a frame's input, numbered as the
// steps run. Steps 6 (the wheel) and 7 (the hot keys) let the frame go on;
// None: no step ended it and the mouse is not in use, so nothing was
// hovered.
enum class SystemInputStep : int32_t {
    None = 0,
    MenuTransition = 1,  // a menu or window is opening or closing
    ThumbDrag = 2,       // the list's thumb follows the pointer
    Slider = 3,          // a slider follows the pointer or the pad
    KeyCapture = 4,      // a key or pad button is being assigned
    PromptBox = 5,       // a message box waits
    Direction = 8,       // the keys or the pad moved the focus
    Activation = 9,      // a click or pad A, B or C on the focus
    CycleGroup = 10,     // pad D
    InputAction = 11,    // the windows hidden, or auto mode started
    PageKey = 12,        // Page Up, Page Down, Home or End
    Hover = 13,          // the pointer over the buttons
};

// One frame of the player's input to the system, the body of
// CMain::UpdateSystemInput; the step that ended it.
SystemInputStep RunSystemInput(CMain& main);
