/*
 * Answers questions about monitors by asking SDL afresh on each call, under the video lock, and
 * converting its types to the platform's own. Nothing is cached, so a later call sees a changed
 * setup. The methods that return bool leave a single-value output untouched on failure.
 */
#include "platform/sdl/sdl_display.h"

#include <SDL.h>

#include <algorithm>

#include "platform/sdl/sdl_video_lock.h"

namespace platform::sdl {
namespace {

// Four-byte formats count as 32 bits, as a desktop's depth is usually told,
// whatever SDL says about the unused byte.
DisplayMode ToMode(const SDL_DisplayMode& m) {
    // A format with 24 colour bits stored in four bytes is reported as 32, while a two-byte 565
    // format stays 16.
    const int bits = SDL_BYTESPERPIXEL(m.format) == 4 ? 32 : static_cast<int>(SDL_BITSPERPIXEL(m.format));
    return {m.w, m.h, bits, m.refresh_rate};
}

// Right and bottom are exclusive: x 1920 with width 1280 gives right 3200.
Rect ToRect(const SDL_Rect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }

}  // namespace

int32_t SdlDisplay::MonitorCount() {
    VideoGuard guard(VideoLock());
    const int n = SDL_GetNumVideoDisplays();
    // SDL reports an error as a negative count, which callers see as no monitors.
    return n < 0 ? 0 : n;
}

bool SdlDisplay::GetMonitorRect(int32_t monitor, Rect& out) {
    VideoGuard guard(VideoLock());
    SDL_Rect r;
    if (SDL_GetDisplayBounds(monitor, &r) != 0) return false;
    out = ToRect(r);
    return true;
}

bool SdlDisplay::GetWorkArea(int32_t monitor, Rect& out) {
    VideoGuard guard(VideoLock());
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(monitor, &r) != 0) return false;
    out = ToRect(r);
    return true;
}

Rect SdlDisplay::GetVirtualScreen() {
    VideoGuard guard(VideoLock());
    Rect all;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayBounds(i, &r) != 0) continue;
        const Rect m = ToRect(r);
        // The first readable monitor replaces the empty rectangle; merging with it could stretch
        // the result to a point no monitor covers.
        if (all.IsEmpty()) {
            all = m;
            continue;
        }
        // Monitors spanning 0 to 1920 and -1280 to 0 combine to -1280 to 1920.
        all = {std::min(all.left, m.left), std::min(all.top, m.top), std::max(all.right, m.right),
               std::max(all.bottom, m.bottom)};
    }
    return all;
}

bool SdlDisplay::ListModes(int32_t monitor, std::vector<DisplayMode>& out) {
    VideoGuard guard(VideoLock());
    // Cleared before the query, so a failure leaves an empty list rather than old modes.
    out.clear();
    const int n = SDL_GetNumDisplayModes(monitor);
    if (n < 0) return false;
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m;
        // A mode SDL cannot describe is left out, and the call still succeeds.
        if (SDL_GetDisplayMode(monitor, i, &m) == 0) out.push_back(ToMode(m));
    }
    return true;
}

bool SdlDisplay::GetDesktopMode(int32_t monitor, DisplayMode& out) {
    VideoGuard guard(VideoLock());
    SDL_DisplayMode m;
    if (SDL_GetDesktopDisplayMode(monitor, &m) != 0) return false;
    out = ToMode(m);
    return true;
}

}  // namespace platform::sdl
