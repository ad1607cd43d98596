#include "app/present_frame.h"

#include "app/main_window.h"
#include "audio/sound_handles.h"
#include "core/game_definition.h"
#include "graphics/draw.h"

void PresentFrame() {
    if (IsMoviePlaying() || !g_pDraw || !g_pMainWindow) return;
    // The size messages keep the client size; a window with pixels it never
    // told of still gets the frame in them, not in an empty rectangle.
    if (g_pMainWindow->ClientWidth() <= 0 || g_pMainWindow->ClientHeight() <= 0) g_pMainWindow->AskClientSize();
    const int32_t lx = g_pMainWindow->LetterboxX(), ly = g_pMainWindow->LetterboxY();
    const Rect destination{lx, ly, g_pMainWindow->ClientWidth() - lx, g_pMainWindow->ClientHeight() - ly};
    const Rect source{0, 0, g_gameDef.ScreenWidth, g_gameDef.ScreenHeight};
    g_pDraw->PresentStretch(destination, source);
}
