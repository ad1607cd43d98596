#pragma once
#include <cstdint>

class CMain;

// Recreates every object, sound, window and screen parameter from the game
// state after a load, a rewind or a quick skip.
void RebuildScene(CMain& main, int32_t flag);

// Closes the music banner, the info line, the focus and the message, name
// and face windows, stops effects and loop voices and frees the scene's
// records; a non-zero flag also empties the stored message text. The fade
// time is in hundredths of a second.
void ClearScene(CMain& main, int32_t fadeTime, int32_t flag);
