#pragma once
#include <cstdint>

#include "scene/object.h"
#include "script/game_state.h"

// The sound objects the game keeps track of: the music playing, the 64
// sound effect and looping voice channels, the current voice and the movie.
// Killing an object clears its handles.
struct SoundHandles {
    CObjectHandle bgm;                                // a CBGM
    CObjectHandle se[kSeChannelCount];                // CSEs by channel
    CObjectHandle loopVoice[kLoopVoiceChannelCount];  // CLoopVoices by channel
    CObjectHandle voice;                              // the current CVoice
    CObjectHandle movie;                              // set while a movie plays
};

inline SoundHandles g_soundHandles;

// A movie is playing: it draws itself and owns the screen.
inline bool IsMoviePlaying() { return static_cast<bool>(g_soundHandles.movie); }
