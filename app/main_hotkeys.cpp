/*
 * Tests the player's hot keys and carries out at most one command per call: the menu keys first,
 * then the screen mode, the panic picture, the screenshot and the voice line. CheckHotKeys returns
 * true as soon as one has acted and leaves the rest untested. Only when none acted does it reach
 * the fast-forward key, which changes the shared frame pacing and still returns false.
 */
#include <cstdio>
#include <string>

#include "app/frame_pacing.h"
#include "app/main.h"
#include "app/main_window.h"
#include "app/screen_mode.h"
#include "app/settings_helpers.h"
#include "app/system_modes.h"
#include "audio/sound_handles.h"
#include "audio/voice.h"
#include "audio/wave.h"
#include "core/game_definition.h"
#include "core/input_bits.h"
#include "core/input_state.h"
#include "core/paths.h"
#include "core/user_settings.h"
#include "graphics/draw.h"
#include "graphics/surface.h"
#include "platform/cursor.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "scene/object_manager.h"
#include "script/game_state.h"
#include "sysui/system_ui.h"
#include "sysui/widgets/system_button_registry.h"

namespace {

// Hot keys by their place after SettingId::HotKey.
constexpr int32_t kPanicKey = SettingId::HotKey + 0;
constexpr int32_t kFastForwardKey = SettingId::HotKey + 1;
constexpr int32_t kScreenshotKey = SettingId::HotKey + 2;
constexpr int32_t kScreenModeKey = SettingId::HotKey + 3;
constexpr int32_t kFirstMenuKey = SettingId::HotKey + 4;  // save, load, config menus
constexpr int32_t kFirstMenuButton = 11;

constexpr uint8_t kEnter = 28, kLeftAlt = 56, kRightAlt = 184;
constexpr int32_t kLastScreenshot = 9999;

// A code outside 1 to 255 counts as released and is not used as an index, so a fast-forward key
// without a valid code cannot keep the pacing lifted.
bool Released(int32_t scanCode) {
    return scanCode <= 0 || scanCode >= 256 || g_inputState.keyStates[scanCode] == 0;
}

void SetCaption(const std::string& caption) {
    if (g_pMainWindow && g_pMainWindow->GetWindow()) g_pMainWindow->GetWindow()->SetCaption(caption);
}

// Writes the last composed frame as the first free "ScreenShot\%04d.bmp" of
// the user folder; with all 9,999 taken nothing is written.
void TakeScreenshot() {
    std::string folder = GetMyDocumentsPath();
    AddTrailingBackslash(folder);
    folder += g_gameDef.UserFolderName;
    AddTrailingBackslash(folder);
    folder += "ScreenShot\\";
    CreateDirectoryTree(folder);
    // The search starts at 1 on each call, so a free number in between is taken first: with 0001
    // and 0003 on disk the next picture is 0002.
    for (int32_t i = 1; i <= kLastScreenshot; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%04d.bmp", static_cast<int>(i));
        const std::string path = folder + name;
        if (FileExists(path)) continue;
        // Written under another name first, so that a write cut short leaves
        // no broken picture taking this number. A write that fails is not
        // reported; the line is shown all the same.
        const std::string temporary = path + ".tmp";
        // A missing screen or a failed save stops the test before the rename, so the final name is
        // given only after SaveBMP has reported success.
        if (!g_pScreen || !g_pScreen->SaveBMP(temporary) || !platform::RenameReplacing(temporary, path)) {
            platform::RemoveFile(temporary);
        }
        ShowInfoMessage(name + platform::Utf8ToCp932("に保存しました"), 0, 0);
        return;
    }
}

}  // namespace

bool CMain::CheckHotKeys() {
    InputState& in = g_inputState;

    for (int32_t i = 0; i < 3; ++i) {
        if (!IsKeyPressed(g_settings[kFirstMenuKey + i])) continue;
        const int32_t id = kFirstMenuButton + i;
        const CButton* button = FindSystemButton(id);
        // A press its button cannot take now is not swallowed: the loop goes on, and the same key
        // may still match a later test.
        if (!button || !g_gameState.SystemMenuEnabled) continue;
        if (!button->Reacts(Mode, Wait)) continue;
        ExecuteSystemCommand(id);
        if (!FocusHandle) CloseHelpChip();
        return true;
    }

    const bool alt = (in.keyStates[kLeftAlt] & KeyStateBits::Down) || (in.keyStates[kRightAlt] & KeyStateBits::Down);
    // The chosen key is ignored during a movie and while Alt is down; Alt+Enter works in both
    // cases, whatever key is chosen.
    if ((!IsMoviePlaying() && IsKeyPressed(g_settings[kScreenModeKey]) && !alt) || (IsKeyPressed(kEnter) && alt)) {
        int32_t& mode = g_settings[SettingId::ScreenMode];
        if (mode == kScreenModeWindow) {
            if (g_pMainWindow && g_pMainWindow->GetWindow()) {
                // The position is stored before the mode changes, while the rectangle is still
                // that of the window.
                const platform::Rect r = g_pMainWindow->GetWindow()->GetWindowRect();
                g_userSettings.WindowPosition = {r.left, r.top};
            }
            mode = g_userSettings.LastWindowedMode;
        } else {
            mode = kScreenModeWindow;
        }
        ApplyScreenMode();
        in.pad0Repeat = in.pad0Held = 0;
        return true;
    }

    // While the picture is up this branch is passed over. CMain::Update takes the picture down, on
    // this same key among others, and there undoes the cursor, music, volume and caption changes
    // made below.
    if (!PanicSurface && IsKeyPressed(g_settings[kPanicKey]) && !IsMoviePlaying()) {
        // A panic picture that does not load leaves the game running, muted
        // and under the harmless caption all the same.
        PanicSurface = LoadSharedSurface(g_gameDef.PanicImage);
        platform::GetCursor().Show(true);
        PauseBGM();
        CWave::SetMasterVolume(0);
        SetCaption(g_gameDef.PanicTitle);
        return true;
    }

    if (IsKeyPressed(g_settings[kScreenshotKey])) {
        TakeScreenshot();
        return true;
    }

    if (IsKeyPressed(g_settings[SettingId::HotKey163])) {
        if (CObject* voice = g_soundHandles.voice.Get()) voice->Kill();
        if (g_settings[SettingId::SystemVoiceChar] < 0) {
            if (g_pObjectManager) g_soundHandles.voice = g_pObjectManager->Add(new CVoice("Ganbare", -1, 100, 0, 100));
        } else {
            PlaySystemVoice(15, -1);
        }
        return true;
    }

    // Fast-forward lifts the frame pacing while its key is held.
    FramePacing& pacing = g_framePacing;
    const int32_t fastForward = g_settings[kFastForwardKey];
    // The short period doubles as the flag: nonzero means the pacing is on. A press sets both
    // periods to 0, and the first call that gets here with the key up restores both.
    if (pacing.shortPeriodMs != 0) {
        if (IsKeyPressed(fastForward)) pacing.shortPeriodMs = pacing.longPeriodMs = 0;
    } else if (Released(fastForward)) {
        pacing.shortPeriodMs = FramePacing::kShortPeriodMs;
        pacing.longPeriodMs = FramePacing::kLongPeriodMs;
    }
    return false;
}
