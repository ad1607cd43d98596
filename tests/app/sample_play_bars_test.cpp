// The buttons of the sample game's bars in the real program, played from
// the start with a scripted pointer: the back step asks through the
// confirmation window and, answered yes, brings the first page back as it
// stood; skip runs over the pages read and stops at the first one unread;
// the hide button takes the windows away until a click; the log button
// opens the backlog, which the right button closes; auto mode turns the
// pages by itself until its bar's stop button. From a menu's system bar,
// the return to the title answered no leaves the play as it was, and the
// exit answered yes ends the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program_entry.h"
#include "captured_pixels.h"
#include "core/game_definition.h"
#include "sample_game.h"
#include "sample_program_fixture.h"
#include "sample_run.h"
#include "sample_schedule.h"

namespace {

// Where the sample game puts things (demo/config/game.txt, tables.txt) on
// its 800 x 600 screen.
// The control bar stands from x 232 at the bottom, 44 high; its buttons,
// 46 wide, 8 pixels down from its top. Auto and skip mode's bars stand in
// the same place, 400 wide: right of them the control bar's rim alone.
constexpr int32_t kBarTop = 556;
constexpr int32_t kBarLeft = 232, kBarRight = 744, kModeBarRight = 632;
constexpr int32_t kButtonY = kBarTop + 22;
constexpr ScreenPoint kHide{kBarLeft + 63, kButtonY}, kBack{kBarLeft + 157, kButtonY}, kLog{kBarLeft + 204, kButtonY},
    kAuto{kBarLeft + 251, kButtonY}, kSkip{kBarLeft + 298, kButtonY}, kSave{kBarLeft + 392, kButtonY};
// The stop button of auto and skip mode's bars.
constexpr ScreenPoint kStop{kBarLeft + 78, kButtonY};
// The menus' system bar from x 528 at the bottom: title, exit, close.
constexpr ScreenPoint kTitle{566, kButtonY}, kExit{639, kButtonY}, kClose{712, kButtonY};
// The confirmation window at (180, 202), its yes and no buttons 88 pixels
// down, from 84 and 236 pixels in.
constexpr int32_t kCheckLeft = 180, kCheckTop = 202, kCheckRight = 620, kCheckBottom = 396;
constexpr ScreenPoint kYes{kCheckLeft + 120, kCheckTop + 104}, kNo{kCheckLeft + 272, kCheckTop + 104};
// The bars' light rim by day (demo/system/system_bars_picture.cpp).
constexpr uint32_t kDayRim = 0x8CA8E0;
// The comparisons of the play leave out the top of the screen, where the
// pointer rests between its clicks and the music's banner shows.
constexpr int32_t kSceneTop = 60;
// The message window, and the speaker's face at its left end, which tells
// the pages apart (the fakes of the program's tests install no fonts, so no
// text is drawn).
constexpr int32_t kWindowTop = 440;
constexpr int32_t kFaceLeft = 30, kFaceRight = 160, kFaceTop = 450;

// The scene and the message window above the bars.
int32_t PlayDiffers(const CBitmap& a, const CBitmap& b) {
    return DifferingPixels(a, b, 0, kSceneTop, 800, kBarTop - 30);
}
int32_t FaceDiffers(const CBitmap& a, const CBitmap& b) {
    return DifferingPixels(a, b, kFaceLeft, kFaceTop, kFaceRight, kBarTop - 30);
}

bool ControlBarUp(const CBitmap& shot) { return PixelRgb(shot, kBarRight - 44, kBarTop) == kDayRim; }
bool ModeBarUp(const CBitmap& shot) {
    return !ControlBarUp(shot) && PixelRgb(shot, kModeBarRight - 40, kBarTop) == kDayRim;
}

class SamplePlayBarsTest : public SampleProgramTest {
protected:
    void SetUp() override {
        SampleProgramTest::SetUp();
        if (HasFatalFailure()) return;
        // The control bar pinned, so that its buttons stand ready.
        EXPECT_TRUE(game_.WriteBarPins({1, 0, 0, 0, 0}));
    }

    SampleRun::Outcome Run(const SampleSchedule& schedule, uint32_t frames, std::vector<uint32_t> captures) {
        const SampleRun::Outcome run =
            run_.Start(schedule.Text(), {.frames = frames, .captureAt = std::move(captures)});
        EXPECT_FALSE(run.failed);
        return run;
    }
};

// The first page stands complete by frame 199; two clicks lead on to the
// third. The snapshot of the first page is the back step's target.
TEST_F(SamplePlayBarsTest, TheControlBarStepsBackSkipsHidesOpensTheBacklogAndRunsAuto) {
    SampleSchedule s;
    s.Rest(150).Click(210, {400, 300}).Click(240, {400, 300}).Rest(250);
    s.Click(310, kBack).Click(360, kYes).Rest(370);
    s.Click(610, kSkip).Rest(700);
    s.Click(810, kHide).Rest(820).Click(860, {400, 300}).Rest(870);
    s.Click(940, kLog).Click(1000, {400, 300}, "rclick").Rest(1010);
    s.Click(1110, kAuto).Click(1500, kStop).Rest(1510);
    const std::vector<uint32_t> at = {199, 300, 340, 600, 614, 700, 800, 840, 930, 990, 1100, 1140, 1490, 1600};
    const SampleRun::Outcome run = Run(s, 1600, at);
    EXPECT_EQ(run.code, kExitPlayed);
    EXPECT_FALSE(run.endedByGame);

    const CBitmap& first = run_.Capture(199);
    const CBitmap& third = run_.Capture(300);
    ASSERT_GT(FaceDiffers(first, third), 2000) << "the third page's speaker shows a face";
    EXPECT_TRUE(ControlBarUp(first));

    // The back step asks; yes brings the first page back as it stood.
    EXPECT_GT(DifferingPixels(third, run_.Capture(340), kCheckLeft, kCheckTop, kCheckRight, kCheckBottom), 40000)
        << "the confirmation window";
    EXPECT_EQ(PlayDiffers(first, run_.Capture(600)), 0) << "the first page again";
    EXPECT_TRUE(ControlBarUp(run_.Capture(600)));

    // Skip: the control bar gives way while the pages read race by, and
    // comes back when skip stops before the first page never read.
    EXPECT_FALSE(ControlBarUp(run_.Capture(614)));
    EXPECT_EQ(FaceDiffers(third, run_.Capture(614)), 0) << "on the third page within four frames";
    const CBitmap& stopped = run_.Capture(700);
    EXPECT_TRUE(ControlBarUp(stopped)) << "skip stopped";
    EXPECT_EQ(PlayDiffers(stopped, run_.Capture(800)), 0) << "the third page stands";
    EXPECT_EQ(FaceDiffers(third, stopped), 0);

    // Hide: the windows go, and a click brings them back without leading on.
    EXPECT_GT(DifferingPixels(stopped, run_.Capture(840), 0, kWindowTop, 800, kBarTop - 30), 50000)
        << "the window gone";
    EXPECT_FALSE(ControlBarUp(run_.Capture(840))) << "the bar gone with it";
    EXPECT_EQ(PlayDiffers(stopped, run_.Capture(930)), 0) << "the same page back";

    // The backlog over the play; the right button closes it.
    EXPECT_GT(PlayDiffers(stopped, run_.Capture(990)), 200000) << "the backlog";
    EXPECT_EQ(PlayDiffers(stopped, run_.Capture(1100)), 0) << "the backlog closed";

    // Auto: its bar, the pages turning by themselves, the stop button.
    EXPECT_TRUE(ModeBarUp(run_.Capture(1140)));
    EXPECT_TRUE(ModeBarUp(run_.Capture(1490)));
    EXPECT_GT(PlayDiffers(stopped, run_.Capture(1490)), 1000) << "a page further";
    EXPECT_TRUE(ControlBarUp(run_.Capture(1600))) << "auto mode stopped";
}

// The save button opens the save menu with the system bar; its title button
// asks and no leaves the menu; closed, the play stands as it was. Its exit
// button asks and yes ends the program well before its frames are out. The
// menu's slots come out one after another: the menu stands whole some 200
// frames after the button.
TEST_F(SamplePlayBarsTest, TitleAnsweredNoKeepsThePlayAndExitAnsweredYesEndsTheProgram) {
    SampleSchedule s;
    s.Rest(150).Click(210, kSave).Click(420, kTitle).Rest(430).Click(480, kNo).Rest(490).Click(540, kClose).Rest(550);
    s.Click(660, kSave).Click(870, kExit).Rest(880).Click(930, kYes);
    const SampleRun::Outcome run = Run(s, 2000, {199, 410, 460, 530, 650, 920});
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(run.endedByGame) << "the program ended itself";
    EXPECT_LT(run.frames, 1100u);

    const CBitmap& play = run_.Capture(199);
    const CBitmap& menu = run_.Capture(410);
    EXPECT_GT(PlayDiffers(play, menu), 200000) << "the save menu over the play";
    EXPECT_GT(DifferingPixels(menu, run_.Capture(460), kCheckLeft, kCheckTop, kCheckRight, kCheckBottom), 40000)
        << "the title's question";
    EXPECT_EQ(DifferingPixels(menu, run_.Capture(530), kCheckLeft, kCheckTop, kCheckRight, kCheckBottom), 0)
        << "no: the question gone, the menu as it was";
    EXPECT_EQ(PlayDiffers(play, run_.Capture(650)), 0) << "the play as it was";
    EXPECT_TRUE(ControlBarUp(run_.Capture(650)));
    EXPECT_GT(DifferingPixels(run_.Capture(410), run_.Capture(920), kCheckLeft, kCheckTop, kCheckRight, kCheckBottom),
              40000)
        << "the exit's question";
}

}  // namespace
