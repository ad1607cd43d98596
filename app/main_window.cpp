#include "app/main_window.h"

#include "app/main.h"
#include "app/present_frame.h"
#include "app/screen_mode.h"
#include "app/settings_helpers.h"
#include "audio/bgm.h"
#include "audio/sound_handles.h"
#include "audio/wave.h"
#include "core/game_definition.h"
#include "core/input_state.h"
#include "core/user_settings.h"
#include "graphics/draw.h"
#include "platform/cursor.h"
#include "platform/message_pump.h"
#include "platform/text_encoding.h"
#include "sysui/overlays/loading_thread.h"
#include "sysui/dialogs/save_edit_box.h"
#include "sysui/system_ui.h"

namespace {

// The ask-again switch of the exit confirmation, the last of the twelve
// confirmation kinds.
constexpr int32_t kConfirmExitSetting = SettingId::ConfirmAskAgain + 11;

CWaveStream* CurrentBGMStream() {
    auto* bgm = static_cast<CBGM*>(g_soundHandles.bgm.Get());
    return bgm ? &bgm->stream : nullptr;
}

}  // namespace

void ComputeLetterbox(int32_t width, int32_t height, int32_t gameWidth, int32_t gameHeight, int32_t& x,
                      int32_t& y) {
    x = y = 0;
    if (gameWidth <= 0 || gameHeight <= 0) return;
    x = static_cast<int32_t>((width - int64_t{gameWidth} * height / gameHeight) / 2);
    if (x < 0) {
        x = 0;
        y = static_cast<int32_t>((height - int64_t{gameHeight} * width / gameWidth) / 2);
    }
}

void CMainWindow::OnActivateApp(bool active) {
    g_isActive = active ? 1 : 0;
    if (!g_pDraw) return;
    const int32_t mode = g_settings[SettingId::ScreenMode];
    const bool fullScreen = mode != kScreenModeWindow && !IsMoviePlaying();
    const bool minimizes = g_settings[SettingId::MinimizeOnDeactivate] != 0;
    const bool soundStays = g_settings[SettingId::SoundInBackground] != 0;
    if (active) {
        if (fullScreen) {
            if (minimizes) {
                OpenIcon();
                // A window that covers its monitor by itself is already in
                // place.
                if (window_ && window_->GetFullScreen() == platform::FullScreenMode::Off) {
                    window_->SetBounds(g_fullScreenRect);
                }
                if (mode == kScreenModeExclusive) g_pDraw->EnterFullScreen();
            }
            ClipCursorToGame(true);
        }
        if (!soundStays && !(g_pMain && g_pMain->PanicSurface)) {
            if (CWaveStream* stream = CurrentBGMStream()) stream->Resume();
            CWave::SetMasterVolume(SoundVolume(SettingId::MasterVolume));
        }
        // The click that brought the game back is not the game's.
        g_inputState.clearInputRequest = 1;
    } else {
        if (fullScreen) {
            if (minimizes) {
                if (mode == kScreenModeExclusive) g_pDraw->LeaveFullScreen();
                CloseWindow();
            }
            if (!(g_settings[SettingId::ClipCursor] != 0 && minimizes)) platform::GetCursor().Clip(nullptr);
        }
        if (!soundStays) {
            if (CWaveStream* stream = CurrentBGMStream()) stream->Pause();
            CWave::SetMasterVolume(0);
        }
    }
}

bool CMainWindow::OnSysCommand(platform::SysCommand command) {
    switch (command) {
        case platform::SysCommand::ScreenSave:
        case platform::SysCommand::MonitorPower:
            return g_settings[SettingId::BlockScreenSaver] != 0;
    }
    return false;
}

void CMainWindow::OnClose() {
    if (g_settings[kConfirmExitSetting] != 0) {
        const platform::MessageBoxResult answer =
            MessageBox(platform::Utf8ToCp932("ゲームを終了しますか？"), g_gameDef.Title,
                       platform::MessageBoxButtons::YesNo, platform::MessageBoxIcon::None);
        if (answer != platform::MessageBoxResult::Yes) {
            g_inputState.clearInputRequest = 1;
            return;
        }
    }
    // A game with an exit script lets it decide how to end.
    const ScriptEntry& exit = g_gameDef.ScriptEntries[1];
    if (g_pMain && !exit.Script.empty() && g_pMain->LoadScriptFile(exit.Script, exit.Label)) {
        g_pMain->CloseSystemMenu();
        g_pMain->SetWait(WaitState::Run);
        g_pMain->Mode = SystemMode::Play;
        return;
    }
    platform::GetMessagePump().PostQuitMessage(0);
}

void CMainWindow::OnSize(platform::SizeType type, int32_t width, int32_t height) {
    // There is no tray icon that every Linux desktop shows, so minimising to
    // the tray is a plain minimise: the window stays on the task bar.
    if (type == platform::SizeType::Minimized) return;
    clientWidth_ = width;
    clientHeight_ = height;
    ComputeLetterbox(width, height, g_gameDef.ScreenWidth, g_gameDef.ScreenHeight, letterboxX_, letterboxY_);
    if (g_pLoadingThread) {
        g_pLoadingThread->SetDestination(Rect{letterboxX_, letterboxY_, width - letterboxX_, height - letterboxY_});
    }
}

void CMainWindow::AskClientSize() {
    int32_t width = 0, height = 0;
    if (!window_ || window_->IsMinimized() || !window_->GetClientSize(width, height)) return;
    if (width > 0 && height > 0) OnSize(platform::SizeType::Restored, width, height);
}

// While the save comment's editor is open the keys and the typed text are
// its own; the game's input is held back meanwhile.
void CMainWindow::OnKeyDown(const platform::KeyMessage& key) {
    if (IsSaveCommentBoxOpen()) SaveEditKeyDown(key);
}

void CMainWindow::OnKeyUp(const platform::KeyMessage& key) {
    if (IsSaveCommentBoxOpen()) SaveEditKeyUp(key);
}

void CMainWindow::OnTextInput(std::string_view cp932) { SaveEditText(cp932); }

void CMainWindow::OnTextEditing(std::string_view cp932, int32_t cursor) { SaveEditComposition(cp932, cursor); }

void CMainWindow::OnLButtonDown(int32_t, int32_t) {
    if (!IsSaveCommentBoxOpen()) return;
    // The save (2) or load (4) list holds the slot being edited.
    if (g_systemUi.SystemMenuType & SystemMenu::SaveOrLoadList) CommitSaveComment();
    CloseSaveCommentBox();
}

void CMainWindow::OnRButtonDown(int32_t, int32_t) {
    if (IsSaveCommentBoxOpen()) CloseSaveCommentBox();
}

void CMainWindow::OnMouseWheel(int32_t delta) { g_inputState.pendingWheel = static_cast<int16_t>(delta); }

void CMainWindow::OnSetFocus() { g_isActive = 1; }

void CMainWindow::OnKillFocus() {
    g_isActive = 0;
    // Losing the focus closes the comment editor without committing.
    if (IsSaveCommentBoxOpen()) CloseSaveCommentBox();
}

bool CMainWindow::OnSysKeyDown(const platform::KeyMessage& key) {
    // F10 and Alt alone would open the system menu and stop the game.
    return key.virtualKey == platform::vk::kF10 || key.virtualKey == platform::vk::kMenu;
}

void CMainWindow::OnPaint() {
    if (!g_pMain) return;
    if (!g_pLoadingThread) g_pMain->Render();
    PresentFrame(true);
}
