/*
 * Turns scripted keys, pointer moves, clicks, wheel turns and text into SDL events and queues them
 * for the main window. Each message looks up the window id, fills an event and hands it to one
 * push helper. Held modifiers, held buttons, the pointer position and the last press persist
 * between calls, and they are updated even when no window exists, so later events stay consistent
 * with the script.
 */
#include "platform/sdl/sdl_scripted_messages.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/clock.h"
#include "platform/sdl/sdl_video_lock.h"
#include "platform/sdl/sdl_window.h"

namespace platform::sdl {
namespace {

// Returns 0, which SDL never gives to a window, when there is none; callers take it as the sign to
// send nothing.
uint32_t MainWindowId() {
    SdlWindow* main = SdlWindow::Main();
    if (!main || !main->sdl()) return 0;
    VideoGuard guard(VideoLock());
    return SDL_GetWindowID(main->sdl());
}

// SDL copies the event into its queue, so callers may pass a local. A negative result is logged
// and the event is lost; 0 means an event filter dropped it, which is no error.
void Push(SDL_Event& e) {
    VideoGuard guard(VideoLock());
    if (SDL_PushEvent(&e) < 0) SDL_Log("scripted input: %s", SDL_GetError());
}

uint16_t ModifierOf(int32_t usage) {
    switch (usage) {
        case SDL_SCANCODE_LCTRL:
            return KMOD_LCTRL;
        case SDL_SCANCODE_RCTRL:
            return KMOD_RCTRL;
        case SDL_SCANCODE_LSHIFT:
            return KMOD_LSHIFT;
        case SDL_SCANCODE_RSHIFT:
            return KMOD_RSHIFT;
        case SDL_SCANCODE_LALT:
            return KMOD_LALT;
        case SDL_SCANCODE_RALT:
            return KMOD_RALT;
        default:
            return 0;
    }
}

uint8_t SdlButton(MouseButton button) {
    switch (button) {
        case MouseButton::Left:
            return SDL_BUTTON_LEFT;
        case MouseButton::Right:
            return SDL_BUTTON_RIGHT;
        case MouseButton::Middle:
            return SDL_BUTTON_MIDDLE;
    }
    return SDL_BUTTON_LEFT;
}

}  // namespace

void SdlScriptedMessages::KeyMessage(int32_t usage, bool down) {
    // The modifier a key holds counts for its own press, as SDL reports it.
    const uint16_t modifier = ModifierOf(usage);
    if (down) modifiers_ |= modifier;
    const uint32_t id = MainWindowId();
    if (id != 0) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = id;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = static_cast<SDL_Scancode>(usage);
        e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
        e.key.keysym.mod = modifiers_;
        Push(e);
    }
    if (!down) modifiers_ &= static_cast<uint16_t>(~modifier);
}

void SdlScriptedMessages::PointerMessage(int32_t x, int32_t y) {
    const uint32_t id = MainWindowId();
    if (id != 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = id;
        e.motion.state = buttonMask_;
        e.motion.x = x;
        e.motion.y = y;
        // Movement is relative to the previous scripted pointer message; button messages do not
        // move that reference point.
        e.motion.xrel = x - lastX_;
        e.motion.yrel = y - lastY_;
        Push(e);
    }
    lastX_ = x;
    lastY_ = y;
}

void SdlScriptedMessages::ButtonMessage(MouseButton button, bool down, int32_t x, int32_t y) {
    const uint8_t sdlButton = SdlButton(button);
    if (down) {
        const uint32_t now = GetClock().Milliseconds();
        // The unsigned difference stays right when the millisecond clock wraps past zero.
        const bool pairs = lastButton_ == sdlButton && now - pressTime_ <= kDoubleClickMs &&
                           std::abs(x - pressX_) <= kDoubleClickRadius && std::abs(y - pressY_) <= kDoubleClickRadius;
        // Each press is measured from the one before it, so presses at 1000, 1400 and 1800 ms on
        // one spot count 1, 2, 3. After 255 the count restarts at 1 instead of wrapping to 0.
        clicks_ = pairs && clicks_ < 255 ? static_cast<uint8_t>(clicks_ + 1) : 1;
        lastButton_ = sdlButton;
        pressX_ = x;
        pressY_ = y;
        pressTime_ = now;
        buttonMask_ |= SDL_BUTTON(sdlButton);
    } else {
        buttonMask_ &= ~SDL_BUTTON(sdlButton);
    }
    const uint32_t id = MainWindowId();
    if (id == 0) return;
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = id;
    e.button.button = sdlButton;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    // A release repeats its press's count, unless another button was pressed since; then it
    // carries 1.
    e.button.clicks = lastButton_ == sdlButton ? clicks_ : 1;
    e.button.x = x;
    e.button.y = y;
    Push(e);
}

void SdlScriptedMessages::WheelMessage(int32_t notches) {
    const uint32_t id = MainWindowId();
    if (id == 0) return;
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = id;
    e.wheel.y = notches;
    e.wheel.preciseY = static_cast<float>(notches);
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.mouseX = lastX_;
    e.wheel.mouseY = lastY_;
    Push(e);
}

void SdlScriptedMessages::TextMessage(std::string_view utf8) {
    const uint32_t id = MainWindowId();
    if (id == 0) return;
    // One byte is kept for the terminating zero.
    constexpr size_t kPiece = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;
    while (!utf8.empty()) {
        // With eleven three-byte characters, 33 bytes, the cut at 31 falls inside the last one and
        // backs up to 30; the next pass sends the other 3.
        size_t n = std::min(utf8.size(), kPiece);
        // Never between the bytes of one character.
        while (n < utf8.size() && n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
        // A run of continuation bytes alone would back up to 0 and loop forever, so it is cut at
        // full length.
        if (n == 0) n = std::min(utf8.size(), kPiece);
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = id;
        utf8.copy(e.text.text, n);
        e.text.text[n] = '\0';
        Push(e);
        utf8.remove_prefix(n);
    }
}

}  // namespace platform::sdl
