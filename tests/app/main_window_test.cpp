/*
 * Plays the windowing system's part towards the main window: it calls the window handler's close,
 * key, size, paint, focus and activation entries and checks how the program reacts. The fixture
 * loads the sample game, starts a CMain on fake platform services and keeps the fake window that
 * CMain opened. Tests put their settings into globals, send an event through window_->handler(),
 * then read the outcome from the fakes or from globals such as g_inputState and g_isActive.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/main.h"
#include "app/main_window.h"
#include "app/screen_mode.h"
#include "core/game_definition.h"
#include "core/input_state.h"
#include "core/user_settings.h"
#include "graphics/draw.h"
#include "graphics/surface.h"
#include "platform/text_encoding.h"
#include "sample_game.h"

namespace {

using platform::MessageBoxResult;

// Slot in g_settings: at 1 closing asks first, at 0 it goes ahead without a box.
constexpr int32_t kConfirmExit = SettingId::ConfirmAskAgain + 11;

class MainWindowTest : public ::testing::Test {
public:
    // A failed assertion here keeps the test's body from running, so the tests may use g_pMain and
    // window_ without checking them.
    void SetUp() override {
        ASSERT_TRUE(game_.Ready());
        ASSERT_TRUE(LoadGameDefinition("System.dat"));
        g_pMain = new CMain();
        ASSERT_TRUE(g_pMain->Init(false));
        // Init opens the window, so the newest fake window is the one whose handler the tests
        // call.
        window_ = fakes_.windows.last;
        // Boxes from the start are dropped, so that a test counts only those its own events bring
        // up.
        fakes_.boxes->shown.clear();
    }

    // The left side keeps DispatchMessage from running on an empty queue; its false answer marks
    // the quit message. Dispatching also uses the message up, which lets a loop ask again for its
    // next row.
    bool QuitPosted() { return fakes_.pump->PeekMessage() && !fakes_.pump->DispatchMessage(); }

    ScopedSampleGame game_;
    ScopedPlatformFakes fakes_;
    platform::FakeWindow* window_ = nullptr;
};

TEST_F(MainWindowTest, ClosingAsksFirstWhenThePlayerWantsToBeAsked) {
    struct Row {
        const char* name;
        int32_t confirm;
        MessageBoxResult answer;
        bool asked, quits;
    };
    // In the last row the answer is No on purpose: had a box been shown after all, the game would
    // stay open and the row would fail.
    const Row rows[] = {
        {"answered yes", 1, MessageBoxResult::Yes, true, true},
        {"answered no", 1, MessageBoxResult::No, true, false},
        {"not asked", 0, MessageBoxResult::No, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        g_settings[kConfirmExit] = row.confirm;
        // Cleared for each row, since the row before may have left a request standing.
        g_inputState.clearInputRequest = 0;
        fakes_.boxes->shown.clear();
        fakes_.boxes->answers = {row.answer};
        window_->handler()->OnClose();
        // Fatal, because the checks below index shown[0].
        ASSERT_EQ(fakes_.boxes->shown.size(), row.asked ? 1u : 0u);
        if (row.asked) {
            // The box gets its text in code page 932, while this source is UTF-8, so the expected
            // text is converted first.
            EXPECT_EQ(fakes_.boxes->shown[0].text, platform::Utf8ToCp932("ゲームを終了しますか？"));
            EXPECT_EQ(fakes_.boxes->shown[0].caption, g_gameDef.Title);
            EXPECT_EQ(fakes_.boxes->shown[0].buttons, platform::MessageBoxButtons::YesNo);
            EXPECT_TRUE(fakes_.boxes->shown[0].ownedByMainWindow);
        }
        EXPECT_EQ(QuitPosted(), row.quits);
        // The click that closed the box is not the game's.
        EXPECT_EQ(g_inputState.clearInputRequest, row.quits ? 0 : 1);
    }
}

TEST_F(MainWindowTest, AnExitScriptDecidesInsteadOfQuitting) {
    g_settings[kConfirmExit] = 0;
    // With this entry filled in, closing hands over to the script and posts no quit, although the
    // setting above asks for no confirmation.
    g_gameDef.ScriptEntries[1] = {"main", 0};
    // Wait and Mode start away from Run and Play, so the checks below prove that closing ended the
    // click wait and left the menu.
    g_pMain->SetWait(WaitState::Click);
    g_pMain->Mode = SystemMode::MenuOpen;
    window_->handler()->OnClose();
    EXPECT_FALSE(QuitPosted());
    EXPECT_EQ(g_pMain->Wait, WaitState::Run);
    EXPECT_EQ(g_pMain->Mode, SystemMode::Play);
}

TEST_F(MainWindowTest, AltAndF10OpenNoSystemMenu) {
    struct Row {
        const char* name;
        uint32_t virtualKey;
        bool swallowed;
    };
    // True means the key is dealt with and goes no further. F4 has to come back false, or Alt+F4
    // would no longer reach the system and close the window.
    const Row rows[] = {{"Alt", platform::vk::kMenu, true},
                        {"F10", platform::vk::kF10, true},
                        {"F4 closes as usual", platform::vk::kF4, false},
                        {"Enter", platform::vk::kReturn, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        platform::KeyMessage key;
        key.virtualKey = row.virtualKey;
        EXPECT_EQ(window_->handler()->OnSysKeyDown(key), row.swallowed);
    }
    // The same command is swallowed or let through by this setting alone, read when the command
    // arrives.
    g_settings[SettingId::BlockScreenSaver] = 1;
    EXPECT_TRUE(window_->handler()->OnSysCommand(platform::SysCommand::ScreenSave));
    EXPECT_TRUE(window_->handler()->OnSysCommand(platform::SysCommand::MonitorPower));
    g_settings[SettingId::BlockScreenSaver] = 0;
    EXPECT_FALSE(window_->handler()->OnSysCommand(platform::SysCommand::ScreenSave));
}

TEST_F(MainWindowTest, SizeMessagesKeepTheLetterboxAndMinimisingKeepsTheWindow) {
    window_->SetClientSize(1280, 720);
    // The 800 x 600 frame grows by the smaller of 1280/800 = 1.6 and 720/600 = 1.2, to 960 x 720,
    // which leaves (1280 - 960) / 2 = 160 on each side.
    EXPECT_EQ(g_pMainWindow->LetterboxX(), 160);
    EXPECT_EQ(g_pMainWindow->LetterboxY(), 0);
    // Here the width limits: the frame stays 800 x 600 and the spare 200 rows are split into bars
    // of 100.
    window_->SetClientSize(800, 800);
    EXPECT_EQ(g_pMainWindow->LetterboxX(), 0);
    EXPECT_EQ(g_pMainWindow->LetterboxY(), 100);
    // Minimising to the tray is a plain minimise on this system.
    g_settings[SettingId::MinimizeToTray] = 1;
    window_->Minimize();
    EXPECT_TRUE(window_->visible);
    // A minimised window must not pass on an empty size, so the client size and bars from before
    // still stand.
    EXPECT_EQ(g_pMainWindow->ClientWidth(), 800);
    EXPECT_EQ(g_pMainWindow->LetterboxY(), 100);
}

TEST_F(MainWindowTest, PaintingDrawsTheFrameBetweenTheBars) {
    // The card back-end (the default) scales the frame between the bars into
    // its back buffer and shows that whole.
    // A client of a new size gets a back buffer (and presenter) of its size.
    window_->SetClientSize(1280, 720);
    window_->handler()->OnPaint();
    ASSERT_FALSE(window_->presenters.empty());
    // The resize made a new presenter, so the last one is current and its count starts from zero.
    platform::FakePresenter* presenter = window_->presenters.back();
    EXPECT_EQ(presenter->presents, 1);
    EXPECT_EQ(presenter->lastDestination, (platform::Rect{0, 0, 1280, 720}));
    EXPECT_EQ(presenter->lastSource, (platform::Rect{0, 0, 1280, 720}));

    // The software back-end hands the frame and the place between the bars
    // to the presenter.
    delete g_pMain;
    // The back-end is switched through a CMain of its own: UseDirect3D changes after its Init and
    // before its deletion, and the next CMain comes up with the software back-end.
    auto* setup = new CMain();
    ASSERT_TRUE(setup->Init(true));
    g_userSettings.UseDirect3D = 0;
    delete setup;
    g_pMain = new CMain();
    ASSERT_TRUE(g_pMain->Init(false));
    // The window belongs to the new CMain; the old pointer must not be used any more.
    window_ = fakes_.windows.last;
    window_->SetClientSize(1280, 720);
    presenter = DrawPresenter(*window_);
    ASSERT_NE(presenter, nullptr);
    // Compared against a count taken here, as this presenter may have presented before the paint.
    const int before = presenter->presents;
    window_->handler()->OnPaint();
    EXPECT_EQ(presenter->presents, before + 1);
    // The 960 x 720 picture between bars of 160 runs from 160 to 1120, and the source is the
    // unscaled frame.
    EXPECT_EQ(presenter->lastDestination, (platform::Rect{160, 0, 1120, 720}));
    EXPECT_EQ(presenter->lastSource, (platform::Rect{0, 0, 800, 600}));
}

TEST_F(MainWindowTest, FocusAndWheelReachTheFrame) {
    window_->handler()->OnKillFocus();
    EXPECT_EQ(g_isActive, 0);
    window_->handler()->OnSetFocus();
    EXPECT_EQ(g_isActive, 1);
    window_->handler()->OnMouseWheel(-240);
    EXPECT_EQ(g_inputState.pendingWheel, -240);
}

TEST_F(MainWindowTest, ExclusiveFullScreenStepsAsideWhileAnotherProgramIsActive) {
    g_settings[SettingId::MinimizeOnDeactivate] = 1;
    g_settings[SettingId::ClipCursor] = 1;
    g_settings[SettingId::ScreenMode] = 0;
    ApplyScreenMode();
    // A resolution object exists just while the exclusive mode is held; the checks below use it to
    // see the mode given up and taken again.
    ASSERT_NE(g_pDraw->GetResolution(), nullptr);
    EXPECT_EQ(window_->fullScreen, platform::FullScreenMode::Exclusive);
    EXPECT_EQ(window_->lastExclusiveMode, (platform::DisplayMode{800, 600, 32, 60}));
    EXPECT_EQ(window_->style, platform::WindowStyle::Popup);
    ASSERT_TRUE(fakes_.cursor->clip.has_value());

    window_->handler()->OnActivateApp(false);
    EXPECT_EQ(g_isActive, 0);
    EXPECT_EQ(g_pDraw->GetResolution(), nullptr);
    EXPECT_EQ(window_->fullScreen, platform::FullScreenMode::Off);
    EXPECT_TRUE(window_->minimized);
    // Clipping stays on, to come back with the game.
    EXPECT_TRUE(fakes_.cursor->clip.has_value());

    // Zeroed so that the 1 expected below can only come from the activation.
    g_inputState.clearInputRequest = 0;
    window_->handler()->OnActivateApp(true);
    EXPECT_EQ(g_isActive, 1);
    EXPECT_FALSE(window_->minimized);
    EXPECT_NE(g_pDraw->GetResolution(), nullptr);
    EXPECT_EQ(window_->fullScreen, platform::FullScreenMode::Exclusive);
    EXPECT_EQ(g_inputState.clearInputRequest, 1);
}

TEST_F(MainWindowTest, AWindowStaysPutWhenAnotherProgramIsActive) {
    // Switched on to show that the screen mode decides: a framed window stays where it is even so.
    g_settings[SettingId::MinimizeOnDeactivate] = 1;
    g_settings[SettingId::ScreenMode] = 2;
    window_->handler()->OnActivateApp(false);
    EXPECT_FALSE(window_->minimized);
    EXPECT_FALSE(fakes_.cursor->clip.has_value());
}

TEST_F(MainWindowTest, ScreenModesSetStyleSizeAndCursorClip) {
    g_settings[SettingId::ClipCursor] = 1;
    g_userSettings.WindowSizeIndex = 1;  // 640 x 480

    g_settings[SettingId::ScreenMode] = 1;
    ApplyScreenMode();
    EXPECT_EQ(window_->style, platform::WindowStyle::Popup);
    EXPECT_EQ(window_->fullScreen, platform::FullScreenMode::Desktop);
    EXPECT_TRUE(window_->topmost);
    EXPECT_EQ(g_fullScreenRect, (platform::Rect{0, 0, 1920, 1080}));
    // The fake does not resize for the desktop full screen; the bars of a
    // 1920 x 1080 client are those a real one gets.
    window_->SetClientSize(1920, 1080);
    // Applied again so that the clip is worked out from the new client size: 1080/600 = 1.8 gives
    // a picture 1440 wide, with (1920 - 1440) / 2 = 240 on each side, so from 240 to 1680.
    ApplyScreenMode();
    ASSERT_TRUE(fakes_.cursor->clip.has_value());
    EXPECT_EQ(*fakes_.cursor->clip, (platform::Rect{240, 0, 1680, 1080}));

    // Going back to a window has to undo all of the full screen, the cursor clip included, though
    // ClipCursor is still on.
    g_settings[SettingId::ScreenMode] = 2;
    ApplyScreenMode();
    EXPECT_EQ(window_->style, platform::WindowStyle::Framed);
    EXPECT_EQ(window_->fullScreen, platform::FullScreenMode::Off);
    EXPECT_FALSE(window_->topmost);
    EXPECT_EQ(window_->clientWidth, 640);
    EXPECT_EQ(window_->clientHeight, 480);
    EXPECT_FALSE(fakes_.cursor->clip.has_value());
    EXPECT_TRUE(window_->visible);
}

}  // namespace
