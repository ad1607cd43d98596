/*
 * Drives the parts of one logic frame: fitting the picture into the window, turning the pointer
 * into game coordinates, choosing the input action, finding the skip level and running the object
 * passes. These steps talk to each other through globals (the input state, the settings, the game
 * state, the skip level and the scene handles), so a test writes those, calls one step or a whole
 * Update, and reads them back. The globals outlive a table row, so each loop sets again what an
 * earlier row may have changed. The skip level found in one frame decides the passes of the next,
 * so tests of the passes call Update twice.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "app/input_poll.h"
#include "app/main.h"
#include "app/main_window.h"
#include "core/file.h"
#include "core/game_definition.h"
#include "core/input.h"
#include "core/input_bits.h"
#include "core/input_state.h"
#include "core/user_settings.h"
#include "sample_game.h"
#include "scene/object_layer.h"
#include "scene/object_manager.h"
#include "scene/scene_globals.h"
#include "scene/scene_handles.h"
#include "script/compiled_script_file.h"
#include "script/game_state.h"
#include "script/script.h"
#include "script/script_op.h"

namespace {

// Counts its updates.
class CountingObject final : public CObject {
public:
    // The count belongs to the test, so it has to outlast every update of this object.
    explicit CountingObject(int32_t layer, int* updates) : updates_(updates) { this->layer = layer; }
    void Update() override { ++*updates_; }

private:
    int* updates_;
};

// Builds a CMain without calling Init, which is enough for the steps that only read globals; a
// test that needs a window calls Init itself.
class MainFrameTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(game_.Ready());
        ASSERT_TRUE(LoadGameDefinition("System.dat"));
        g_userSettings = UserSettings{};
        main_ = std::make_unique<CMain>();
    }
    // The CMain goes first, while the scene globals are still there. Left to the member's own
    // destructor it would go after they were reset.
    void TearDown() override {
        main_.reset();
        ResetSceneGlobals();
    }

    // A main script standing in block 0, read or not.
    void StandInBlock(bool read) {
        // Call this once for each CMain, as MainScript is simply overwritten. A failed ASSERT in
        // here leaves only this helper, and the test itself runs on.
        CompiledScriptFile file;
        file.code = {{static_cast<int32_t>(ScriptOp::Block), 0}, {static_cast<int32_t>(ScriptOp::Block), 1}};
        const std::vector<uint8_t> bytes = file.Write();
        CFile stream;
        stream.OpenView(bytes);
        main_->MainScript = new CScript();
        ASSERT_TRUE(main_->MainScript->LoadFromStream(stream, "test.bin"));
        ASSERT_TRUE(main_->MainScript->GotoBlock(0));
        // The mark of block 0 is written below, so the list has to have an entry by then; going to
        // the block comes first.
        ASSERT_FALSE(main_->MainScript->ReadMarks().empty());
        main_->MainScript->ReadMarks()[0] = read ? 1 : 0;
    }

    // Members are destroyed in reverse order, so the sample game and the platform fakes outlast
    // main_ even when SetUp stops half way.
    ScopedSampleGame game_;
    ScopedPlatformFakes fakes_;
    std::unique_ptr<CMain> main_;
};

// The picture takes the largest size that fits, and half of what is left goes to each side. For
// 1280 x 720 the height limits the scale to 720 / 600 = 1.2, the picture is 960 wide, and 320 / 2
// = 160. With 1281 the odd pixel is dropped: 321 / 2 is still 160. A game without a size gets no
// bars instead of a division by zero.
TEST(LetterboxTest, BarsKeepTheGamesAspectRatio) {
    struct Row {
        const char* name;
        int32_t w, h, gameW, gameH, x, y;
    };
    const Row rows[] = {
        {"wide window", 1280, 720, 800, 600, 160, 0},
        {"tall window", 800, 800, 800, 600, 0, 100},
        {"exact fit", 1600, 1200, 800, 600, 0, 0},
        {"odd remainder", 1281, 720, 800, 600, 160, 0},
        {"game without size", 1280, 720, 0, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Start values that no row expects, so a result that was never written shows up.
        int32_t x = -7, y = -7;
        ComputeLetterbox(row.w, row.h, row.gameW, row.gameH, x, y);
        EXPECT_EQ(x, row.x);
        EXPECT_EQ(y, row.y);
    }
}

// The game's own size comes from the loaded definition. In the 1280 x 720 window the picture is
// 960 wide, so the last column gives (1119 - 160) x 800 / 960 = 799 and the left bar gives (100 -
// 160) x 800 / 960 = -50. Points in the bars keep their true distance outside the picture, while a
// window with no room for a picture gives -1, -1: 300 - 2 x 160 is below zero.
TEST_F(MainFrameTest, ThePointerIsMappedThroughTheLetterbox) {
    struct Row {
        const char* name;
        int32_t cw, ch, lx, ly, x, y, gameX, gameY;
    };
    const Row rows[] = {
        {"top-left of the picture", 1280, 720, 160, 0, 160, 0, 0, 0},
        {"bottom-right of the picture", 1280, 720, 160, 0, 1119, 719, 799, 599},
        {"centre", 1280, 720, 160, 0, 640, 360, 400, 300},
        {"left bar", 1280, 720, 160, 0, 100, 10, -50, 8},
        {"bar above", 800, 800, 0, 100, 400, 50, 400, -50},
        {"minimised", 0, 0, 160, 0, 10, 10, -1, -1},
        {"bars wider than the window", 300, 720, 160, 0, 150, 10, -1, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int32_t gx = 0, gy = 0;
        ClientToGame(row.x, row.y, row.cw, row.ch, row.lx, row.ly, gx, gy);
        EXPECT_EQ(gx, row.gameX);
        EXPECT_EQ(gy, row.gameY);
    }
}

TEST_F(MainFrameTest, AClickInTheBarsIsNoPressAndAMinimisedWindowHasNoPointer) {
    ASSERT_TRUE(main_->Init(false));
    platform::FakeWindow* window = fakes_.windows.last;
    window->SetClientSize(1280, 720);
    // Resizing the window has to refresh the letterbox by itself, since the pointer positions
    // below are worked out from these 160 pixels.
    ASSERT_EQ(g_pMainWindow->LetterboxX(), 160);

    // Polling comes first, because the activity check works on the position that the poll has just
    // stored.
    auto frame = [&](int32_t x, int32_t y, bool down) {
        fakes_.input->mouseX = x;
        fakes_.input->mouseY = y;
        fakes_.input->mouseDown[0] = down;
        PollInput();
        UpdateMouseActivity();
    };
    frame(100, 300, true);  // in the left bar
    EXPECT_EQ(g_inputState.mouseX, -50);
    EXPECT_EQ(g_inputState.mouseLeft & 0x11, 0);
    // Letting go in between makes the next frame a new press rather than a button still held from
    // the bar.
    frame(100, 300, false);
    frame(640, 360, true);  // on the picture
    EXPECT_EQ(g_inputState.mouseX, 400);
    EXPECT_EQ(g_inputState.mouseY, 300);
    EXPECT_EQ(g_inputState.mouseLeft, 1);
    EXPECT_TRUE(IsMouseInScreen());

    window->Minimize();
    frame(640, 360, false);
    EXPECT_EQ(g_inputState.mouseX, -1);
    EXPECT_EQ(g_inputState.mouseY, -1);
    EXPECT_FALSE(IsMouseInScreen());
}

// Quiet means that neither the position nor the wheel changes: the 127th quiet frame still leaves
// the mouse active and the 128th ends it.
TEST_F(MainFrameTest, TheMouseGoesIdleAfter128QuietFramesAndAtOnceForTheKeys) {
    InputState& in = g_inputState;
    // The last position equals the present one, so the first update does not count as a movement.
    in.mouseX = in.lastMouseX = 10;
    in.mouseY = in.lastMouseY = 10;
    in.mouseActive = 1;
    for (int i = 0; i < 127; ++i) UpdateMouseActivity();
    EXPECT_EQ(in.mouseActive, 1);
    UpdateMouseActivity();
    EXPECT_EQ(in.mouseActive, 0);
    // A wheel turn is moved from the pending field into this frame's field and wakes the mouse
    // without any movement.
    in.pendingWheel = -120;
    UpdateMouseActivity();
    EXPECT_EQ(in.wheel, -120);
    EXPECT_EQ(in.pendingWheel, 0);
    EXPECT_EQ(in.mouseActive, 1);
    in.keyPressed[209] = 0x80;  // Page Down
    UpdateMouseActivity();
    EXPECT_EQ(in.mouseActive, 0);
}

// A snapshot outranks a transition, and a transition outranks the picture: the first row sets all
// three and gets the frozen mask. The frozen mask is the same in each pass, while the other cases
// add the message and system layers from pass 1 on, so that these run once a frame. A filled
// screen counts like a shown picture.
TEST_F(MainFrameTest, SkipMasksFollowWhatTheScreenShows) {
    CObject snap, transition, visual;
    struct Row {
        const char* name;
        bool snapshot, transition, visual, filled;
        int32_t pass0, later;
    };
    // The layers each pass leaves out.
    using L = ObjectLayer;
    constexpr int32_t kFrozen = L::Scene | L::NoCapture | L::Overlay | L::Reserved;
    constexpr int32_t kOnce = L::Message | L::System;
    const Row rows[] = {
        {"frozen snapshot", true, true, true, false, kFrozen, kFrozen},
        {"transition", false, true, true, false, L::Scene | L::Reserved, L::Scene | L::Reserved | kOnce},
        {"empty screen", false, false, false, false, 0, kOnce},
        {"filled screen", false, false, false, true, L::Reserved, L::Reserved | kOnce},
        {"picture shown", false, false, true, false, L::Reserved, L::Reserved | kOnce},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SnapHandle = row.snapshot ? &snap : nullptr;
        TransitionHandle = row.transition ? &transition : nullptr;
        VisualHandle = row.visual ? &visual : nullptr;
        ScreenFilled = row.filled ? 1 : 0;
        EXPECT_EQ(SkipMaskForPass(0), row.pass0);
        EXPECT_EQ(SkipMaskForPass(1), row.later);
        EXPECT_EQ(SkipMaskForPass(8), row.later);
    }
}

// Skip speed 2 gives skip level 3, which means three passes on top of the usual one: the scene
// object is updated 4 times and the message object once.
TEST_F(MainFrameTest, ExtraPassesRunTheSceneButTheMessageLayerOnce) {
    g_pObjectManager = new CObjectManager();
    int scene = 0, message = 0;
    g_pObjectManager->Add(new CountingObject(ObjectLayer::Scene, &scene));
    g_pObjectManager->Add(new CountingObject(ObjectLayer::Message, &message));
    main_->Mode = SystemMode::Skip;
    g_settings[SettingId::SkipSpeed] = 2;
    // The skip level found in this frame's passes decides the next frame's
    // pass count.
    main_->Update();
    EXPECT_EQ(SkipLevel, 3);
    // The first frame has already updated both objects, so the counts start again before the frame
    // that is measured.
    scene = message = 0;
    main_->Update();
    EXPECT_EQ(scene, 4);
    EXPECT_EQ(message, 1);
}

// The wait is counted in passes and not in frames: 20 - 1 = 19 after the single pass of the first
// frame, then 19 - 4 = 15 after the four passes of the second.
TEST_F(MainFrameTest, ATimeWaitCountsDownOnceInEveryPass) {
    g_pObjectManager = new CObjectManager();
    main_->Mode = SystemMode::Skip;
    g_settings[SettingId::SkipSpeed] = 2;
    main_->SetWait(WaitState::Time, {.kind = 2, .number = 20});
    main_->Update();  // this frame finds skip level 3; it ran one pass
    ASSERT_EQ(SkipLevel, 3);
    EXPECT_EQ(main_->WaitFrames, 19);
    main_->Update();
    EXPECT_EQ(main_->WaitFrames, 15);
    EXPECT_EQ(main_->Wait, WaitState::Time);
}

// The order is hours, minutes, seconds, frames, with 60 frames to a second. The 60th frame carries
// through all the counts at once.
TEST_F(MainFrameTest, PlayTimeCountsFramesSecondsMinutesAndHours) {
    g_userSettings.PlayTime = {2, 59, 59, 59};
    main_->Update();
    EXPECT_EQ(g_userSettings.PlayTime, (std::array<int32_t, 4>{3, 0, 0, 0}));
    main_->Update();
    EXPECT_EQ(g_userSettings.PlayTime, (std::array<int32_t, 4>{3, 0, 0, 1}));
}

// A count at or past its end goes to 0 and carries exactly one, however large it was, so INT32_MAX
// frames become one second. The hours stop at INT32_MAX because adding to it would overflow a
// signed integer.
TEST_F(MainFrameTest, PlayTimeFromAnySettingsFileCountsOnWithoutOverflow) {
    using Time = std::array<int32_t, 4>;
    struct Row {
        const char* name;
        Time before, after;
    };
    const Row rows[] = {
        {"frames past their end carry", {0, 0, 0, INT32_MAX}, {0, 0, 1, 0}},
        {"every count past its end", {5, INT32_MAX, INT32_MAX, INT32_MAX}, {6, 0, 0, 0}},
        {"hours at the largest count stay", {INT32_MAX, 59, 59, 59}, {INT32_MAX, 0, 0, 0}},
        {"a negative count counts up", {0, 0, 0, -5}, {0, 0, 0, -4}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        g_userSettings.PlayTime = row.before;
        main_->Update();
        EXPECT_EQ(g_userSettings.PlayTime, row.after);
    }
}

// A press takes whatever action its setting holds, but a held input acts only for the fast-forward
// actions 4 and 8. So holding with action 1 or 2 gives 0. An active cancel label takes the action
// away even from a press.
TEST_F(MainFrameTest, TheFirstInputThatIsDownChoosesTheAction) {
    using S = MouseButtonState;
    using P = PadButtonBits;
    struct Row {
        const char* name;
        std::function<void(InputState&)> input;
        int32_t setting;  // the value of the input's action setting
        int32_t action;
    };
    const Row rows[] = {
        {"right press", [](InputState& in) { in.mouseRight = S::Pressed; }, 1, 1},
        {"right held, hide", [](InputState& in) { in.mouseRight = S::Held; }, 1, 0},
        {"right held, fast-forward", [](InputState& in) { in.mouseRight = S::Held; }, 4, 4},
        {"middle double click", [](InputState& in) { in.mouseMiddle = S::Pressed | S::DoubleClick; }, 2, 2},
        {"pad button 1 press", [](InputState& in) { in.pad0Repeat = in.pad0Held = P::B; }, 8, 8},
        {"pad button 2 held", [](InputState& in) { in.pad0Held = P::C; }, 8, 8},
        {"pad button 2 held, auto", [](InputState& in) { in.pad0Held = P::C; }, 2, 0},
        {"ctrl pressed", [](InputState& in) { in.keyStates[157] = KeyStateBits::Down; }, 2, 2},
        {"ctrl held", [](InputState& in) { in.keyStates[29] = KeyStateBits::Down, in.ctrlHoldFrames = 5; }, 4, 4},
        {"shift held, hide", [](InputState& in) { in.keyStates[54] = KeyStateBits::Down, in.shiftHoldFrames = 5; },
         1, 0},
        {"released", [](InputState& in) { in.mouseRight = S::Released; }, 1, 0},
        {"cancel label", [](InputState& in) { in.mouseRight = S::Pressed, g_gameState.CancelLabelActive = 1; }, 1, 0},
    };
    // Each input's setting follows its place in the order of the test:
    // right, middle, pad button 1, pad button 2, Ctrl, Shift.
    auto settingOf = [](const InputState& in) {
        // Any bit counts here, so a button that is held or just released still finds its setting.
        if (in.mouseRight) return SettingId::InputAction + 0;
        if (in.mouseMiddle) return SettingId::InputAction + 1;
        if (in.pad0Held & P::B) return SettingId::InputAction + 2;
        if (in.pad0Held & P::C) return SettingId::InputAction + 3;
        if (in.keyStates[29] || in.keyStates[157]) return SettingId::InputAction + 4;
        return SettingId::InputAction + 5;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        g_inputState = InputState{};
        g_gameState.CancelLabelActive = 0;
        // The value 0x100 is no row's action, so reading the setting of another input gives a
        // visibly wrong result.
        for (int32_t i = 0; i < 6; ++i) g_settings[SettingId::InputAction + i] = 0x100;
        row.input(g_inputState);
        // The setting can only be picked after the row has filled the input state.
        g_settings[settingOf(g_inputState)] = row.setting;
        main_->MapInputToAction();
        EXPECT_EQ(main_->InputAction, row.action);
    }
    // The last row left the label active, which would turn the next result into 0 for the wrong
    // reason.
    g_gameState.CancelLabelActive = 0;

    // A held input that does not act still ends the test.
    g_inputState = InputState{};
    // The right button stands before the middle one and is held with action 1, so the middle
    // press, which would give 2, is not reached.
    g_inputState.mouseRight = 4;
    g_inputState.mouseMiddle = 1;
    g_settings[SettingId::InputAction + 0] = 1;
    g_settings[SettingId::InputAction + 1] = 2;
    main_->MapInputToAction();
    EXPECT_EQ(main_->InputAction, 0);
}

// Skip mode uses the speed setting, where 2 gives level 3 and values out of range end at 0 or 9.
// Fast-forward and a long press go straight to 9. Action 4 stops at unread text and action 8 does
// not; a menu, a focused button, the script's ban and the cancel label each bring the level to 0.
TEST_F(MainFrameTest, SkipLevelFollowsModeActionAndReadMarks) {
    struct Row {
        const char* name;
        SystemMode mode;
        int32_t action;
        bool lineRead;
        std::function<void(CMain&)> arrange;
        int32_t level;
    };
    CObject focus;
    const Row rows[] = {
        {"play", SystemMode::Play, 0, true, nullptr, 0},
        {"skip mode", SystemMode::Skip, 0, true, nullptr, 3},
        {"skip mode over unread text", SystemMode::Skip, 0, false, nullptr, 0},
        {"skip speed past the last", SystemMode::Skip, 0, true,
         [](CMain&) { g_settings[SettingId::SkipSpeed] = INT32_MAX; }, 9},
        {"skip speed below the first", SystemMode::Skip, 0, true,
         [](CMain&) { g_settings[SettingId::SkipSpeed] = INT32_MIN; }, 0},
        {"fast-forward over read text", SystemMode::Play, 4, true, nullptr, 9},
        {"fast-forward over read text, unread", SystemMode::Auto, 4, false, nullptr, 0},
        {"fast-forward over all text, unread", SystemMode::Play, 8, false, nullptr, 9},
        {"fast-forward in a menu", SystemMode::MenuOpen, 4, true, nullptr, 0},
        {"fast-forward onto a focused button", SystemMode::Play, 4, true,
         [&](CMain& m) { m.FocusHandle = &focus; }, 0},
        {"long press over read text", SystemMode::Play, 0, true, [](CMain& m) { m.LongPress = 1; }, 9},
        {"skipping disabled by the script", SystemMode::Play, 8, true,
         [](CMain&) { g_gameState.SkipDisabled = 1; }, 0},
        {"cancel label", SystemMode::Skip, 0, true, [](CMain&) { g_gameState.CancelLabelActive = 1; }, 0},
    };
    g_settings[SettingId::SkipSpeed] = 2;
    // Makes skip mode stop at unread text, which the third row relies on.
    g_settings[SettingId::SkipReadOnly] = 1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        g_settings[SettingId::SkipSpeed] = 2;
        // A new CMain for each row, since a long press, a focus or a script would otherwise carry
        // over.
        main_ = std::make_unique<CMain>();
        StandInBlock(row.lineRead);
        g_gameState.SkipDisabled = g_gameState.CancelLabelActive = 0;
        main_->Mode = row.mode;
        main_->InputAction = row.action;
        // Runs last, so that what it sets is not undone by the resets above.
        if (row.arrange) row.arrange(*main_);
        main_->UpdateSkipLevel();
        EXPECT_EQ(SkipLevel, row.level);
    }
    // A long press over unread text is forgotten.
    main_ = std::make_unique<CMain>();
    StandInBlock(false);
    // Cleared after the last row, so that only the unread text can be the reason for level 0.
    g_gameState.CancelLabelActive = 0;
    main_->LongPress = 1;
    main_->UpdateSkipLevel();
    EXPECT_EQ(SkipLevel, 0);
    // The press itself is dropped, so skipping does not start by itself once read text follows.
    EXPECT_EQ(main_->LongPress, 0);
}

}  // namespace
