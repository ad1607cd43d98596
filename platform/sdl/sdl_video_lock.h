#pragma once
#include <mutex>

namespace platform::sdl {

// SDL's video and renderer functions are not safe to call from two threads
// at once, yet the loading animation presents from its own thread while the
// main thread may be pumping events or changing the window. Every SDL video
// call in this folder (event pumping included, because SDL's renderer updates
// itself from inside the event pump when the window changes) runs under this
// one lock. It is recursive, so a door may call another door while holding
// it. Handlers are never called with it held.
std::recursive_mutex& VideoLock();

using VideoGuard = std::lock_guard<std::recursive_mutex>;

}  // namespace platform::sdl
