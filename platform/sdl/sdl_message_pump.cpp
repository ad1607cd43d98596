/*
 * Presents SDL's event queue as a message queue with a quit flag. PeekMessage only looks, while
 * DispatchMessage and DispatchPending take events through DispatchOne, which calls the window's
 * handler outside the video lock. A posted quit is reported ahead of waiting events and is cleared
 * by the DispatchMessage that returns false.
 */
#include "platform/sdl/sdl_message_pump.h"

#include <SDL.h>

#include "platform/sdl/sdl_video_lock.h"
#include "platform/sdl/sdl_window.h"

namespace platform::sdl {
namespace {

// SDL window ids start at 1, so 0 marks an event with no window to go to.
uint32_t EventWindowId(const SDL_Event& e) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
            return e.window.windowID;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return e.key.windowID;
        case SDL_TEXTINPUT:
            return e.text.windowID;
        case SDL_TEXTEDITING:
            return e.edit.windowID;
        case SDL_MOUSEMOTION:
            return e.motion.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return e.button.windowID;
        case SDL_MOUSEWHEEL:
            return e.wheel.windowID;
        default:
            return 0;
    }
}

bool EventWaiting() {
    VideoGuard guard(VideoLock());
    // Peeping does not collect new system events, so they are pumped first.
    SDL_PumpEvents();
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

}  // namespace

bool SdlMessagePump::PeekMessage() {
    if (quit_) return true;
    if (SdlWindow* main = SdlWindow::Main()) main->UpdateScreenSaver();
    if (EventWaiting()) return true;
    // A paint request counts as waiting; the dispatch takes it.
    SdlWindow* main = SdlWindow::Main();
    return main && main->PaintRequested();
}

bool SdlMessagePump::DispatchMessage() {
    if (quit_) {
        quit_ = false;
        return false;
    }
    DispatchOne();
    return true;
}

void SdlMessagePump::DispatchPending() {
    // A quit posted by a handler stops the loop and stays set for DispatchMessage.
    while (!quit_ && DispatchOne()) {
    }
}

void SdlMessagePump::PostQuitMessage(int32_t exitCode) {
    quit_ = true;
    code_ = exitCode;
}

bool SdlMessagePump::DispatchOne() {
    SDL_Event e;
    bool got;
    {
        VideoGuard guard(VideoLock());
        got = SDL_PollEvent(&e) != 0;
    }
    if (!got) {
        SdlWindow* main = SdlWindow::Main();
        if (!main || !main->TakePaintRequest()) return false;
        // The repaint request becomes an exposure event, built only when the queue is empty.
        SDL_Event paint{};
        paint.type = SDL_WINDOWEVENT;
        paint.window.event = SDL_WINDOWEVENT_EXPOSED;
        main->HandleEvent(paint);
        return true;
    }
    if (e.type == SDL_DISPLAYEVENT) {
        if (SdlWindow* main = SdlWindow::Main()) main->NotifyDisplayChange();
        return true;
    }
    // SDL_QUIT (the last window was closed) is not a quit request here: the
    // window's close message already went to its handler, which decides.
    const uint32_t id = EventWindowId(e);
    if (id == 0) return true;
    if (SdlWindow* window = SdlWindow::FromId(id)) window->HandleEvent(e);
    // True even if no window matched, so DispatchPending carries on.
    return true;
}

}  // namespace platform::sdl
