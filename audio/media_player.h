#pragma once
#include "core/base.h"

// The base of the movie players.
//
// Stand-in until the movie players replace it: it plays nothing.
class CMediaPlayer : public CBase {};

// The movie player, deleted at shutdown.
inline CMediaPlayer* g_pMoviePlayer = nullptr;
