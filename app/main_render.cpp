#include "app/main.h"
#include "app/screen_recorder.h"
#include "audio/sound_handles.h"
#include "graphics/draw.h"
#include "graphics/frame_recorder.h"
#include "graphics/surface.h"
#include "scene/object_manager.h"
#include "sysui/overlays/loading_thread.h"

// The screen's frames: one that would draw what the last one drew is not
// drawn again, and PresentFrame then leaves the window as it is.
CFrameRecorder& ScreenRecorder() {
    static CFrameRecorder recorder;
    return recorder;
}

void CMain::Render() {
    // The first rendered frame ends the loading animation.
    if (g_pLoadingThread) {
        delete g_pLoadingThread;
        g_pLoadingThread = nullptr;
    }
    if (!IsMoviePlaying() && g_pScreen) {
        if (PanicSurface) {
            if (g_pDraw) g_pDraw->BeginScene();
            PanicSurface->BltWhole(*g_pScreen, 0, 0, 0, 0);
            if (g_pDraw) g_pDraw->EndScene();
        } else if (g_pObjectManager) {
            CFrameRecorder& recorder = ScreenRecorder();
            recorder.Begin(*g_pScreen);
            g_pObjectManager->RenderFrame(*g_pScreen, ScreenScroll[0].GetValue(), ScreenScroll[1].GetValue(), true,
                                          true);
            recorder.End();
        }
    }
    RedrawDone = 1;
}
