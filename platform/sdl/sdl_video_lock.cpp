/*
 * Holds the process-wide video mutex, constructed on first use, even when threads race.
 */
#include "platform/sdl/sdl_video_lock.h"

namespace platform::sdl {

std::recursive_mutex& VideoLock() {
    static std::recursive_mutex lock;
    return lock;
}

}  // namespace platform::sdl
