#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/deterministic_vemra.h"
#include "app/frame_pacing.h"
#include "app/main_window.h"
#include "app/program_entry.h"
#include "core/game_definition.h"
#include "core/input_state.h"
#include "core/pack.h"
#include "core/user_settings.h"
#include "core/random_seed.h"
#include "graphics/bitmap.h"
#include "graphics/draw.h"
#include "graphics/memory_surface.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"
#include "platform/input_schedule.h"
#include "platform/message_pump.h"
#include "platform/scripted_input.h"
#include "platform/stepped_clock.h"
#include "sample_game.h"
#include "sysui/overlays/mascot.h"

namespace {

namespace fs = std::filesystem;

std::vector<platform::ScheduledInput> Schedule(const char* text) {
    std::vector<platform::ScheduledInput> events;
    std::string error;
    EXPECT_TRUE(platform::ParseInputSchedule(text, events, error)) << error;
    return events;
}

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DeterministicRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game_.Ready()) << "the demo_game target builds the sample game";
        ASSERT_TRUE(LoadGameDefinition("System.dat"));
        platform::SetClock(&clock_);
    }
    void TearDown() override {
        platform::SetClock(nullptr);
        platform::SetInputSystem(nullptr);
    }

    // The scripted devices in place of the fake ones.
    void UseInput(platform::ScriptedInputSystem& input) { platform::SetInputSystem(&input); }

    ScopedSampleGame game_;
    ScopedPlatformFakes fakes_;
    platform::SteppedClock clock_;
    ScopedTempFolder captures_;
};

// Each idle step is one logic frame, drawn, and presented when its picture
// changed; the clock moves by the pacer's periods only; the input of a frame
// is in the devices when that frame reads them.
TEST_F(DeterministicRunTest, EveryIdleStepIsOneDrawnFrameOnTheSteppedClock) {
    platform::ScriptedInputSystem input(Schedule("2 key Enter\n2 click 100 50\n3 keyup Enter\n"));
    UseInput(input);
    CDeterministicVemra app({.frames = 6, .seed = 77, .captureFolder = "", .captureAt = {}}, &input, &*fakes_.sound);
    ASSERT_TRUE(app.Init());
    // The seed, as far as the start-up's mascots have drawn from it: a blink
    // countdown each.
    const int32_t afterInit = RandomSeed;
    RandomSeed = 77;
    for (int32_t slot = 0; slot < CMascot::SlotCount(); ++slot) NextRandom();
    EXPECT_EQ(afterInit, RandomSeed);
    const platform::FakePresenter* presenter = DrawPresenter(*fakes_.windows.last);
    ASSERT_NE(presenter, nullptr);
    const int presentsAtStart = presenter->presents;
    const uint32_t start = clock_.Milliseconds();

    // The pacer sleeps to a millisecond before each period ends.
    const uint32_t periodEnds[] = {16, 33, 50, 66, 83, 100};
    int changed = 0;
    for (uint32_t frame = 1; frame <= 6; ++frame) {
        SCOPED_TRACE(frame);
        const uint64_t before = g_pScreen ? g_pScreen->GetVersion() : 0;
        app.OnIdle();
        if (g_pScreen && g_pScreen->GetVersion() != before) ++changed;
        EXPECT_EQ(app.Frames(), frame);
        EXPECT_EQ(g_framePacing.drawnFrames, static_cast<int32_t>(frame));
        EXPECT_EQ(presenter->presents - presentsAtStart, changed);
        EXPECT_EQ(clock_.Milliseconds() - start, periodEnds[frame - 1] - 1);
        EXPECT_EQ(g_inputState.keyStates[28], frame == 2 ? 0x80 : 0);  // Enter
        EXPECT_EQ(g_inputState.mouseLeft & 0x01, frame == 2 ? 0x01 : 0);  // the press
        if (frame >= 2) {
            EXPECT_EQ(g_inputState.mouseX, 100);
            EXPECT_EQ(g_inputState.mouseY, 50);
        }
    }
    // After the last frame the quit request waits and nothing more runs.
    EXPECT_TRUE(platform::GetMessagePump().PeekMessage());
    app.OnIdle();
    EXPECT_EQ(app.Frames(), 6u);
    EXPECT_FALSE(app.Failed());
    app.Exit();
}

TEST_F(DeterministicRunTest, WritesTheListedFramesAsThePresentedPicture) {
    platform::ScriptedInputSystem input({});
    UseInput(input);
    CDeterministicVemra app({.frames = 5, .seed = 1, .captureFolder = captures_.EnginePath() + "\\out",
                             .captureAt = {2, 5}},
                            &input, &*fakes_.sound);
    EXPECT_EQ(RunProgramEntry("", app), kExitPlayed);
    EXPECT_EQ(app.Frames(), 5u);
    EXPECT_FALSE(app.Failed());
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(captures_.Path() / "out")) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"audio.wav", "frame-000002.png", "frame-000005.png"}));
    // The game ended as a closed one does: its settings were written.
    EXPECT_TRUE(fs::is_regular_file(game_.UserFolder() / "Save" / "Config.dat"));

    // The sound of the run, mixed after each frame by the time the stepped
    // clock moved: 82 ms to the wake of the fifth frame, at 44,100 Hz,
    // 16-bit stereo, after a 44-byte header; the start script's chime is in
    // it.
    const std::vector<uint8_t> wave = ReadFileBytes(captures_.Path() / "out" / "audio.wav");
    ASSERT_GE(wave.size(), 44u);
    EXPECT_EQ(std::string(wave.begin(), wave.begin() + 4), "RIFF");
    const size_t frames = 82 * 44100 / 1000;
    EXPECT_EQ(wave.size(), 44 + frames * 4);
    bool sounding = false;
    for (size_t i = 44; i + 1 < wave.size(); i += 2) sounding |= (wave[i] | wave[i + 1]) != 0;
    EXPECT_TRUE(sounding);

    // The capture holds the game's picture as the presenter was given it.
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromFile(captures_.EnginePath() + "\\out\\frame-000005.png"));
    EXPECT_EQ(bitmap.GetWidth(), 800);
    EXPECT_EQ(bitmap.GetHeight(), 600);
}

// The captures follow the game: a scripted panic key, read by the hot keys
// from the scripted keyboard, covers the game with its picture from the
// frame it is pressed in.
TEST_F(DeterministicRunTest, AScriptedPanicKeyShowsInTheCapturesFromItsFrame) {
    platform::ScriptedInputSystem input(Schedule("3 key F1\n4 keyup F1\n"));
    UseInput(input);
    CDeterministicVemra app({.frames = 4, .seed = 1, .captureFolder = captures_.EnginePath(), .captureAt = {2, 3, 4}},
                            &input, &*fakes_.sound);
    ASSERT_TRUE(app.Init());
    g_settings[SettingId::HotKey + 0] = 0x3B;  // F1 is the panic key
    CMemorySurface red;
    ASSERT_TRUE(red.Create(800, 600, SurfaceKind::Texture));
    red.Clear(0xFFFF0000u);
    ASSERT_TRUE(red.SavePNG(g_gameDef.PanicImage, false));
    ASSERT_TRUE(g_pPack->AddFile(g_gameDef.PanicImage));
    while (!platform::GetMessagePump().PeekMessage()) app.OnIdle();
    // The presenter goes with the draw back-end.
    std::vector<uint32_t> shown;
    int32_t w = 0, h = 0;
    ASSERT_TRUE(DrawPresenter(*fakes_.windows.last)->ReadBack(shown, w, h));
    app.Exit();

    auto centre = [&](const char* name) {
        CBitmap bitmap;
        EXPECT_TRUE(bitmap.LoadFromFile(captures_.EnginePath() + "\\" + name)) << name;
        if (bitmap.GetWidth() != 800 || bitmap.GetHeight() != 600) return 0xDEADu;
        // Bottom-up rows of blue, green, red (and alpha) bytes.
        const int32_t bytes = bitmap.GetBitsPerPixel() / 8;
        const uint8_t* p = bitmap.GetBits() + static_cast<size_t>(600 - 1 - 300) * bitmap.GetStride() + 400 * bytes;
        return static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
    };
    EXPECT_EQ(centre("frame-000002.png"), 0x000000u);
    EXPECT_EQ(centre("frame-000003.png"), 0xFF0000u);
    EXPECT_EQ(centre("frame-000004.png"), 0xFF0000u);
    // The last capture is what the presenter was given last.
    ASSERT_EQ(w, 800);
    EXPECT_EQ(shown[static_cast<size_t>(300) * 800 + 400] & 0xFFFFFF, 0xFF0000u);
}

// A game that stops running frames (inactive, not allowed in the background)
// cannot keep a run waiting for ever.
TEST_F(DeterministicRunTest, AGameStandingStillEndsTheRunAsFailed) {
    platform::ScriptedInputSystem input({});
    UseInput(input);
    CDeterministicVemra app({.frames = 10, .seed = 1, .captureFolder = "", .captureAt = {}}, &input, &*fakes_.sound);
    ASSERT_TRUE(app.Init());
    app.OnIdle();
    g_isActive = 0;
    uint32_t steps = 0;
    while (!platform::GetMessagePump().PeekMessage() && steps < 2 * CDeterministicVemra::kMaxStandingSteps) {
        app.OnIdle();
        ++steps;
    }
    EXPECT_EQ(steps, CDeterministicVemra::kMaxStandingSteps);
    EXPECT_EQ(app.Frames(), 1u);
    EXPECT_TRUE(app.Failed());
    app.Exit();
}

}  // namespace
