#pragma once
#include "core/base.h"

// A sprite set of an ".spm" file, shared through the sprite-set cache.
//
// Stand-in until the sprite sets replace it: it holds no patterns.
class CAnime : public CBase {};
