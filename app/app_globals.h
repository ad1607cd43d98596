#pragma once

// The application's mutable globals and their owner, app/: the frame pacing
// (app/frame_pacing.h), the skip level (app/skip_level.h), the command line
// and the settings-only start (app/program_entry.h), whether the window is
// active (app/main_window.h), the full-screen monitor (app/screen_mode.h),
// the system sprite sheet (app/system_resources.h), the font faces found
// at start-up (app/font_choice.h) and the frame last shown in the window
// (app/present_frame.h). The main game object and the main window
// (g_pMain, g_pMainWindow) are made and deleted by the application object.

// Every one of them back at its value when the program starts: no skip, no
// command line, the window active, no sheet, no faces and nothing shown.
// For a world with no live object (tests between their plays); a new game
// (CMain::Reset) resets none of them.
void ResetAppGlobals();

// The resets of every folder of the game: scene/, script/, text/, audio/,
// sysui/ and app/, each back at the program's start.
void ResetGameGlobals();
