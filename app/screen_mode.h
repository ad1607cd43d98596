#pragma once
#include <cstdint>

#include "platform/rect.h"

// Screen modes of the ScreenMode setting.
constexpr int32_t kScreenModeExclusive = 0;   // the display switched to the game's size
constexpr int32_t kScreenModeFullWindow = 1;  // a window covering its monitor
constexpr int32_t kScreenModeWindow = 2;

// The monitor the game covers in the two full-screen modes, in desktop
// coordinates.
inline platform::Rect g_fullScreenRect;

// The client size of window size entry `index`: 0 the game's size, 1 to 8
// the definition's window sizes. An entry out of range or without a size
// gives the game's size.
void GetWindowSizeEntry(int32_t index, int32_t& width, int32_t& height);

// A remembered window position may be used: the game-size window at (x, y)
// lies inside the desktop and its top-left corner, where the player grabs
// it, lies on one of the monitors (the desktop's bounding rectangle alone
// has gaps between monitors of different sizes).
bool IsWindowPositionUsable(int32_t x, int32_t y);

// Puts the window and the draw back-end into the mode of the ScreenMode
// setting.
void ApplyScreenMode();

// Keeps the pointer inside the game in the full-screen modes while the
// player wants that, or lets it go.
void ClipCursorToGame(bool activating);

// The full-screen rectangle less the letterbox bars.
platform::Rect GameAreaOnScreen();
