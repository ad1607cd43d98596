/*
 * Confines the pointer to part of the main window and shows or hides it, making the SDL calls
 * under the video lock.
 */
#include "platform/sdl/sdl_cursor.h"

#include <SDL.h>

#include <algorithm>

#include "platform/sdl/sdl_video_lock.h"
#include "platform/sdl/sdl_window.h"

namespace platform::sdl {

bool SdlCursor::Clip(const Rect* screenRect) {
    SdlWindow* window = SdlWindow::Main();
    if (!window) return false;
    const Rect client = window->GetClientRect();
    VideoGuard guard(VideoLock());
    if (!screenRect) {
        // A null rectangle lifts the clip.
        return SDL_SetWindowMouseRect(window->sdl(), nullptr) == 0;
    }
    // The clip is given on the desktop; SDL wants it inside the window.
    const int32_t left = std::max(screenRect->left, client.left) - client.left;
    const int32_t top = std::max(screenRect->top, client.top) - client.top;
    const int32_t right = std::min(screenRect->right, client.right) - client.left;
    const int32_t bottom = std::min(screenRect->bottom, client.bottom) - client.top;
    // A rectangle that misses the client area is refused, and the clip set earlier stays in force.
    if (right <= left || bottom <= top) return false;
    const SDL_Rect r{left, top, right - left, bottom - top};
    return SDL_SetWindowMouseRect(window->sdl(), &r) == 0;
}

void SdlCursor::SetVisible(bool visible) {
    VideoGuard guard(VideoLock());
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace platform::sdl
