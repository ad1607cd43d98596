#pragma once

// The configuration menu's font button: the font chooser over the faces
// found at start-up, drawn at the list size of the game's text sizes. True
// when the player chose a face other than the one set before.
bool OpenFontDialog();
