#include "app/present_frame.h"

#include <cstdint>
#include <vector>

#include "app/main_window.h"
#include "app/screen_recorder.h"
#include "audio/sound_handles.h"
#include "core/game_definition.h"
#include "graphics/draw.h"
#include "graphics/frame_recorder.h"
#include "graphics/surface.h"

namespace {

// What was shown last: the screen surface, its content version and where.
struct Shown {
    const CSurface* screen = nullptr;
    uint64_t version = 0;
    Rect destination;
};
Shown g_shown;

}  // namespace

void ForgetShownFrame() { g_shown = Shown{}; }

void PresentFrame(bool repaint) {
    if (IsMoviePlaying() || !g_pDraw || !g_pMainWindow) {
        // Whatever shows now is not the screen.
        ForgetShownFrame();
        return;
    }
    // The size messages keep the client size; a window with pixels it never
    // told of still gets the frame in them, not in an empty rectangle.
    if (g_pMainWindow->ClientWidth() <= 0 || g_pMainWindow->ClientHeight() <= 0) g_pMainWindow->AskClientSize();
    const int32_t lx = g_pMainWindow->LetterboxX(), ly = g_pMainWindow->LetterboxY();
    const Rect destination{lx, ly, g_pMainWindow->ClientWidth() - lx, g_pMainWindow->ClientHeight() - ly};
    const Rect source{0, 0, g_gameDef.ScreenWidth, g_gameDef.ScreenHeight};
    const CSurface* screen = g_pScreen;
    const uint64_t version = screen ? screen->GetVersion() : 0;
    if (!repaint && screen && screen == g_shown.screen && version == g_shown.version &&
        destination == g_shown.destination)
        return;
    // A frame drawn over the one shown last, in the same place, shows only
    // what it changed.
    static std::vector<Rect> changed;
    if (!repaint && screen && screen == g_shown.screen && destination == g_shown.destination &&
        ScreenRecorder().ChangedSince(g_shown.version, changed)) {
        g_pDraw->PresentChanged(destination, source, changed);
    } else {
        g_pDraw->PresentStretch(destination, source);
    }
    g_shown = Shown{screen, version, destination};
}
