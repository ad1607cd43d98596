#pragma once
#include <string_view>

// Checks of the texts that scripts hand outside the game: to the desktop's
// opener, to the wallpaper setting and to files written beside the game.
// Script texts are code page 932 byte strings; "\" and "/" separate.

// A relative path that stays inside its folder: not empty, at most 259
// bytes, no drive or stream colon, no leading separator, no empty, "." or
// ".." component, no control characters and no cut-off double-byte
// character.
bool IsPathInsideFolder(std::string_view path);

// A path inside its folder with a single component.
bool IsBareFileName(std::string_view name);

// An http or https address with a host, made only of the letters, digits and
// "-._~:/?#[]@=%+," that addresses use: no spaces, quotes or characters a
// shell gives a meaning.
bool IsWebAddress(std::string_view address);

// A file that the desktop would run rather than show: programs, scripts and
// launchers, by extension, and any file without one.
bool IsProgramFile(std::string_view path);
