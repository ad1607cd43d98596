/*
 * Checks CMain's start and shutdown against the sample game and a set of platform fakes for
 * windows, message boxes, input, fonts and displays. A test typically writes a settings file
 * through PrepareSettings, calls Start, and then looks at the program's global pointers and at
 * what the fakes recorded. Deleting g_pMain is what writes the settings file, so stored settings
 * can be checked only after that. The globals are shared by all the tests, and those that start
 * the program several times in a loop have to bring globals and fakes back to a known state on
 * each pass. The last test works on a bare CMain and checks Reset without a start.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "app/font_choice.h"
#include "app/main.h"
#include "app/main_window.h"
#include "app/program_entry.h"
#include "audio/sound_device.h"
#include "core/archive_opening.h"
#include "core/game_definition.h"
#include "core/input.h"
#include "core/pack.h"
#include "core/player_settings.h"
#include "core/user_settings.h"
#include "graphics/d3d_draw.h"
#include "graphics/d3d_surface.h"
#include "graphics/d3d_surface_manager.h"
#include "graphics/dib_draw.h"
#include "graphics/draw.h"
#include "graphics/memory_surface_manager.h"
#include "graphics/split_surface_manager.h"
#include "graphics/surface.h"
#include "graphics/surface_manager.h"
#include "platform/soft3d/soft_render_device.h"
#include "platform/text_encoding.h"
#include "scene/object_manager.h"
#include "script/game_state.h"
#include "script/read_mark_store.h"
#include "script/script.h"
#include "sample_game.h"
#include "sysui/overlays/mouse_cursor.h"

namespace {

using platform::MessageBoxButtons;
using platform::MessageBoxIcon;
using platform::MessageBoxResult;

// The expected texts are written in UTF-8 here, while the program hands CP932 bytes to its message
// boxes and font list, so they are converted before comparing.
std::string Sjis(const char* utf8) { return platform::Utf8ToCp932(utf8); }

class MainStartupTest : public ::testing::Test {
public:
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs against a
    // missing sample game. Loading the definition fills g_gameDef, which the tests read for
    // expected titles and texts and one row changes on purpose.
    void SetUp() override {
        ASSERT_TRUE(game_.Ready()) << "the demo_game target builds the sample game";
        ASSERT_TRUE(LoadGameDefinition("System.dat"));
    }

    // A settings file as a set-up run leaves it, then changed by `edit` and
    // written back.
    void PrepareSettings(const std::function<void(UserSettings&)>& edit) {
        // A local pointer is used, so g_pMain is not touched and stays free for Start. The edit
        // has to fall between Init and the delete: g_userSettings is what the delete writes out.
        auto* main = new CMain();
        ASSERT_TRUE(main->Init(true));
        edit(g_userSettings);
        delete main;  // writes the file
    }

    // g_pMain is set before Init runs and stays set when Init fails, so a test can look at what a
    // broken-off start had made and then delete it.
    bool Start() {
        g_pMain = new CMain();
        return g_pMain->Init(false);
    }

    // The settings file as the last shutdown wrote it.
    UserSettings StoredSettings() {
        // Reading the file overwrites g_userSettings, and the caller gets a copy. Call it after
        // g_pMain is deleted, since before that the file still holds what an earlier run wrote.
        EXPECT_TRUE(ReadConfigDat());
        return g_userSettings;
    }

    // GoogleTest builds a new fixture object for each test, so faults, answers, monitors and fonts
    // set on the fakes end with the test. Within one test they persist, which is why the loops
    // clear them by hand.
    ScopedSampleGame game_;
    ScopedPlatformFakes fakes_;
};

// A plain start with the sample game's own values: an 800 x 600 client area, both back-end
// managers made, and not one message box.
TEST_F(MainStartupTest, StartsWithTheDefinitionsWindowAndEverySingleton) {
    ASSERT_TRUE(Start());
    platform::FakeWindow* window = fakes_.windows.last;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->caption, g_gameDef.Title);
    EXPECT_EQ(window->clientWidth, 800);
    EXPECT_EQ(window->clientHeight, 600);
    EXPECT_TRUE(window->visible);
    EXPECT_EQ(window->handler(), g_pMainWindow);
    // Centred on the primary monitor, the frame included.
    EXPECT_EQ(window->x, (1920 - 808) / 2);
    // The frame adds 8 to the width and 28 to the height, so the expected corner is x = 556 and y
    // = 226.
    EXPECT_EQ(window->y, (1080 - 628) / 2);
    EXPECT_EQ(g_pMainWindow->ClientWidth(), 800);

    EXPECT_NE(g_pPack, nullptr);
    EXPECT_NE(g_pInput, nullptr);
    EXPECT_NE(g_pSound, nullptr);
    ASSERT_NE(g_pDraw, nullptr);
    ASSERT_NE(g_pScreen, nullptr);
    EXPECT_EQ(g_pScreen->GetWidth(), 800);
    EXPECT_EQ(g_pScreen->GetHeight(), 600);
    EXPECT_NE(g_pSurfaceManager, nullptr);
    EXPECT_NE(g_pSplitSurfaceManager, nullptr);
    EXPECT_NE(g_pObjectManager, nullptr);
    EXPECT_TRUE(MouseCursorHandle);
    ASSERT_NE(g_pMain->MainScript, nullptr);
    EXPECT_EQ(g_pMain->Wait, WaitState::Run);
    EXPECT_EQ(g_pMain->Mode, SystemMode::Play);
    EXPECT_TRUE(fakes_.boxes->shown.empty());
    // The game state was reset for a new game.
    EXPECT_EQ(g_gameState.CallDepth, -1);
    // A zoom of 256 is the neutral value, and the zoom centre is the middle of the 800 x 600
    // screen.
    EXPECT_EQ(g_pMain->CameraZoom.GetValue(), 256);
    EXPECT_EQ(g_pMain->GetZoomCenterX(), 400);
    EXPECT_EQ(g_pMain->GetZoomCenterY(), 300);
}

// Each row breaks one step. The predicates bracket the place where the start stopped: madeBefore
// names something from an earlier step that must exist, madeAfter something from a later step that
// must not. Together the rows pin the order window, pack, input, sound, drawing, surface manager.
TEST_F(MainStartupTest, EachFailingStepEndsTheStartWithItsMessageAndLeavesTheRestUnmade) {
    struct Row {
        const char* name;
        std::function<void(MainStartupTest&)> arrange;
        const char* text;  // null: no message of the start-up's own
        std::function<bool()> madeBefore;
        std::function<bool()> madeAfter;
    };
    const Row rows[] = {
        {"main window", [](MainStartupTest& t) { t.fakes_.windows.failCreation = true; }, nullptr,
         [] { return true; }, [] { return g_pMainWindow->IsWindow() || g_pPack != nullptr; }},
        {"input devices", [](MainStartupTest& t) { t.fakes_.input->available = false; },
         "入力デバイスの初期化に失敗しました", [] { return g_pPack != nullptr; }, [] { return g_pSound != nullptr; }},
        {"keyboard", [](MainStartupTest& t) { t.fakes_.input->keyboardPresent = false; },
         "入力デバイスの初期化に失敗しました", [] { return g_pPack != nullptr; }, [] { return g_pSound != nullptr; }},
        {"drawing", [](MainStartupTest&) { g_gameDef.ScreenWidth = 0; }, "描画エンジンの初期化に失敗しました",
         [] { return g_pSound != nullptr; }, [] { return g_pSurfaceManager != nullptr; }},
    };
    // The definition is loaded again on every pass because the drawing row sets ScreenWidth to 0
    // in g_gameDef. The fakes' fault switches are put back for the same reason, and only then does
    // the row arrange its own fault.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ResetProgramGlobals();
        ASSERT_TRUE(LoadGameDefinition("System.dat"));
        fakes_.boxes->shown.clear();
        fakes_.windows.failCreation = false;
        fakes_.input->available = fakes_.input->keyboardPresent = true;
        row.arrange(*this);

        EXPECT_FALSE(Start());
        // A failed window creation brings up no box, so that row has a null text. The others must
        // show exactly one box, and its caption is empty.
        if (row.text) {
            ASSERT_EQ(fakes_.boxes->shown.size(), 1u);
            const auto& box = fakes_.boxes->shown[0];
            EXPECT_EQ(box.text, Sjis(row.text));
            EXPECT_EQ(box.caption, "");
            EXPECT_EQ(box.icon, MessageBoxIcon::Error);
            EXPECT_TRUE(box.ownedByMainWindow);
        } else {
            EXPECT_TRUE(fakes_.boxes->shown.empty());
        }
        // Both predicates have to run before g_pMain is deleted below, as the shutdown sets the
        // pointers they look at to null, and the first row calls a method through g_pMainWindow.
        EXPECT_TRUE(row.madeBefore());
        EXPECT_FALSE(row.madeAfter());

        // The shutdown releases whatever the start got to.
        delete g_pMain;
        g_pMain = nullptr;
        EXPECT_EQ(g_pMainWindow, nullptr);
        EXPECT_EQ(g_pPack, nullptr);
        EXPECT_EQ(g_pInput, nullptr);
        EXPECT_EQ(g_pSound, nullptr);
        EXPECT_EQ(g_pDraw, nullptr);
        EXPECT_EQ(g_pScreen, nullptr);
    }
}

// The answer is queued before Start because the box is opened and answered inside it. g_pInput
// staying null shows that Cancel stops the start before the input devices are made.
TEST_F(MainStartupTest, AMissingArchiveAsksAndCancelEndsTheStart) {
    game_.RemoveFromGame("System.pac");
    fakes_.boxes->answers = {MessageBoxResult::Cancel};
    EXPECT_FALSE(Start());
    ASSERT_EQ(fakes_.boxes->shown.size(), 1u);
    EXPECT_EQ(fakes_.boxes->shown[0].text, g_gameDef.MissingArchiveText);
    EXPECT_EQ(fakes_.boxes->shown[0].buttons, MessageBoxButtons::OkCancel);
    EXPECT_EQ(g_pInput, nullptr);
}

// Puts the software render device back when a test leaves.
struct ScopedRenderDevice {
    // The factory is global, so a device installed here would otherwise serve later tests as well.
    // Declare the object before the start whose device it should replace.
    explicit ScopedRenderDevice(platform::RenderDeviceFactory factory) {
        platform::SetRenderDeviceFactory(std::move(factory));
    }
    ~ScopedRenderDevice() { platform::SetRenderDeviceFactory({}); }
};

// The draw engine, screen and surface manager are held through base pointers, so the casts tell
// which back end was made. All three must belong to the same one.
TEST_F(MainStartupTest, TheCardBackEndRunsTheGameWhenItsDevicePassesTheCheck) {
    PrepareSettings([](UserSettings& s) { s.UseDirect3D = 1; });
    ASSERT_TRUE(Start());
    EXPECT_NE(dynamic_cast<CD3DDraw*>(g_pDraw), nullptr);
    EXPECT_NE(dynamic_cast<CD3DSurface*>(g_pScreen), nullptr);
    EXPECT_NE(dynamic_cast<CD3DSurfaceManager*>(g_pSurfaceManager), nullptr);
    EXPECT_EQ(g_userSettings.UseDirect3D, 1);
    delete g_pMain;
    g_pMain = nullptr;
    EXPECT_EQ(StoredSettings().UseDirect3D, 1);
}

TEST_F(MainStartupTest, ADeviceBelowTheRequirementsGivesWayToTheSoftwareBackEndInAWindow) {
    ScopedRenderDevice weak([](platform::Window* window, int32_t w, int32_t h) -> std::unique_ptr<platform::RenderDevice> {
        platform::soft3d::SoftDeviceOptions options;
        // A limit of 1024 on both texture sides is enough to fail the device check, as the
        // software back end found after the start shows.
        options.caps.maxTextureWidth = options.caps.maxTextureHeight = 1024;
        return std::make_unique<platform::soft3d::SoftRenderDevice>(window, w, h, options);
    });
    // The settings ask for the card and for screen mode 1, so the 0 and the 2 found after the
    // start can only come from the fallback.
    PrepareSettings([](UserSettings& s) {
        s.UseDirect3D = 1;
        s.Settings[SettingId::ScreenMode] = 1;
        s.WindowSizeIndex = 2;  // 1024 x 768
    });
    ASSERT_TRUE(Start());
    EXPECT_TRUE(fakes_.boxes->shown.empty());
    EXPECT_EQ(g_userSettings.UseDirect3D, 0);
    EXPECT_EQ(g_settings[SettingId::ScreenMode], 2);
    EXPECT_NE(dynamic_cast<CDIBDraw*>(g_pDraw), nullptr);
    EXPECT_NE(dynamic_cast<CMemorySurfaceManager*>(g_pSurfaceManager), nullptr);
    // The chosen window size still applies in the window.
    EXPECT_EQ(fakes_.windows.last->clientWidth, 1024);
    EXPECT_EQ(fakes_.windows.last->clientHeight, 768);
    EXPECT_EQ(fakes_.windows.last->style, platform::WindowStyle::Framed);
    delete g_pMain;
    g_pMain = nullptr;
    // The fallback is also written to the file, so the next start reads the software back end and
    // mode 2 from the settings.
    const UserSettings stored = StoredSettings();
    EXPECT_EQ(stored.UseDirect3D, 0);
    EXPECT_EQ(stored.Settings[SettingId::ScreenMode], 2);
}

// The window measures 808 x 628 with its frame, and the desktop's bounding rectangle is 3200 x
// 1080. At x = 2500 the right edge would be 3308, and at y = 600 the bottom would be 1228, so both
// are refused. At (2000, 400) the window ends at (2808, 1028), inside the rectangle but on no
// monitor. At (2000, 100) it reaches below the second monitor's bottom at 300 and is still used,
// so it need not fit wholly on a monitor.
TEST_F(MainStartupTest, ARememberedWindowPositionIsUsedOnlyOnADisplay) {
    // A second, smaller monitor right of the first leaves a gap below it
    // that the desktop's bounding rectangle still covers.
    platform::FakeDisplay::Monitor second;
    second.rect = second.workArea = {1920, 0, 3200, 300};
    fakes_.display->monitors.push_back(second);
    struct Row {
        const char* name;
        int32_t x, y;
        bool used;
    };
    const Row rows[] = {
        {"on the first monitor", 100, 50, true},
        {"on the second monitor", 2000, 100, true},
        {"never stored", -1, 0, false},
        {"past the right edge", 2500, 100, false},
        {"past the bottom", 100, 600, false},
        {"in the gap between monitors", 2000, 400, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ResetProgramGlobals();
        ASSERT_TRUE(LoadGameDefinition("System.dat"));
        // Screen mode 2 with the software back end gives a framed window, where a remembered
        // position matters.
        PrepareSettings([&](UserSettings& s) {
            s.UseDirect3D = 0;
            s.Settings[SettingId::ScreenMode] = 2;
            s.WindowPosition = {row.x, row.y};
        });
        ASSERT_TRUE(Start());
        const platform::FakeWindow* w = fakes_.windows.last;
        if (row.used) {
            EXPECT_EQ(w->x, row.x);
            EXPECT_EQ(w->y, row.y);
        } else {
            // A refused position falls back to the centre of the first monitor, not of the widened
            // desktop.
            EXPECT_EQ(w->x, (1920 - 808) / 2);
            EXPECT_EQ(w->y, (1080 - 628) / 2);
        }
    }
}

// The window is moved after the start, so the stored 300 and 200 must come from the window's place
// at shutdown and not from the settings read at the start.
TEST_F(MainStartupTest, ShutdownRemembersTheWindowAndLeavesNothingBehind) {
    ASSERT_TRUE(Start());
    platform::FakeWindow* window = fakes_.windows.last;
    window->MoveTo(300, 200);
    g_userSettings.PlayTime = {1, 2, 3, 4};
    EXPECT_TRUE(MouseCursorHandle);

    delete g_pMain;
    g_pMain = nullptr;
    EXPECT_FALSE(MouseCursorHandle);
    for (const void* p : std::initializer_list<const void*>{g_pMainWindow, g_pPack, g_pInput, g_pSound, g_pDraw,
                                                            g_pScreen, g_pSurfaceManager, g_pSplitSurfaceManager,
                                                            g_pObjectManager}) {
        EXPECT_EQ(p, nullptr);
    }
    const UserSettings stored = StoredSettings();
    EXPECT_EQ(stored.WindowPosition[0], 300);
    EXPECT_EQ(stored.WindowPosition[1], 200);
    EXPECT_EQ(stored.PlayTime, (std::array<int32_t, 4>{1, 2, 3, 4}));
}

// The empty edit still matters: it leaves a settings file behind, so the start has one of its own.
// Finding nothing to import is only a notice. Unlike the boxes of a failed step, it bears the
// game's title and has no owner window, and the start goes on.
TEST_F(MainStartupTest, ImportAskedForWithNothingToImportSaysSoAndStarts) {
    PrepareSettings([](UserSettings&) {});
    const std::string line = "-i";
    g_pCommandLine = line.c_str();
    ASSERT_TRUE(Start());
    ASSERT_EQ(fakes_.boxes->shown.size(), 1u);
    EXPECT_EQ(fakes_.boxes->shown[0].text, Sjis("インポート可能な設定ファイルが見つかりませんでした"));
    EXPECT_EQ(fakes_.boxes->shown[0].caption, g_gameDef.Title);
    EXPECT_FALSE(fakes_.boxes->shown[0].ownedByMainWindow);
}

// Binary mode keeps the bytes as they are, which the cuts and comparisons below rely on. A file
// that cannot be opened gives an empty string, not an error.
std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The game starts over damaged player files: each is kept aside, told once,
// and what could be read of it stays; leftovers of cut-off writes go.
TEST_F(MainStartupTest, DamagedPlayerFilesAreKeptAsideToldOnceAndThePlayStarts) {
    // The first play time value serves as a probe: 5 after a start means the settings block was
    // read, 0 means it was initialised anew.
    PrepareSettings([](UserSettings& s) { s.PlayTime = {5, 0, 0, 0}; });
    const std::filesystem::path save = game_.UserFolder() / "Save";
    ASSERT_TRUE(Start());
    delete g_pMain;  // leaves the read marks of the start script
    g_pMain = nullptr;
    // Both files are taken after the shutdown, so they are whole and each row can cut its own
    // copy.
    const std::string settings = FileBytes(save / "Config.dat");
    const std::string marks = FileBytes(save / "Script.dat");
    // With an empty string, marks.size() - 1 would wrap round and the cut in the last row would
    // damage nothing.
    ASSERT_GT(marks.size(), 8u);
    struct Row {
        const char* name;
        std::string settings, marks;
        const char* box;  // null: none
        int32_t playTime;
        bool marksDamaged;
    };
    const Row rows[] = {
        {"settings block cut", settings.substr(0, 20), marks, "設定ファイルが壊れています。初期化されます。", 0, false},
        {"last vector cut", settings.substr(0, settings.size() - 1), marks, "設定ファイルの一部が壊れています。", 5,
         false},
        {"read marks cut", settings, marks.substr(0, marks.size() - 1), nullptr, 5, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Copies from the row before would spoil the checks: the first two rows leave a
        // Config.dat.bak, and the third expects none.
        std::filesystem::remove(save / "Config.dat.bak");
        std::filesystem::remove(save / "Script.dat.bak");
        // Both files are written anew for each row, so only that row's damage is present. The
        // temporary streams close at the end of each statement, before Start reads the files.
        std::ofstream(save / "Config.dat", std::ios::binary) << row.settings;
        std::ofstream(save / "Script.dat", std::ios::binary) << row.marks;
        std::ofstream(save / "Save005.dat.tmp", std::ios::binary) << "cut off";
        fakes_.boxes->shown.clear();
        g_readMarks = ReadMarkStore{};  // a new run knows only the file
        // Damaged read marks bring up no box and are told only in the log, so stderr has to be
        // captured to see them.
        testing::internal::CaptureStderr();
        ASSERT_TRUE(Start());
        const std::string log = testing::internal::GetCapturedStderr();
        if (row.box) {
            ASSERT_EQ(fakes_.boxes->shown.size(), 1u);
            // Only the beginning is compared, as the box may say more after this sentence. The
            // copy kept aside must hold the damaged bytes unchanged.
            EXPECT_TRUE(fakes_.boxes->shown[0].text.starts_with(Sjis(row.box)));
            EXPECT_EQ(FileBytes(save / "Config.dat.bak"), row.settings);
        } else {
            EXPECT_TRUE(fakes_.boxes->shown.empty());
            EXPECT_FALSE(std::filesystem::exists(save / "Config.dat.bak"));
        }
        EXPECT_EQ(g_userSettings.PlayTime[0], row.playTime);
        EXPECT_EQ(log.find("既読情報が壊れて") != std::string::npos, row.marksDamaged) << log;
        EXPECT_EQ(std::filesystem::exists(save / "Script.dat.bak"), row.marksDamaged);
        EXPECT_FALSE(std::filesystem::exists(save / "Save005.dat.tmp"));
        delete g_pMain;
        g_pMain = nullptr;

        // The files are whole again: the next start says nothing.
        fakes_.boxes->shown.clear();
        g_readMarks = ReadMarkStore{};
        testing::internal::CaptureStderr();
        // Nothing is written by hand before this start, so it reads what the run just ended left
        // behind and proves that the repair lasts.
        ASSERT_TRUE(Start());
        EXPECT_EQ(testing::internal::GetCapturedStderr().find("[player data]"), std::string::npos);
        EXPECT_TRUE(fakes_.boxes->shown.empty());
        delete g_pMain;
        g_pMain = nullptr;
    }
}

TEST_F(MainStartupTest, KeyRowsGiveEveryPadItsFixedKeys) {
    PrepareSettings([](UserSettings& s) { s.UseDirect3D = 0; });
    ASSERT_TRUE(Start());
    struct Row {
        const char* name;
        uint8_t scanCode;
        int32_t pad;
        uint32_t bits;
    };
    const Row rows[] = {
        {"keypad 8", 72, 0, 0x01},       {"keypad 9, up-right", 73, 0, 0x07}, {"keypad 3, down-right", 81, 0, 0x1C},
        {"Enter", 28, 0, 0x100},         {"Escape", 1, 0, 0x200},             {"Tab", 15, 0, 0x800},
        {"keypad Enter", 156, 0, 0x100}, {"Backspace", 14, 0, 0x200},         {"Space", 57, 0, 0x100},
        {"W", 17, 1, 0x01},              {"D", 32, 1, 0x04},                  {"S", 31, 1, 0x10},
        {"A", 30, 1, 0x40},              {"F", 33, 1, 0x100},                 {"G", 34, 1, 0x200},
        {"H", 35, 1, 0x400},             {"J", 36, 1, 0x800},
    };
    // GetButtons is compared for equality, so each key is released before the next row or its bits
    // would be added. The diagonals carry both their directions and a bit of their own: keypad 9
    // gives 0x01 + 0x02 + 0x04 = 0x07.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fakes_.input->SetKey(row.scanCode, true);
        EXPECT_EQ(g_pInput->GetButtons(row.pad), row.bits);
        fakes_.input->SetKey(row.scanCode, false);
    }
    // Directions repeat once held past 16 polls, buttons report their first
    // poll only.
    fakes_.input->SetKey(28, true);
    EXPECT_EQ(g_pInput->GetButtonsRepeat(0), 0x100u);
    EXPECT_EQ(g_pInput->GetButtonsRepeat(0), 0u);
    fakes_.input->SetKey(28, false);
    // The result is dropped on purpose: this poll lets the repeat logic see that Enter is up
    // before the direction key goes down.
    g_pInput->GetButtonsRepeat(0);
    fakes_.input->SetKey(72, true);
    int reported = 0;
    // 24 polls end exactly on the second repeat, so the count covers the first report, the long
    // delay and one short interval.
    for (int poll = 1; poll <= 24; ++poll) reported += g_pInput->GetButtonsRepeat(0) == 0x01 ? 1 : 0;
    EXPECT_EQ(reported, 3);  // polls 1, 20 and 24
}

// The two extremes of int32_t go through the whole start, which must neither fail nor show a box.
// What volume results is not checked.
TEST_F(MainStartupTest, VolumesOfAnyValueInTheSettingsFileStart) {
    for (int32_t volume : {INT32_MAX, INT32_MIN}) {
        SCOPED_TRACE(volume);
        ResetProgramGlobals();
        ASSERT_TRUE(LoadGameDefinition("System.dat"));
        PrepareSettings([&](UserSettings& s) {
            s.Settings[SettingId::MasterVolume] = volume;
            s.Settings[SettingId::SystemSEVolume] = volume;
        });
        EXPECT_TRUE(Start());
        EXPECT_TRUE(fakes_.boxes->shown.empty());
    }
}

// A face is offered only if all three properties hold, its name is not empty, does not begin with
// @ and has at most 29 bytes. The two long names sit on either side of that limit, with 29 and 30
// bytes.
TEST_F(MainStartupTest, TheFontListHoldsTheFixedPitchJapaneseOutlineFaces) {
    struct Row {
        const char* name;  // UTF-8
        bool fixedPitch, japanese, outline;
        bool offered;
    };
    const Row rows[] = {
        {"ＭＳ ゴシック", true, true, true, true},
        {"ＭＳ Ｐゴシック", false, true, true, false},
        {"Courier", true, false, true, false},
        {"Fixedsys", true, true, false, false},
        {"@ＭＳ ゴシック", true, true, true, false},
        {"", true, true, true, false},
        {"A29-byte-name-of-a-fixed-face", true, true, true, true},
        {"A30-byte-name-of-a-fixed-face!", true, true, true, false},
        {"IPAゴシック", true, true, true, true},
    };
    std::vector<std::string> expected;
    for (const Row& row : rows) {
        fakes_.fonts->families.push_back({Sjis(row.name), row.fixedPitch, row.japanese, row.outline});
        if (row.offered) expected.push_back(Sjis(row.name));
    }
    // A list left by an earlier start is not kept twice.
    g_fontNames = {"old"};
    // The comparison covers order as well: the offered faces keep the order in which the system
    // listed them, here the first, the 29-byte name and the last.
    ASSERT_TRUE(Start());
    EXPECT_EQ(fakes_.fonts->listings, 1);
    EXPECT_EQ(g_fontNames, expected);
}

// A set-up run is Init(true), which PrepareSettings performs. The family added here would be
// offered by a normal start, so the empty list shows that the step was skipped.
TEST_F(MainStartupTest, ASetUpRunListsNoFonts) {
    fakes_.fonts->families.push_back({Sjis("ＭＳ ゴシック"), true, true, true});
    PrepareSettings([](UserSettings&) {});
    EXPECT_EQ(fakes_.fonts->listings, 0);
    EXPECT_TRUE(g_fontNames.empty());
}

TEST_F(MainStartupTest, ResetBringsTheScreenBackToNeutralAndOffsetsJump) {
    // Init is never called on this object, so Reset has to work without a window or drawing engine
    // made by a start. The values set below are off neutral, so that each check shows a real
    // change.
    CMain main;
    main.ScreenTone[0].Init(10, 0, 100);
    main.CameraZoom.Init(10, 256, 512);
    main.ScreenRasterX.lineStep = 7;
    main.ScreenRotate = FinishedCounter(1234);
    std::strcpy(g_gameState.CurrentScriptName, "start");
    g_gameState.CurrentBank = 3;
    main.Reset();
    EXPECT_EQ(main.ScreenTone[0].GetValue(), 0);
    // IsEnd matters beside the value: a counter still on its way from 256 to 512 could also read
    // 256 at its start.
    EXPECT_TRUE(main.CameraZoom.IsEnd());
    EXPECT_EQ(main.CameraZoom.GetValue(), 256);
    EXPECT_EQ(main.CameraPosition[0].GetValue(), 400);
    EXPECT_EQ(main.ScreenRasterX.lineStep, 0);
    EXPECT_EQ(main.ScreenTrail.opacity.GetValue(), 256);
    EXPECT_EQ(main.SavedCamera.zoomCentreY, 300);
    // What a new game keeps.
    EXPECT_EQ(main.ScreenRotate.GetValue(), 1234);
    EXPECT_STREQ(g_gameState.CurrentScriptName, "start");
    EXPECT_EQ(g_gameState.CurrentBank, 3);

    // The offset is reached at once: the counter reads 40 and has already ended, with no movement
    // in between.
    main.SetScreenOffsetX(40);
    EXPECT_EQ(main.ScreenScroll[0].GetValue(), 40);
    EXPECT_TRUE(main.ScreenScroll[0].IsEnd());
}

}  // namespace
