#pragma once
#include "scene/object.h"

// The sound objects the game keeps track of: the music playing, the current
// voice and the movie.
//
// Stand-in until the sound and movie objects replace it: nothing sets these
// handles yet.
struct SoundHandles {
    CObjectHandle bgm;    // a CBGM
    CObjectHandle voice;  // the current CVoice
    CObjectHandle movie;  // set while a movie plays
};

inline SoundHandles g_soundHandles;

// A movie is playing: it draws itself and owns the screen.
inline bool IsMoviePlaying() { return static_cast<bool>(g_soundHandles.movie); }
