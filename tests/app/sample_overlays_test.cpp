// The marks around the sample game's message window in the running program,
// frame by frame on the stepped clock: the click-wait icon on the guide's
// greeting, the auto gauge once the player starts auto mode, the voice gauge
// on the heroine's spoken page; and the mascot that a player put on the
// window in the settings, which bobs when clicked, stays on the window when
// dragged past its ends and is kept where it was let go. The captures are
// kept in the build folder (overlay-captures/) to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/main.h"
#include "core/game_definition.h"
#include "core/player_settings.h"
#include "core/user_settings.h"
#include "platform/glyph_outlines.h"
#include "platform/system_glyph_outlines.h"
#include "sample_game.h"
#include "sample_program_fixture.h"
#include "sample_run.h"
#include "script/game_state.h"
#include "sysui/overlays/mascot.h"
#include "sysui/overlays/mode_icon.h"
#include "sysui/overlays/time_gauge.h"
#include "sysui/system_ui_state.h"
#include "text/message_display.h"

namespace {

namespace fs = std::filesystem;

class SampleOverlaysTest : public SampleProgramTest {
protected:
    void SetUp() override {
        SampleProgramTest::SetUp();
        if (HasFatalFailure()) return;
        platform::SetGlyphOutlines(&platform::SystemGlyphOutlines());
    }
    void TearDown() override { platform::SetGlyphOutlines(nullptr); }

    // Plays the schedule for `frames` frames, calling `watch` after each.
    void Play(const std::string& schedule, uint32_t frames, std::vector<uint32_t> captures,
              std::function<void(uint32_t)> watch) {
        const SampleRun::Outcome outcome =
            run_.Start(schedule, {.frames = frames, .captureAt = captures, .watch = std::move(watch)});
        EXPECT_FALSE(outcome.failed);
        const fs::path kept = fs::path(VEMRA_BINARY_DIR) / "overlay-captures";
        fs::create_directories(kept);
        for (uint32_t frame : captures) {
            run_.Capture(frame);
            const std::string name = SampleRun::FrameName(frame);
            fs::copy_file(run_.Folder() / name, kept / name, fs::copy_options::overwrite_existing);
        }
    }

    static CModeIcon* Icon() { return static_cast<CModeIcon*>(g_pMain->ModeIconHandle.Get()); }
    static CTimeGauge* Gauge(CObjectHandle& h) { return static_cast<CTimeGauge*>(h.Get()); }
};

// The greeting waits for a click by frame 200: the icon is in. The player
// then starts auto mode (the system input's way comes later): the gauge
// fills over the page's wait of 116 frames and the page turns at frame 317;
// the heroine's page speaks for 0.8 seconds, and its voice gauge fills while
// the auto gauge of her page waits for the voice to end.
TEST_F(SampleOverlaysTest, TheClickWaitIconAndTheGaugesStandOnThePages) {
    int32_t iconAt200 = -1, greetingTotal = 0, voiceAt330 = -1;
    bool filled = false, both = false;
    Play("1 move 400 300\n", 380, {200, 260, 330, 370}, [&](uint32_t frame) {
        CMain& m = *g_pMain;
        if (frame == 200) {
            iconAt200 = Icon() ? Icon()->IconAlpha() : -1;
            m.Mode = SystemMode::Auto;
            g_systemUi.AutoModeFlag = 1;
            m.AutoWaitFrames = 0;
        }
        const CTimeGauge* a = Gauge(g_messageHandles.autoGauge);
        const CTimeGauge* v = Gauge(g_messageHandles.voiceGauge);
        if (a && greetingTotal == 0) greetingTotal = a->Total();
        if (a && frame < 320) filled |= a->Progress() == a->Total();
        if (v && frame == 330) voiceAt330 = v->Progress();
        if (frame == 370) both = a && v && a->Progress() > 0 && v->Progress() > 0;
    });
    EXPECT_EQ(iconAt200, 256);
    EXPECT_EQ(greetingTotal, 116) << "(22 glyphs x 2 + 100) x (32 - 16) / 20 + 1";
    EXPECT_TRUE(filled) << "full when the page turned";
    EXPECT_GT(voiceAt330, 0);
    EXPECT_TRUE(both);
}

// A player who put the mascot on the window (the settings file says so)
// clicks it on the greeting: it dips and laughs, and the page stays. Dragged
// past the window's right end it stops at the area's limit, dragged past
// the left end at the other; the settings file keeps where it was let go.
TEST_F(SampleOverlaysTest, TheMascotBobsWhenClickedAndStaysOnTheWindowWhenDragged) {
    ASSERT_TRUE(game_.ChangeSettings([] { g_settings[SettingId::MascotChoice] = 0; }));
    ASSERT_EQ(g_settings[SettingId::MascotX], 700);
    // The window: x 20, 760 wide; the area from 260 past its left end to 60
    // short of its right; the feet 4 below its top (y 440).
    constexpr int32_t kRight = 20 + 760 - 60, kLeft = 20 + 260, kFeet = 444;
    const std::string schedule =
        "1 move 400 300\n"
        "200 click 700 400\n"
        "230 press 700 400\n"
        "235 move 800 400\n"
        "240 move 900 400\n"
        "245 release 900 400\n"
        "260 press 720 400\n"
        "265 move -100 400\n"
        "270 release -100 400\n";
    std::vector<int32_t> ys;
    int32_t xAt244 = 0, xAt269 = 0, keptAt250 = 0;
    WaitState waitAt280 = WaitState::None;
    Play(schedule, 280, {199, 203, 244, 269}, [&](uint32_t frame) {
        CMascot* m = CMascot::InSlot(0);
        if (!m) return;
        if (frame >= 200 && frame < 210) ys.push_back(m->y);
        if (frame == 244) xAt244 = m->x;
        if (frame == 250) keptAt250 = g_settings[SettingId::MascotX];
        if (frame == 269) xAt269 = m->x;
        if (frame == 280) waitAt280 = g_pMain->Wait;
    });
    ASSERT_EQ(ys.size(), 10u) << "the mascot is on the window";
    for (size_t k = 0; k < ys.size(); ++k) EXPECT_EQ(ys[k], kFeet + MascotBounceTable[k]) << k;
    EXPECT_EQ(xAt244, kRight);
    EXPECT_EQ(keptAt250, kRight);
    EXPECT_EQ(xAt269, kLeft);
    EXPECT_EQ(waitAt280, WaitState::Click) << "the greeting still waits: the clicks were the mascot's";

    g_settings[SettingId::MascotX] = 0;
    ASSERT_TRUE(game_.ReadSettings());
    EXPECT_EQ(g_settings[SettingId::MascotX], kLeft);
    EXPECT_EQ(g_settings[SettingId::MascotChoice], 0);
}

}  // namespace
