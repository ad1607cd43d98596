/*
 * Brings the program up, from the random seed and the player's settings to the window, the
 * devices, the managers, the system sounds and the first script. CMain::Init runs the steps in a
 * fixed order, because later ones use the globals that earlier ones fill: the devices need the
 * window, the managers need the chosen draw back-end, and the objects need the managers. A step
 * that must not fail returns false and ends the start, while hook scripts, fonts, mascots and the
 * face height may be missing. The objects made here are owned by globals that CMain::Shutdown
 * deletes.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "app/font_choice.h"
#include "app/main.h"
#include "app/main_window.h"
#include "app/program_entry.h"
#include "app/screen_mode.h"
#include "app/settings_helpers.h"
#include "app/system_resources.h"
#include "audio/sound_device.h"
#include "audio/wave.h"
#include "audio/wave_manager.h"
#include "core/archive_opening.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/input.h"
#include "core/input_bits.h"
#include "core/math_tables.h"
#include "core/paths.h"
#include "core/player_settings.h"
#include "core/random_seed.h"
#include "core/system_button_table.h"
#include "core/user_settings.h"
#include "graphics/d3d_draw.h"
#include "graphics/d3d_surface_manager.h"
#include "graphics/dib_draw.h"
#include "graphics/memory_surface_manager.h"
#include "graphics/split_surface_manager.h"
#include "graphics/surface.h"
#include "platform/font_catalog.h"
#include "platform/message_box.h"
#include "platform/text_encoding.h"
#include "scene/anime.h"
#include "scene/anime_manager.h"
#include "scene/object_manager.h"
#include "script/save_files.h"
#include "script/script.h"
#include "sysui/overlays/mascot.h"
#include "sysui/overlays/mouse_cursor.h"
#include "sysui/overlays/player_data_notice.h"
#include "text/gfont_manager.h"
#include "text/message_display.h"

namespace {

using platform::MessageBoxButtons;
using platform::MessageBoxIcon;

// A start-up failure, told over the main window without a caption.
void ReportFailure(std::string_view utf8Text, MessageBoxIcon icon) {
    // The texts are written in UTF-8 in the source, but the message boxes are given code page 932.
    const std::string text = platform::Utf8ToCp932(utf8Text);
    if (g_pMainWindow) {
        g_pMainWindow->MessageBox(text, "", MessageBoxButtons::Ok, icon);
    } else {
        platform::GetMessageBoxes().Show(text, "", MessageBoxButtons::Ok, icon, false);
    }
}

// The fixed key rows beside the player's own: the numeric keypad, Enter,
// Escape, Tab, keypad Enter, Backspace and Space for pad 0, and W A S D with
// F G H J for pad 1. Indexed by bit of the pad word: eight directions, then
// button k at 8 + k.
struct KeyRows {
    uint8_t pad0Row1[32] = {};
    uint8_t pad0Row2[32] = {};
    uint8_t pad0Row3[32] = {};
    uint8_t pad1Row0[32] = {};

    KeyRows() {
        // Keyboard scan codes of the keypad, clockwise from up: 8, 9, 6, 3, 2, 1, 4, 7. This is
        // the order of the direction bits, so up, right, down and left fall on the even bits 0, 2,
        // 4 and 6.
        const uint8_t keypad[8] = {72, 73, 77, 81, 80, 79, 75, 71};
        for (int i = 0; i < 8; ++i) pad0Row1[i] = keypad[i];
        pad0Row1[8 + 0] = 28;   // Enter
        pad0Row1[8 + 1] = 1;    // Escape
        pad0Row1[8 + 3] = 15;   // Tab
        pad0Row2[8 + 0] = 156;  // keypad Enter
        pad0Row2[8 + 1] = 14;   // Backspace
        pad0Row3[8 + 0] = 57;   // Space
        pad1Row0[0] = 17;       // W up
        pad1Row0[2] = 32;       // D right
        pad1Row0[4] = 31;       // S down
        pad1Row0[6] = 30;       // A left
        pad1Row0[8 + 0] = 33;   // F
        pad1Row0[8 + 1] = 34;   // G
        pad1Row0[8 + 2] = 35;   // H
        pad1Row0[8 + 3] = 36;   // J
    }
};

}  // namespace

// With settingsOnly set, only the seed, the start values, the user folder and the settings are
// prepared, and no window or device is made. A failed step returns without freeing what was made
// before it; the globals keep it, and Shutdown accepts those that are still null.
bool CMain::Init(bool settingsOnly) {
    // The host's sleeps and clock are millisecond-precise already; there is
    // no timer resolution to raise.
    const auto seconds = FixedRandomSeed ? *FixedRandomSeed : static_cast<uint32_t>(std::time(nullptr));
    std::srand(seconds);
    // Both generators get the same seed, so a fixed seed makes both repeatable.
    RandomSeed = static_cast<int32_t>(seconds);

    MainScript = HideHookScript = ShowHookScript = nullptr;
    Mode = SystemMode::Play;
    SliderState = KeyCaptureState = 0;
    TabFocusId = 0;
    ThumbDrag = ThumbDragPosition = ThumbDragPointerY = 0;
    AutoSaveRequest = 0;
    Flags[0] = Flags[1] = Flags[2] = 0;
    RedrawDone = 1;

    g_userFolder = GetMyDocumentsPath();
    AddTrailingBackslash(g_userFolder);
    g_userFolder += g_gameDef.UserFolderName;
    AddTrailingBackslash(g_userFolder);
    // The folder has to exist before the save files are tidied and the settings are written.
    CreateDirectoryTree(g_userFolder + "Save\\");
    TidySaveFolder();

    bool damaged = false;
    const bool read = ReadConfigDat(&damaged);
    // Damage with a successful read means that part of the settings was usable; damage with a
    // failed read means that none were.
    if (damaged) TellPlayerData(read ? PlayerDataNotice::SettingsPartDamaged : PlayerDataNotice::SettingsDamaged);
    // Without readable settings an import is tried, if the game offers it, and the result is
    // stored whether or not it brought anything.
    if (!read) {
        if (g_gameDef.ImportOffer != 0) ImportConfig();
        StoreConfigDat();
    } else if (StoreConfigDat() && g_pCommandLine && std::strcmp(g_pCommandLine, "-i") == 0) {
        if (!ImportConfig()) {
            platform::GetMessageBoxes().Show(
                platform::Utf8ToCp932("インポート可能な設定ファイルが見つかりませんでした"), g_gameDef.Title,
                MessageBoxButtons::Ok, MessageBoxIcon::None, false);
        }
    }
    // This parameter is separate from g_settingsOnlyStart, which lets the start go on and picks
    // another script entry below.
    if (settingsOnly) return true;

    Reset();

    int32_t width = 0, height = 0;
    GetWindowSizeEntry(g_userSettings.WindowSizeIndex, width, height);
    g_pMainWindow = new CMainWindow();
    if (!g_pMainWindow->Create(g_gameDef.Title, width, height)) return false;

    // The sine and cosine tables must be filled before any effect reads them.
    BuildMathTables();
    if (!OpenArchives(g_settingsOnlyStart != 0)) return false;
    // The order matters: input and drawing take the window, and CreateManagers reads the back-end
    // choice that CreateDrawDevice may have changed. The first failure skips the rest.
    if (!CreateInput() || !CreateSoundDevice() || !CreateDrawDevice() || !CreateManagers()) return false;

    // The size is set again after the devices, because the software fallback in CreateDrawDevice
    // puts the window at the game's own screen size.
    GetWindowSizeEntry(g_userSettings.WindowSizeIndex, width, height);
    g_pMainWindow->SetClientSize(width, height);
    const int32_t x = g_userSettings.WindowPosition[0], y = g_userSettings.WindowPosition[1];
    // Shutdown stored this position. It is used only if it passes the test; otherwise the window
    // stays where it was created.
    if (IsWindowPositionUsable(x, y)) g_pMainWindow->GetWindow()->MoveTo(x, y);

    const int32_t mode = g_settings[SettingId::ScreenMode];
    // Applied while the window has not been shown yet. After a fallback to software the setting is
    // already windowed, so this is passed over.
    if (mode == kScreenModeExclusive || mode == kScreenModeFullWindow) ApplyScreenMode();
    g_pMainWindow->ShowWindow(true);

    if (!LoadSystemSprite()) return false;
    StartLoadingThread();
    if (!LoadSystemSE()) return false;

    MouseCursorHandle = g_pObjectManager->Add(new CMouseCursor());
    if (CObject* cursor = MouseCursorHandle.Get()) cursor->SetNumber(g_settings[SettingId::CursorType]);

    MainScript = new CScript();
    // Entry 0 is the normal start and entry 2 the start for settings only. CreateScripts uses
    // entries 3 and 4 for the hooks.
    const ScriptEntry& start = g_gameDef.ScriptEntries[g_settingsOnlyStart ? 2 : 0];
    if (!LoadScriptFile(start.Script, start.Label)) return false;
    SetWait(WaitState::Run);

    CreateScripts();
    CollectFontNames();
    CreateMascots();
    FindFaceHeight();
    return true;
}

// Loads the two hook scripts. A script that does not load is deleted and its pointer stays null,
// so code that uses the hooks has to test for null; the start goes on either way.
void CMain::CreateScripts() {
    auto load = [](std::string& name) -> CScript* {
        // The name is taken by reference, so the new extension is also written back into
        // g_gameDef.
        ChangeExtension(name, "bin");
        auto* script = new CScript();
        if (script->Load(name)) return script;
        delete script;
        return nullptr;
    };
    HideHookScript = load(g_gameDef.ScriptEntries[3].Script);
    ShowHookScript = load(g_gameDef.ScriptEntries[4].Script);
}

void CMain::CollectFontNames() {
    // The font dialog offers the fixed-pitch Japanese outline faces. The
    // vertical faces ("@" before the name) are not for lines of text, and
    // names of 30 bytes and more are not offered: the font setting and the
    // dialog's rows are made for shorter ones.
    constexpr size_t kNameLimit = 30;
    // Cleared first, so that a second call does not list the fonts twice.
    g_fontNames.clear();
    for (const platform::FontFamily& family : platform::GetFontCatalog().ListFamilies()) {
        const std::string& name = family.name;
        if (!family.fixedPitch || !family.japanese || !family.outline) continue;
        // The limit counts bytes, not characters: 29 bytes pass, 30 do not.
        if (name.empty() || name.size() >= kNameLimit || name.front() == '@') continue;
        g_fontNames.push_back(name);
    }
}

void CMain::CreateMascots() {
    if (MascotTable.empty()) return;
    for (int32_t slot = 0; slot < CMascot::SlotCount(); ++slot) {
        MascotHandles[slot] = g_pObjectManager->Add(new CMascot(slot));
    }
}

// The first face image that loads sets the height, and later rows are not looked at. If none
// loads, g_faceImageHeight keeps its value.
void CMain::FindFaceHeight() {
    for (const CharImageDef& row : CharImageTable) {
        if (row.faceName.empty()) continue;
        const SharedSurface face = LoadSharedSurface(g_gameDef.FacePrefix + row.faceName);
        if (face) {
            g_faceImageHeight = face->GetHeight();
            return;
        }
    }
}

bool CMain::CreateInput() {
    g_pInput = new CInput();
    if (!g_pInput->Init(g_pMainWindow ? g_pMainWindow->GetWindow() : nullptr)) {
        ReportFailure("入力デバイスの初期化に失敗しました", MessageBoxIcon::Error);
        return false;
    }
    // Directions repeat once held longer than 16 frames; buttons report the
    // frame of the press only.
    int32_t repeat[32] = {};
    for (int32_t bit = 0; bit < 8; ++bit) repeat[bit] = 16;
    g_pInput->SetRepeat(repeat);

    // Static, so the rows handed over stay valid after this function returns.
    static const KeyRows rows;
    // Pad 0 answers to the player's own key row and to the three fixed ones, so Enter, Escape and
    // the keypad work whatever the player has assigned.
    g_pInput->SetKeyMap(0, g_userSettings.KeyButtonMap.data(), rows.pad0Row1, rows.pad0Row2, rows.pad0Row3);
    if (g_userSettings.UseJoypad != 0) g_pInput->CreateJoypad(0, g_userSettings.PadButtonMap.data());
    // Pad 1 has one fixed key row and no row of the player's own, yet its joypad shares the button
    // map of pad 0.
    g_pInput->SetKeyMap(1, rows.pad1Row0, nullptr, nullptr, nullptr);
    if (g_userSettings.UseJoypad != 0) g_pInput->CreateJoypad(1, g_userSettings.PadButtonMap.data());
    return true;
}

bool CMain::CreateSoundDevice() {
    g_pSound = new CDSound();
    if (!g_pSound->Create()) {
        ReportFailure("DirectSoundの初期化に失敗しました", MessageBoxIcon::Error);
        return false;
    }
    // Set here, before LoadSystemSE loads the first sounds of the start.
    CWave::SetMasterVolume(SoundVolume(SettingId::MasterVolume));
    return true;
}

bool CMain::CreateDrawDevice() {
    platform::Window* window = g_pMainWindow ? g_pMainWindow->GetWindow() : nullptr;
    const bool vsync = g_userSettings.VSyncWait != 0;
    if (g_userSettings.UseDirect3D != 0) {
        auto* card = new CD3DDraw();
        g_pDraw = card;
        // The hardware check runs only after Init has succeeded, and both must pass before the
        // card is kept.
        if (card->Init(window, false, g_gameDef.ScreenWidth, g_gameDef.ScreenHeight, vsync) &&
            CD3DDraw::CheckHardware()) {
            g_pScreen = card->GetScreen();
            return true;
        }
        // A device that cannot run the game gives way to the software
        // back-end in a window, without a word to the player.
        delete card;
        // Cleared so that nobody reaches the deleted device. UseDirect3D goes to 0 as well, which
        // makes CreateManagers choose the surface manager in memory that goes with the software
        // back-end.
        g_pDraw = nullptr;
        g_userSettings.UseDirect3D = 0;
        // The fallback runs in a window, so Init finds no full-screen mode to apply later.
        g_settings[SettingId::ScreenMode] = kScreenModeWindow;
        if (g_pMainWindow) g_pMainWindow->SetClientSize(g_gameDef.ScreenWidth, g_gameDef.ScreenHeight);
    }
    auto* draw = new CDIBDraw();
    g_pDraw = draw;
    if (!draw->Init(window, false, g_gameDef.ScreenWidth, g_gameDef.ScreenHeight, vsync)) {
        ReportFailure("描画エンジンの初期化に失敗しました", MessageBoxIcon::Error);
        return false;
    }
    g_pScreen = draw->GetScreen();
    return true;
}

bool CMain::CreateManagers() {
    // Megabytes to bytes, with negative settings taken as 0. The 64-bit type matters for large
    // caches: 4096 MB is 4294967296 bytes, too many for 32 bits.
    const int64_t limit = int64_t{std::max(0, g_userSettings.SurfaceCacheMB)} * 1048576;
    if (g_userSettings.UseDirect3D != 0)
        g_pSurfaceManager = new CD3DSurfaceManager(limit);
    else
        g_pSurfaceManager = new CMemorySurfaceManager(limit);
    // Built on the surface manager, so that one has to exist first.
    g_pSplitSurfaceManager = new CSplitSurfaceManager(g_pSurfaceManager);
    g_pAnimeManager = new CAnimeManager();
    g_pWaveManager = new CWaveManager();
    g_pGFontManager = new CGFontManager();
    g_pObjectManager = new CObjectManager();
    return true;
}

bool CMain::LoadSystemSprite() {
    g_systemSprite = GetAnime(g_gameDef.SystemSprite);
    // Init adds its cursor only after this call and sets the number itself; this line serves a
    // cursor that already exists when the sprite is loaded.
    if (CObject* cursor = MouseCursorHandle.Get()) cursor->SetNumber(g_settings[SettingId::CursorType]);
    return true;
}

bool CMain::LoadSystemSE() {
    for (int32_t i = 0; i < kSystemSECount; ++i) {
        const std::string name = kSystemSENames[i];
        std::shared_ptr<CWave> wave = LoadWave(name + ".ogg", 10);
        // The .wav file is tried only when the .ogg file did not load. If both fail, the message
        // names the sound and the start ends.
        if (!wave) wave = LoadWave(name + ".wav", 10);
        if (!wave) {
            ReportFailure("システムSE(" + name + ")の初期化に失敗しました", MessageBoxIcon::None);
            return false;
        }
        g_systemSE[static_cast<size_t>(i)] = std::move(wave);
    }
    // Reached only when every sound has loaded, so no entry is null here.
    for (const std::shared_ptr<CWave>& wave : g_systemSE) wave->SetVolume(SoundVolume(SettingId::SystemSEVolume));
    return true;
}
