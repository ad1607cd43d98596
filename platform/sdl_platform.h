#pragma once

namespace platform {

// Starts SDL and installs its window, display, message pump, input, cursor,
// message boxes, the fontconfig font catalogue and the FreeType glyph outlines behind the platform doors.
// False when no display can be opened; the defaults then stay (boxes go to
// the log, no window can be made, no font is listed). Call once at start-up
// before anything shows; shutting down puts the defaults back and stops SDL.
bool InstallSdlPlatform();
void ShutdownSdlPlatform();

}  // namespace platform
