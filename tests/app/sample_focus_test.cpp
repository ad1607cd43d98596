// The focus in the real program on the sample game: the pointer over a
// button of the control bar lights it and opens its help balloon; the keys
// and the pad's directions move through the guide's choice, on to the
// control bar and back, and Enter decides; down from the play brings the
// control bar up with its remembered button; a click on a bar's button
// hands its id to its command, a middle and a right click do not.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "captured_pixels.h"
#include "core/game_definition.h"
#include "core/user_settings.h"
#include "platform/text_encoding.h"
#include "sample_game.h"
#include "sample_program_fixture.h"
#include "sample_run.h"
#include "sample_schedule.h"
#include "script/field_text.h"
#include "script/save_file.h"
#include "sysui/commands/system_command_table.h"

namespace {

// The control bar (demo/config/game.txt, tables.txt): from x 232 at the
// bottom of the 600-pixel screen, 44 high; its hide button 40 pixels in,
// its save button 369, each 8 pixels down and 46 wide. Its help balloon
// opens above it.
constexpr int32_t kBarTop = 556;
constexpr int32_t kHideX = 232 + 40, kSaveX = 232 + 369, kButtonY = kBarTop + 8;
// Help balloons open above the bar. The fakes of the program's tests
// install no fonts, so a balloon shows its frame without its text: its rim
// changes some 200 to 300 pixels of the band above the bar.
constexpr int32_t kBalloonTop = 530;
constexpr int32_t kBalloonPixels = 150;
// The bar's rim, clear of its buttons' balloons.
constexpr int32_t kRimX = 700;
// Right of the bar's end, the message window's click-wait icon (game.txt,
// ModeIconLayout) fades in and pulses by itself while a page waits.
constexpr int32_t kClickIconLeft = 748;
// The light rim of the bars by day (demo/system/system_bars_picture.cpp).
constexpr uint32_t kDayRim = 0x8CA8E0;
// The guide's three answers: their rows' middles, one above another.
constexpr int32_t kAnswerX = 400;
constexpr std::array<int32_t, 3> kAnswerY = {168, 216, 264};

int32_t Brightness(uint32_t rgb) { return static_cast<int32_t>((rgb >> 16) + (rgb >> 8 & 0xFF) + (rgb & 0xFF)); }

// What the system commands were given, in order.
std::vector<int32_t> g_commands;
SystemCommandOutcome Record(const SystemCommandCall& call) {
    g_commands.push_back(call.id);
    return SystemCommandOutcome::Silent;
}

class SampleFocusTest : public SampleProgramTest {};

// While the first page waits, the pointer comes to rest in the middle of
// the screen, then moves onto the pinned control bar's hide button: the
// button lights and its balloon opens above the bar; nothing else on the
// screen changes. Moved on to the save button, the balloon follows it.
TEST_F(SampleFocusTest, HoveringABarButtonLightsItAndOpensItsBalloon) {
    EXPECT_TRUE(game_.WriteBarPins({1, 0, 0, 0, 0}));
    const std::string onHide = std::to_string(kHideX + 4) + " " + std::to_string(kButtonY + 4);
    const std::string onSave = std::to_string(kSaveX + 4) + " " + std::to_string(kButtonY + 4);
    run_.Run("290 move 400 300\n300 move " + onHide + "\n340 move " + onSave + "\n",
             {.frames = 400, .captureAt = {299, 320, 399}, .folder = "hover"});
    const CBitmap& before = run_.Capture("hover", 299);
    const CBitmap& hide = run_.Capture("hover", 320);
    const CBitmap& save = run_.Capture("hover", 399);
    ASSERT_TRUE(before.GetBits() && hide.GetBits() && save.GetBits());

    // The balloon above the hide button, and the button's lit right half
    // (the pointer stands on its left).
    EXPECT_GT(DifferingPixels(before, hide, kHideX - 40, kBalloonTop, kHideX + 90, kBarTop), kBalloonPixels);
    EXPECT_GT(DifferingPixels(before, hide, kHideX + 24, kButtonY + 2, kHideX + 44, kButtonY + 22), 100);
    EXPECT_EQ(DifferingPixels(before, hide, 0, 0, 800, 290), 0) << "nothing else on the screen";
    EXPECT_EQ(DifferingPixels(before, hide, kSaveX - 60, kBalloonTop, 800, kBarTop), 0) << "no balloon over the save";

    EXPECT_GT(DifferingPixels(before, save, kSaveX - 60, kBalloonTop, 800, kBarTop), kBalloonPixels) << "its balloon";
    EXPECT_EQ(DifferingPixels(before, save, kHideX - 40, kBalloonTop, kHideX + 60, kBarTop), 0)
        << "the hide one's gone";
    EXPECT_EQ(DifferingPixels(before, save, kHideX, kButtonY, kHideX + 46, kButtonY + 24), 0) << "and its light";
}

// Over the guide's choice the down key gives the first answer the focus and
// moves on, the pad's hat too; past the last answer the control bar's hide
// button takes the focus with its balloon; up brings it back to the last
// answer, the pad up once more, and Enter decides: the town.
TEST_F(SampleFocusTest, TheKeysAndThePadMoveThroughTheChoiceAndEnterDecides) {
    EXPECT_TRUE(game_.WriteBarPins({1, 0, 0, 0, 0}));
    const std::string keys =
        "960 key Down\n962 keyup Down\n"    // the first answer
        "975 key Down\n977 keyup Down\n"    // the second
        "990 pad down\n"                    // the third
        "1005 key Down\n1007 keyup Down\n"  // the control bar's hide button
        "1025 key Up\n1027 keyup Up\n"      // the third again
        "1050 pad up\n"                     // the second
        "1065 key Enter\n1067 keyup Enter\n"
        "1150 save 6\n";
    run_.Run(SampleSchedule().ToTheGuidesChoice().Text() + keys,
             {.frames = 1150, .captureAt = {955, 968, 983, 998, 1015, 1040, 1058}, .folder = "keys"});
    const auto focusedAnswer = [this](uint32_t frame) {
        const CBitmap& b = run_.Capture("keys", frame);
        int32_t brightest = -1, best = -1;
        std::vector<int32_t> levels;
        for (int32_t i = 0; i < 3; ++i) levels.push_back(Brightness(PixelRgb(b, kAnswerX, kAnswerY[i])));
        for (int32_t i = 0; i < 3; ++i) {
            if (levels[i] > best) best = levels[i], brightest = i;
        }
        // One answer stands out by far, or none does.
        for (int32_t i = 0; i < 3; ++i) {
            if (i != brightest && levels[i] + 60 > best) return -1;
        }
        return brightest;
    };
    EXPECT_EQ(focusedAnswer(955), -1) << "the pointer rests off the answers";
    EXPECT_EQ(focusedAnswer(968), 0);
    EXPECT_EQ(focusedAnswer(983), 1);
    EXPECT_EQ(focusedAnswer(998), 2) << "the pad's hat";
    EXPECT_EQ(focusedAnswer(1015), -1) << "on to the control bar";
    const CBitmap& third = run_.Capture("keys", 998);
    EXPECT_GT(DifferingPixels(third, run_.Capture("keys", 1015), kHideX - 40, kBalloonTop, kHideX + 90, kBarTop),
              kBalloonPixels)
        << "the hide button's balloon";
    EXPECT_EQ(focusedAnswer(1040), 2) << "back to the last answer";
    EXPECT_EQ(DifferingPixels(third, run_.Capture("keys", 1040), kHideX - 40, kBalloonTop, kHideX + 90, kBarTop), 0)
        << "the balloon gone";
    EXPECT_EQ(focusedAnswer(1058), 1) << "the pad up";

    SaveFile town;
    ASSERT_TRUE(game_.ReadSave(7, town));
    EXPECT_EQ(FieldText(town.state->MessageText), platform::Utf8ToCp932("町は、人でにぎわっています。"));
}

// Down with nothing focused in the play brings the unpinned control bar up
// with its remembered button, the hide button of a new player; up lets it
// go down again.
TEST_F(SampleFocusTest, DownFromThePlayBringsTheControlBarWithItsRememberedButton) {
    EXPECT_TRUE(game_.WriteBarPins({0, 0, 0, 0, 0}));
    run_.Run("300 key Down\n302 keyup Down\n330 key Up\n332 keyup Up\n",
             {.frames = 400, .captureAt = {299, 315, 399}, .folder = "down"});
    const CBitmap& still = run_.Capture("down", 299);
    const CBitmap& up = run_.Capture("down", 315);
    const CBitmap& down = run_.Capture("down", 399);
    EXPECT_NE(PixelRgb(still, kRimX, kBarTop), kDayRim);
    EXPECT_EQ(PixelRgb(up, kRimX, kBarTop), kDayRim) << "the bar up";
    EXPECT_GT(DifferingPixels(still, up, kHideX - 40, kBalloonTop, kHideX + 90, kBarTop), kBalloonPixels)
        << "the hide button's balloon";
    EXPECT_EQ(DifferingPixels(still, down, 100, 480, kClickIconLeft, 600), 0) << "the bar and its balloon gone";
}

// A click on a hovered bar button hands its id to the system commands; a
// middle and a right click go to their own, which leave a bar's button of
// play alone.
TEST_F(SampleFocusTest, AClickOnABarButtonHandsItsIdToItsCommand) {
    EXPECT_TRUE(game_.WriteBarPins({1, 0, 0, 0, 0}));
    const SystemCommandBody hide = ReplaceSystemCommandBody(SystemButtonId::HideWindows, &Record);
    const SystemCommandBody save = ReplaceSystemCommandBody(SystemButtonId::OpenSaveMenu, &Record);
    g_commands.clear();
    const std::string onHide = std::to_string(kHideX + 4) + " " + std::to_string(kButtonY + 4);
    const std::string onSave = std::to_string(kSaveX + 4) + " " + std::to_string(kButtonY + 4);
    testing::internal::CaptureStderr();
    run_.Run("300 move " + onHide + "\n310 mclick " + onHide + "\n320 rclick " + onHide + "\n330 move " + onSave +
                 "\n340 click " + onSave + "\n",
             {.frames = 350, .captureAt = {}, .folder = "clicks"});
    const std::string log = testing::internal::GetCapturedStderr();
    ReplaceSystemCommandBody(SystemButtonId::HideWindows, hide);
    ReplaceSystemCommandBody(SystemButtonId::OpenSaveMenu, save);
    EXPECT_EQ(g_commands, std::vector<int32_t>{SystemButtonId::OpenSaveMenu});
    EXPECT_EQ(log.find("not built yet"), std::string::npos) << log;
}

}  // namespace
