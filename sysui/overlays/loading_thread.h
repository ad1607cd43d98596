#pragma once
#include <cstdint>
#include <memory>

#include "core/critical_section.h"
#include "core/event.h"
#include "core/thread.h"
#include "graphics/rect.h"

class CLoading;
class CMemorySurface;

namespace platform {
class Presenter;
}

// The loading animation's worker: while the main thread loads, it plays the
// animation, draws it into a frame of its own and presents that every 16 ms
// through the window's presenter (safe from a second thread), until the main
// thread deletes it at its next rendered frame or at a movie's start.
//
// It owns its animation outside the object manager, whose lists the main
// thread walks meanwhile. What the two threads share, the animation and
// where the frames go, is read and changed only under the worker's lock.
// It waits between frames on an event of its own, a real timer and never
// the program's clock, so a run on the stepped clock goes as it would
// without it; and it draws nothing the main thread draws or captures.
class CLoadingThread final : public CThread {
public:
    // On the main thread: the animation is taken from the system sprite
    // sheet now, over the screen's out-transition fill (or black); nothing
    // is drawn while a movie plays.
    CLoadingThread();
    // On the main thread: the animation goes under the lock (an iteration
    // still running shows nothing more), then the worker is woken and
    // stopped.
    ~CLoadingThread() override;

    // One frame: the animation steps and is drawn and presented; then 16 ms
    // of waiting without the lock.
    void Run() override;

    // The client area changed: the game's picture lies at `destination`.
    void SetDestination(const Rect& destination);
    // The frames presented so far.
    int32_t FramesShown();

    static constexpr uint32_t kFrameMs = 16;

private:
    CCriticalSection lock_;
    std::unique_ptr<CLoading> loading_;  // under lock_
    Rect destination_;                   // under lock_
    int32_t framesShown_ = 0;            // under lock_
    // The worker's own, after the constructor.
    std::unique_ptr<CMemorySurface> frame_;
    std::shared_ptr<platform::Presenter> presenter_;
    CEvent stop_;
};

inline CLoadingThread* g_pLoadingThread = nullptr;
