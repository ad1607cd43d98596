#pragma once
#include <cstdint>

// The extra logic passes of this frame, 0 to 9, chosen by the main game
// object in every pass; at 9 every animation jumps to its end. Kept apart
// from the main game object, since the objects that read it need nothing
// else of it.
inline int32_t SkipLevel = 0;
inline constexpr int32_t kMaxSkipLevel = 9;
