/*
 * Presses made-up keys on a started game and checks what the hot keys do to the screen mode, the
 * window, the panic picture, the screenshot folder and the frame pacing. SetUp assigns F1 to F8 to
 * the eight hot keys; a test then fills the input state through Keys and calls CheckHotKeys, whose
 * result tells whether a key acted, or runs a whole Update. Keys replaces the complete input
 * state, so mouse and pad values have to be set after it. Settings, captions and handles stay from
 * one table row to the next unless the loop puts them back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/frame_pacing.h"
#include "app/main.h"
#include "app/main_window.h"
#include "app/present_frame.h"
#include "audio/sound_handles.h"
#include "core/game_definition.h"
#include "core/input_bits.h"
#include "core/input_state.h"
#include "core/pack.h"
#include "core/system_button_table.h"
#include "core/user_settings.h"
#include "graphics/draw.h"
#include "graphics/memory_surface.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"
#include "sample_game.h"
#include "script/game_state.h"
#include "sysui/sysui_globals.h"
#include "sysui/widgets/button.h"
#include "sysui/widgets/system_button_registry.h"

namespace {

// Scan codes of the keys the tests assign.
constexpr uint8_t kF1 = 0x3B, kF2 = 0x3C, kF3 = 0x3D, kF4 = 0x3E, kF5 = 0x3F, kF6 = 0x40, kF7 = 0x41,
                  kF8 = 0x42, kEnter = 28, kLeftAlt = 56, kRightAlt = 184;

// Works on a fully initialised game, because the hot keys reach the window, the cursor and the
// screen surface. The members main_ and window_ are only shorter names for objects held elsewhere.
class MainHotKeysTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(game_.Ready());
        ASSERT_TRUE(LoadGameDefinition("System.dat"));
        g_pMain = new CMain();
        ASSERT_TRUE(g_pMain->Init(false));
        main_ = g_pMain;
        window_ = fakes_.windows.last;
        // Panic, fast-forward, screenshot, screen mode, the three menus and
        // the system voice.
        const uint8_t keys[8] = {kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8};
        // The place in this list is the offset from HotKey, so the screen mode key is HotKey + 3,
        // which the screen switch test assigns anew.
        for (int i = 0; i < 8; ++i) g_settings[SettingId::HotKey + i] = keys[i];
        g_userSettings.LastWindowedMode = 1;
        // The pacing is global and fast-forward sets it to 0, so each test starts from the normal
        // periods.
        g_framePacing.shortPeriodMs = FramePacing::kShortPeriodMs;
        g_framePacing.longPeriodMs = FramePacing::kLongPeriodMs;
    }
    void TearDown() override { ResetSysuiGlobals(); }

    // One frame's keys: pressed this frame, and held down.
    void Keys(std::initializer_list<uint8_t> pressed, std::initializer_list<uint8_t> down = {}) {
        // Starts from an empty state, so nothing of an earlier frame stays down. A pressed key is
        // marked as down too, while a key in the second list is only down and does not count as a
        // new press.
        g_inputState = InputState{};
        for (uint8_t k : pressed) g_inputState.keyPressed[k] = g_inputState.keyStates[k] = KeyStateBits::Down;
        for (uint8_t k : down) g_inputState.keyStates[k] = KeyStateBits::Down;
    }

    std::filesystem::path ScreenshotFolder() const { return game_.UserFolder() / "ScreenShot"; }

    ScopedSampleGame game_;
    ScopedPlatformFakes fakes_;
    CMain* main_ = nullptr;
    platform::FakeWindow* window_ = nullptr;
};

// One frame lets one key act: the screen switch comes before panic, and panic before the
// screenshot. With F4, F1 and F3 together only the mode changes, from 2 to 1. The fast-forward key
// gives false even though it has its own effect on the pacing.
TEST_F(MainHotKeysTest, TheFirstKeyInTheOrderActsAlone) {
    struct Row {
        const char* name;
        std::initializer_list<uint8_t> pressed;
        bool acts;
        int32_t screenMode;  // afterwards
        bool panic;
    };
    const Row rows[] = {
        {"screen switch before panic", {kF4, kF1, kF3}, true, 1, false},
        {"panic before screenshot", {kF1, kF3}, true, 2, true},
        {"screenshot alone", {kF3}, true, 2, false},
        {"fast-forward never counts", {kF2}, false, 2, false},
        {"nothing", {}, false, 2, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        g_settings[SettingId::ScreenMode] = 2;
        main_->PanicSurface.reset();
        Keys(row.pressed);
        EXPECT_EQ(main_->CheckHotKeys(), row.acts);
        EXPECT_EQ(g_settings[SettingId::ScreenMode], row.screenMode);
        // There is no panic picture in this test, so the window's caption is the sign that panic
        // acted.
        EXPECT_EQ(window_->caption == g_gameDef.PanicTitle, row.panic);
        // Puts the caption back, or the next row would still seem to be in panic.
        window_->SetCaption(g_gameDef.Title);
    }
}

// A menu key needs its button in the registry, the system menu enabled, and the mode and wait that
// the button was made for. Each refusal row spoils just one of the last three.
TEST_F(MainHotKeysTest, MenuKeysActOnlyForAButtonThatMayReactNow) {
    SystemButtonRegistry.resize(20);
    // This button reacts in Play mode during a click wait. Entry 11 is where the F5 key looks for
    // it; the other entries stay empty, so F6 finds no button.
    CButton save(ButtonKind::ControlBar, SystemMode::Play, WaitState::Click);
    SystemButtonRegistry[11] = &save;
    main_->Mode = SystemMode::Play;
    main_->SetWait(WaitState::Click);
    g_gameState.SystemMenuEnabled = 1;

    // Qualifying, the menu key wins over the screen switch pressed with it.
    Keys({kF5, kF4});
    EXPECT_TRUE(main_->CheckHotKeys());
    // Still 2, so F4 did not act in the same frame.
    EXPECT_EQ(g_settings[SettingId::ScreenMode], 2);

    struct Row {
        const char* name;
        uint8_t enabled;
        SystemMode mode;
        WaitState wait;
    };
    const Row refusals[] = {
        {"system menu disabled", 0, SystemMode::Play, WaitState::Click},
        {"wrong mode", 1, SystemMode::Auto, WaitState::Click},
        {"wrong wait", 1, SystemMode::Play, WaitState::Run},
    };
    for (const Row& row : refusals) {
        SCOPED_TRACE(row.name);
        g_gameState.SystemMenuEnabled = row.enabled;
        main_->Mode = row.mode;
        main_->SetWait(row.wait);
        // F5 comes alone here, so that no other key can make the result true.
        Keys({kF5});
        EXPECT_FALSE(main_->CheckHotKeys());
    }
    // A key whose button does not exist is passed over.
    Keys({kF6});
    EXPECT_FALSE(main_->CheckHotKeys());
}

// Alt blocks the assigned key unless that key is Enter, where the two together count as Alt+Enter.
// Either Alt key will do. A running movie blocks the assigned key but not Alt+Enter.
TEST_F(MainHotKeysTest, ScreenSwitchByItsKeyOrAltEnter) {
    struct Row {
        const char* name;
        int32_t switchKey;
        std::initializer_list<uint8_t> pressed, down;
        bool movie;
        bool switches;
    };
    const Row rows[] = {
        {"its key", kF4, {kF4}, {}, false, true},
        {"its key with Alt", kF4, {kF4}, {kLeftAlt}, false, false},
        {"Alt+Enter", kF4, {kEnter}, {kRightAlt}, false, true},
        {"plain Enter", kF4, {kEnter}, {}, false, false},
        {"plain Enter as its key", kEnter, {kEnter}, {}, false, true},
        {"Alt+Enter as its key", kEnter, {kEnter}, {kLeftAlt}, false, true},
        {"its key during a movie", kF4, {kF4}, {}, true, false},
        {"Alt+Enter during a movie", kF4, {kEnter}, {kLeftAlt}, true, true},
    };
    CObject movie;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        g_settings[SettingId::ScreenMode] = 2;
        g_settings[SettingId::HotKey + 3] = row.switchKey;
        g_soundHandles.movie = row.movie ? &movie : nullptr;
        Keys(row.pressed, row.down);
        // The pad button shows whether the input was cleared: a switch drops everything held, and
        // a refused key leaves the button as it was. It is set after Keys, which would wipe it.
        g_inputState.pad0Repeat = g_inputState.pad0Held = PadButtonBits::A;
        EXPECT_EQ(main_->CheckHotKeys(), row.switches);
        EXPECT_EQ(g_settings[SettingId::ScreenMode], row.switches ? 1 : 2);
        EXPECT_EQ(g_inputState.pad0Held, row.switches ? 0u : PadButtonBits::A);
        g_settings[SettingId::ScreenMode] = 2;
    }
    // The last row leaves the global handle on a local object, so it is released before that
    // object goes.
    g_soundHandles.movie.Reset();
}

// The position is stored on leaving the window, so 120, 80 comes back although the window stood at
// 0, 0 in full screen. The style, the full-screen mode and the topmost flag have to change
// together in both directions.
TEST_F(MainHotKeysTest, SwitchingRemembersTheWindowAndComesBackToIt) {
    g_settings[SettingId::ScreenMode] = 2;
    window_->MoveTo(120, 80);
    Keys({kF4});
    ASSERT_TRUE(main_->CheckHotKeys());
    EXPECT_EQ(g_settings[SettingId::ScreenMode], 1);
    EXPECT_EQ(g_userSettings.WindowPosition, (std::array<int32_t, 2>{120, 80}));
    EXPECT_EQ(window_->style, platform::WindowStyle::Popup);
    EXPECT_EQ(window_->fullScreen, platform::FullScreenMode::Desktop);
    EXPECT_TRUE(window_->topmost);

    window_->MoveTo(0, 0);
    Keys({kF4});
    ASSERT_TRUE(main_->CheckHotKeys());
    EXPECT_EQ(g_settings[SettingId::ScreenMode], 2);
    EXPECT_EQ(window_->style, platform::WindowStyle::Framed);
    EXPECT_EQ(window_->fullScreen, platform::FullScreenMode::Off);
    EXPECT_FALSE(window_->topmost);
    EXPECT_EQ(window_->x, 120);
    EXPECT_EQ(window_->y, 80);
    EXPECT_TRUE(window_->visible);
}

// Panic shows its picture in place of the game, changes the caption and raises the cursor's show
// count by one; leaving has to undo all three. An unbalanced count would drift further with each
// use.
TEST_F(MainHotKeysTest, PanicCoversTheGameUntilAClickOnThePicture) {
    // A red panic picture beside the archives.
    CMemorySurface red;
    ASSERT_TRUE(red.Create(800, 600, SurfaceKind::Texture));
    red.Clear(0xFFFF0000u);
    ASSERT_TRUE(red.SavePNG(g_gameDef.PanicImage, false));
    // Writing the file is not enough: the pack has to know it before the hot key can load it.
    ASSERT_TRUE(g_pPack->AddFile(g_gameDef.PanicImage));
    const int32_t cursorCount = fakes_.cursor->ShowCount();

    Keys({kF1});
    ASSERT_TRUE(main_->CheckHotKeys());
    ASSERT_TRUE(main_->PanicSurface);
    EXPECT_EQ(window_->caption, g_gameDef.PanicTitle);
    EXPECT_EQ(fakes_.cursor->ShowCount(), cursorCount + 1);
    main_->Render();
    // The mask drops the alpha byte, which leaves plain red.
    EXPECT_EQ(g_pScreen->GetPixel(400, 300) & 0xFFFFFF, 0xFF0000u);

    // Frozen: a click outside the picture does not bring the game back.
    Keys({});
    // The button stays pressed through both updates below, so only the position decides whether
    // the click counts.
    g_inputState.mouseLeft = 1;
    g_inputState.mouseX = -5;
    main_->Update();
    EXPECT_TRUE(main_->PanicSurface);

    g_inputState.mouseX = 10;
    g_inputState.mouseY = 10;
    main_->Update();
    EXPECT_FALSE(main_->PanicSurface);
    EXPECT_EQ(window_->caption, g_gameDef.Title);
    EXPECT_EQ(fakes_.cursor->ShowCount(), cursorCount);
    // Asks for the input to be cleared, so that the click which ends panic does not also act in
    // the game.
    EXPECT_EQ(g_inputState.clearInputRequest, 1);
}

// The key still counts as used and the caption still changes, but without a picture nothing
// freezes the game.
TEST_F(MainHotKeysTest, AMissingPanicPictureLeavesTheGameRunning) {
    Keys({kF1});
    EXPECT_TRUE(main_->CheckHotKeys());
    EXPECT_FALSE(main_->PanicSurface);
    EXPECT_EQ(window_->caption, g_gameDef.PanicTitle);
}

// Gaps are filled first: with 0001 and 0003 taken the first shot becomes 0002, and the next one
// passes over 0003 to 0004.
TEST_F(MainHotKeysTest, ScreenshotsTakeTheFirstFreeNumber) {
    std::filesystem::create_directories(ScreenshotFolder());
    for (const char* name : {"0001.bmp", "0003.bmp"}) std::ofstream(ScreenshotFolder() / name) << "taken";
    g_pScreen->Clear(0xFF00FF00u);
    Keys({kF3});
    EXPECT_TRUE(main_->CheckHotKeys());
    const std::filesystem::path second = ScreenshotFolder() / "0002.bmp";
    ASSERT_TRUE(std::filesystem::exists(second));
    // A 24-bit picture of the whole frame: rows of 800 x 3 bytes.
    EXPECT_EQ(std::filesystem::file_size(second), 54u + 800u * 3u * 600u);
    std::ifstream bmp(second, std::ios::binary);
    char head[2] = {};
    bmp.read(head, 2);
    EXPECT_EQ(std::string(head, 2), "BM");

    Keys({kF3});
    EXPECT_TRUE(main_->CheckHotKeys());
    EXPECT_TRUE(std::filesystem::exists(ScreenshotFolder() / "0004.bmp"));
    // Written under another name first and renamed: nothing else is left.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ScreenshotFolder())) {
        EXPECT_EQ(entry.path().extension(), ".bmp") << entry.path();
        ++files;
    }
    // The two files made by the test and the two screenshots.
    EXPECT_EQ(files, 4);
}

// The key counts as used even when nothing can be written, and no older picture is given up for
// the new one.
TEST_F(MainHotKeysTest, WithAllNumbersTakenNoScreenshotIsWritten) {
    std::filesystem::create_directories(ScreenshotFolder());
    char name[16];
    for (int i = 1; i <= 9999; ++i) {
        std::snprintf(name, sizeof name, "%04d.bmp", i);
        std::ofstream(ScreenshotFolder() / name) << "taken";
    }
    Keys({kF3});
    EXPECT_TRUE(main_->CheckHotKeys());
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ScreenshotFolder())) {
        // Five bytes is the length of the text written above, so a screenshot in place of any of
        // these files would show.
        EXPECT_EQ(std::filesystem::file_size(entry.path()), 5u) << entry.path();
        ++files;
    }
    EXPECT_EQ(files, 9999);
}

// Goes through Update instead of calling CheckHotKeys, which proves that the frame itself makes
// the check.
TEST_F(MainHotKeysTest, EveryLogicFrameLooksAtTheHotKeys) {
    Keys({kF3});
    main_->Update();
    EXPECT_TRUE(std::filesystem::exists(ScreenshotFolder() / "0001.bmp"));
}

// The periods drop to 0 on the press, stay there while the key is only down, and return to 16 and
// 17 ms in the first frame without it. The result is false throughout, so fast-forward does not
// keep another hot key from acting.
TEST_F(MainHotKeysTest, FastForwardLiftsThePacingWhileItsKeyIsHeld) {
    Keys({kF2});
    EXPECT_FALSE(main_->CheckHotKeys());
    EXPECT_EQ(g_framePacing.shortPeriodMs, 0);
    EXPECT_EQ(g_framePacing.longPeriodMs, 0);
    Keys({}, {kF2});
    EXPECT_FALSE(main_->CheckHotKeys());
    EXPECT_EQ(g_framePacing.shortPeriodMs, 0);
    Keys({});
    EXPECT_FALSE(main_->CheckHotKeys());
    EXPECT_EQ(g_framePacing.shortPeriodMs, 16);
    EXPECT_EQ(g_framePacing.longPeriodMs, 17);
}

// Negative and positive character settings all have to count as a used key; only the result is
// checked here.
TEST_F(MainHotKeysTest, TheSystemVoiceKeyActs) {
    for (int32_t character : {-1, -2, 3}) {
        SCOPED_TRACE(character);
        g_settings[SettingId::SystemVoiceChar] = character;
        Keys({kF8});
        EXPECT_TRUE(main_->CheckHotKeys());
    }
}

}  // namespace
