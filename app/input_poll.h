#pragma once
#include <cstdint>

// Reads the devices into g_inputState for this frame: the two pads, the
// keyboard and the mouse, with the pointer turned into game pixels through
// the letterbox.
void PollInput();

// The wheel of this frame, presses outside the game that do not count, and
// the mouse-activity timer.
void UpdateMouseActivity();

// The pointer lies on the game's picture.
bool IsMouseInScreen();

// A point of the client area in game pixels: the bars left (x) and above
// (y) are taken off and the rest scaled from the area between the bars;
// -1, -1 without a client area or without room between the bars.
void ClientToGame(int32_t clientX, int32_t clientY, int32_t clientWidth, int32_t clientHeight, int32_t letterboxX,
                  int32_t letterboxY, int32_t& gameX, int32_t& gameY);
