#include "app/main.h"
#include "app/main_window.h"
#include "app/screen_mode.h"
#include "app/screen_recorder.h"
#include "app/system_modes.h"
#include "app/system_resources.h"
#include "audio/media_player.h"
#include "audio/sound_device.h"
#include "audio/wave_manager.h"
#include "core/archive_opening.h"
#include "core/input.h"
#include "core/player_settings.h"
#include "core/system_button_table.h"
#include "core/user_settings.h"
#include "graphics/draw.h"
#include "graphics/frame_recorder.h"
#include "graphics/split_surface_manager.h"
#include "graphics/surface_manager.h"
#include "scene/anime_manager.h"
#include "scene/object_manager.h"
#include "script/call_object.h"
#include "script/script.h"
#include "sysui/overlays/loading_thread.h"
#include "sysui/overlays/player_data_notice.h"
#include "sysui/system_ui_state.h"
#include "text/gfont_manager.h"

namespace {

template <class T>
void DeleteAndClear(T*& p) {
    delete p;
    p = nullptr;
}

}  // namespace

void CMain::Shutdown() {
    // A loading animation still running (a start that never reached its
    // first frame) stops before anything it presents to goes.
    DeleteAndClear(g_pLoadingThread);
    g_systemUi.loadingPresenter.reset();
    // Minimising to the tray is a plain minimise here (no tray that every
    // desktop shows), so there is no tray icon to take away.
    if (g_pObjectManager) g_pObjectManager->CommitNew();
    platform::Window* window = g_pMainWindow ? g_pMainWindow->GetWindow() : nullptr;
    if (window && g_settings[SettingId::ScreenMode] == kScreenModeWindow) {
        const platform::Rect r = window->GetWindowRect();
        g_userSettings.WindowPosition = {r.left, r.top};
    }
    StoreConfigDat();
    StoreReadFlags();
    ClearHistoryRings();

    // The display goes back to the desktop's mode while the window it was
    // switched for still exists.
    if (g_pDraw) g_pDraw->LeaveFullScreen();
    if (g_pMainWindow) g_pMainWindow->DestroyWindow();
    ForgetCallObjectEndBanks();
    if (g_pObjectManager) g_pObjectManager->KillAll();
    for (std::shared_ptr<CWave>& se : g_systemSE) se.reset();
    g_systemVoice.reset();
    g_systemSprite.reset();

    DeleteAndClear(g_pObjectManager);
    DeleteAndClear(g_pAnimeManager);
    DeleteAndClear(g_pSurfaceManager);
    DeleteAndClear(g_pSplitSurfaceManager);
    DeleteAndClear(g_pWaveManager);
    DeleteAndClear(g_pGFontManager);
    DeleteAndClear(MainScript);
    DeleteAndClear(HideHookScript);
    DeleteAndClear(ShowHookScript);
    CloseArchives();
    DeleteAndClear(g_pInput);
    DeleteAndClear(g_pSound);
    DeleteAndClear(g_pMoviePlayer);
    // Its screen copies belong to the back-end.
    ScreenRecorder().Forget();
    g_pScreen = nullptr;
    DeleteAndClear(g_pDraw);
    DeleteAndClear(g_pMainWindow);
}
