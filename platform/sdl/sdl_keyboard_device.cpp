#include "platform/sdl/sdl_keyboard_device.h"

#include <SDL.h>

#include <cstring>

#include "platform/scan_codes.h"
#include "platform/sdl/sdl_video_lock.h"
#include "platform/window.h"

namespace platform::sdl {
namespace {

// SDL's key state, which the event pump keeps, re-indexed by scan code.
// Readable only while the window has the focus: losing it drops the hold,
// and the next read fails until the keyboard is acquired again.
class SdlKeyboardDevice final : public KeyboardDevice {
public:
    explicit SdlKeyboardDevice(Window* window) : window_(window) {}

    AcquireResult Acquire() override {
        acquired_ = Focused();
        return acquired_ ? AcquireResult::Acquired : AcquireResult::Failed;
    }
    void Unacquire() override { acquired_ = false; }

    bool GetState(uint8_t (&state)[256]) override {
        if (!Focused()) acquired_ = false;
        if (!acquired_) return false;
        std::memset(state, 0, sizeof state);
        VideoGuard guard(VideoLock());
        int count = 0;
        const uint8_t* keys = SDL_GetKeyboardState(&count);
        for (int usage = 0; usage < count && usage < 256; ++usage) {
            if (!keys[usage]) continue;
            const uint8_t code = ScanCodeFromUsbUsage(usage);
            if (code) state[code] = 0x80;
        }
        return true;
    }

private:
    bool Focused() { return !window_ || window_->HasFocus(); }

    Window* window_;
    bool acquired_ = false;
};

}  // namespace

std::unique_ptr<KeyboardDevice> CreateSdlKeyboard(Window* window) {
    return std::make_unique<SdlKeyboardDevice>(window);
}

}  // namespace platform::sdl
