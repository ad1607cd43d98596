#pragma once
#include <string>
#include <vector>

// The fixed-pitch Japanese faces (code page 932) found at start-up, in the
// order the system lists them; the font dialog offers them.
inline std::vector<std::string> g_fontNames;

// The configuration menu's font button: the font chooser over the faces
// found at start-up, drawn at the list size of the game's text sizes. True
// when the player chose a face other than the one set before.
bool OpenFontDialog();
