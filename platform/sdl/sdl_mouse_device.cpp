#include "platform/sdl/sdl_mouse_device.h"

#include <SDL.h>

#include <atomic>

#include "platform/sdl/sdl_video_lock.h"
#include "platform/sdl/sdl_window.h"
#include "platform/window.h"

namespace platform::sdl {
namespace {

std::atomic<bool> g_latched[3];

int LatchIndex(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// The X server applies a swapped-button setting before any program sees the
// buttons, so the buttons read here are already the logical ones and there is
// nothing left to swap.
class SdlMouseDevice final : public MouseDevice {
public:
    explicit SdlMouseDevice(Window* window) : window_(window) {}

    bool GetCursorPosition(int32_t& x, int32_t& y) override {
        int gx = 0, gy = 0;
        {
            VideoGuard guard(VideoLock());
            // Over our window the position its own motion events gave is the
            // one to trust: the X server's global position can lag behind a
            // pointer moved by an input method, a remote desktop or a test
            // tool until the next button event.
            auto* own = dynamic_cast<SdlWindow*>(window_);
            if (own && own->sdl() && SDL_GetMouseFocus() == own->sdl()) {
                SDL_GetMouseState(&gx, &gy);
                x = gx;
                y = gy;
                return true;
            }
            SDL_GetGlobalMouseState(&gx, &gy);
        }
        const Rect client = window_ ? window_->GetClientRect() : Rect{};
        x = gx - client.left;
        y = gy - client.top;
        return true;
    }

    bool IsButtonDown(MouseButton button) override {
        static constexpr uint8_t kSdlButton[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
        const int i = static_cast<int>(button);
        uint32_t mask = 0;
        {
            VideoGuard guard(VideoLock());
            mask = SDL_GetGlobalMouseState(nullptr, nullptr);
        }
        const bool latched = g_latched[i].exchange(false);
        return (mask & SDL_BUTTON(kSdlButton[i])) != 0 || latched;
    }

    bool ButtonsSwapped() override { return false; }

private:
    Window* window_;
};

}  // namespace

void NoteMouseButtonPress(uint8_t sdlButton) {
    const int i = LatchIndex(sdlButton);
    if (i >= 0) g_latched[i] = true;
}

std::unique_ptr<MouseDevice> CreateSdlMouse(Window* window) { return std::make_unique<SdlMouseDevice>(window); }

}  // namespace platform::sdl
