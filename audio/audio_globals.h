#pragma once

// The sound layer's mutable globals and their owner, audio/: the handles of
// the sound objects (g_soundHandles, audio/sound_handles.h), the system
// sounds and the system voice (audio/system_sounds.h) and the master volume
// (audio/wave.h). The sound device, its mixer, the sound cache and the movie
// player (g_pSound, g_pDirectSound, g_pWaveManager, g_pMoviePlayer) are the
// main game object's start-up and shutdown's.

// Every one of them back at its value when the program starts: no handle
// holds a sound object, no system sound or voice is held, the master volume
// is full. For a world with no live object (tests between their plays); a
// new game (CMain::Reset) resets none of them.
void ResetAudioGlobals();
