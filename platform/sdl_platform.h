#pragma once

namespace platform {

class ScriptedInputSystem;

// Who watches the play.
enum class SdlVideo {
    // A person, on a display. Without one the start fails: SDL's drivers
    // that show nothing are taken only when SDL_VIDEODRIVER names them, and
    // their boxes are then answered as nobody's.
    Display,
    // Nobody (a timed run): the display when there is one, else SDL's
    // offscreen driver.
    Headless,
    // Nobody, and nothing of the desktop either: always the offscreen
    // driver, so that no focus change, window manager or stray key can reach
    // a run that must repeat exactly.
    Offscreen,
};

// Starts SDL and installs its window, display, message pump, input, cursor,
// message boxes, list dialogs, the clipboard, the sound output, the fontconfig font catalogue and the
// FreeType glyph outlines behind the platform doors. Without a person
// watching, every modal window is answered at once (see IsUnattended). False
// when no display can be opened; the defaults then stay (boxes and lists go
// to the log, no window can be made, no font is listed). Call once at start-up
// before anything shows; shutting down puts the defaults back and stops SDL.
bool InstallSdlPlatform(SdlVideo video = SdlVideo::Display);
void ShutdownSdlPlatform();

// After the start-up: the scripted devices stand in for the real ones, and
// the window messages their events bring go into SDL's queue, to reach the
// game window the way a real device's do. The input outlives the platform.
void UseScriptedInput(ScriptedInputSystem& input);

}  // namespace platform
