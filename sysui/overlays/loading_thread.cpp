/*
 * Runs the loading animation on a worker thread while the main thread is busy. The constructor
 * gathers all the worker needs, a frame surface, a presenter, a destination and the animation, and
 * only then lets it start. Each pass of Run steps, draws and presents under the lock, then waits.
 * The destructor takes the animation away first, so a later pass finds nothing to show.
 */
#include "sysui/overlays/loading_thread.h"

#include "app/main_window.h"
#include "app/system_resources.h"
#include "audio/sound_handles.h"
#include "core/game_definition.h"
#include "graphics/memory_surface.h"
#include "graphics/scoped_lock.h"
#include "graphics/surface_kind.h"
#include "platform/presenter.h"
#include "platform/window.h"
#include "scene/scene_handles.h"
#include "sysui/overlays/loading.h"
#include "sysui/system_ui_state.h"

namespace {

// The presenter of the loading frames on the main window, made once for the
// game's screen size and kept in the player's system for the next loading.
std::shared_ptr<platform::Presenter> LoadingPresenter(int32_t width, int32_t height) {
    std::shared_ptr<platform::Presenter>& kept = g_systemUi.loadingPresenter;
    if (kept && kept->FrameWidth() == width && kept->FrameHeight() == height) return kept;
    // The old presenter is let go before a new one is made for the other size; with no window the
    // result is null, and Run then draws without presenting.
    kept.reset();
    platform::Window* window = g_pMainWindow ? g_pMainWindow->GetWindow() : nullptr;
    if (window) kept = window->CreatePresenter(width, height);
    return kept;
}

}  // namespace

CLoadingThread::CLoadingThread() : CThread(platform::ThreadPriority::Normal) {
    const int32_t w = g_gameDef.ScreenWidth, h = g_gameDef.ScreenHeight;
    stop_.Create(true, false);
    auto frame = std::make_unique<CMemorySurface>();
    if (frame->Create(w, h, SurfaceKind::Texture)) frame_ = std::move(frame);
    presenter_ = LoadingPresenter(w, h);
    if (g_pMainWindow) {
        if (g_pMainWindow->ClientWidth() <= 0 || g_pMainWindow->ClientHeight() <= 0) g_pMainWindow->AskClientSize();
        const int32_t lx = g_pMainWindow->LetterboxX(), ly = g_pMainWindow->LetterboxY();
        // The letterbox bars are taken off both sides: a client 1920 wide with bars of 240 gives
        // 240 to 1680.
        destination_ = Rect{lx, ly, g_pMainWindow->ClientWidth() - lx, g_pMainWindow->ClientHeight() - ly};
    }
    // A movie plays on until a rendered frame ends this thread, so there is
    // nothing to draw over it.
    if (!IsMoviePlaying()) {
        const Pixel32 ground = ScreenFilled ? static_cast<Pixel32>(ScreenFillColour) : Pixel32{0};
        loading_ = std::make_unique<CLoading>(g_systemSprite.get(), g_gameDef.LoadingRow, w, h, ground);
    }
    // This has to stay last, because Run may begin at once and reads the members set above.
    Resume();
}

CLoadingThread::~CLoadingThread() {
    {
        ScopedLock lock(lock_);
        loading_.reset();
    }
    // Setting the event before Stop ends a wait in progress, so the main thread need not sit out
    // the rest of a frame.
    stop_.Set();
    Stop();
}

void CLoadingThread::Run() {
    {
        ScopedLock lock(lock_);
        if (loading_ && frame_) {
            loading_->Update();
            loading_->Draw(*frame_, 0, 0);
            const Rect& d = destination_;
            if (presenter_ && d.right > d.left && d.bottom > d.top) {
                presenter_->Present(frame_->GetPixels(), frame_->GetPitch(),
                                    platform::Rect{0, 0, frame_->GetWidth(), frame_->GetHeight()},
                                    platform::Rect{d.left, d.top, d.right, d.bottom},
                                    platform::StretchFilter::Nearest);
                ++framesShown_;
            }
        }
    }
    // The wait is outside the lock's scope, so SetDestination, FramesShown and the destructor are
    // not held up by it.
    stop_.Wait(kFrameMs);
}

void CLoadingThread::SetDestination(const Rect& destination) {
    ScopedLock lock(lock_);
    destination_ = destination;
}

int32_t CLoadingThread::FramesShown() {
    ScopedLock lock(lock_);
    return framesShown_;
}
