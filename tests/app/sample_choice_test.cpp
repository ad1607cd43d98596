// The sample game's choices as the program plays them: a save taken while
// the guide's first choice waits is loaded by a second play and shows the
// same menu; the answer clicked there takes the script to its own page and
// into the backlog, and the timed choice after it runs out into -2.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "captured_pixels.h"
#include "platform/text_encoding.h"
#include "sample_game.h"
#include "sample_program_fixture.h"
#include "sample_run.h"
#include "sample_schedule.h"
#include "script/field_text.h"
#include "script/save_file.h"

namespace {

// With seed 1, clicks every 10 frames through the three visits and one that
// ends the closing movie, the guide's first page after it waits by frame
// 900; the click there brings the first choice, whose answers stand by
// frame 945. The pointer rests off them, and the mouse is still in use, so
// no answer has the focus.
constexpr uint32_t kSaveFrame = 1000;
// The second play loads during the first visit; the menu is back and its
// answers stand by frame 160. A small move keeps the mouse in use, as in
// the first play.
constexpr uint32_t kLoadFrame = 100;
constexpr uint32_t kAfterLoad = 219;
// The variable the script keeps the timed choice's answer in (main.vss).
constexpr size_t kQuickVariable = 4;

// The plays of a test share the documents folder.
class SampleChoiceTest : public SampleProgramTest {};

TEST_F(SampleChoiceTest, AChoiceSavedOpenComesBackAndItsAnswerLeadsOn) {
    const std::string first = SampleSchedule().ToTheGuidesChoice().Event(kSaveFrame, "save 5").Text();
    run_.Run(first, {.frames = kSaveFrame, .captureAt = {kSaveFrame - 1}, .folder = "save"});
    ASSERT_TRUE(std::filesystem::exists(game_.UserFolder() / "Save" / "Save006.dat"));
    const std::string load = "1 move 400 300\n" + std::to_string(kLoadFrame) + " load 5\n140 move 401 300\n" +
                             "141 move 400 300\n";
    run_.Run(load, {.frames = kAfterLoad, .captureAt = {kAfterLoad}, .folder = "load"});

    // The column of answers between the two characters (whose pictures the
    // load makes over the dusk, tinted, as the save test shows) is the same
    // pixel for pixel; its frames are there.
    const CBitmap& saved = run_.Capture("save", kSaveFrame - 1);
    const CBitmap& loaded = run_.Capture("load", kAfterLoad);
    ASSERT_EQ(saved.GetWidth(), 800);
    ASSERT_EQ(loaded.GetWidth(), 800);
    int32_t different = 0;
    for (int32_t y = 140; y < 290; ++y) {
        for (int32_t x = 260; x < 540; ++x) {
            if (!(ColourAt(saved, x, y) == ColourAt(loaded, x, y)) && ++different <= 5)
                ADD_FAILURE() << "differs at " << x << "," << y;
        }
    }
    EXPECT_EQ(different, 0);
    // The rim of the second answer's frame, light blue, in both.
    for (const CBitmap* b : {&saved, &loaded}) {
        const PixelColour rim = ColourAt(*b, 400, 197);
        EXPECT_GT(rim.b, 150);
    }

    // From the loaded choice: the town, then the timed choice left alone.
    const std::string answer = load + "170 move 400 216\n190 click 400 216\n300 save 6\n310 click 400 216\n" +
                               "600 save 7\n";
    run_.Run(answer, {.frames = 600, .captureAt = {600}, .folder = "answer"});
    SaveFile town, late;
    ASSERT_TRUE(game_.ReadSave(7, town));
    ASSERT_TRUE(game_.ReadSave(8, late));
    EXPECT_EQ(FieldText(town.state->MessageText), platform::Utf8ToCp932("町は、人でにぎわっています。"));
    bool listed = false;
    for (const BacklogEntry& e : town.backlog) {
        listed |= FieldText(e.text) == platform::Utf8ToCp932("【選択肢】@n　海へ行く@n＞町へ行く@n　家に帰る@n");
    }
    EXPECT_TRUE(listed) << "the backlog lists the answers with the one taken";
    EXPECT_EQ(late.state->ScriptPosition.variables[kQuickVariable], -2) << "nobody answered in time";
    EXPECT_EQ(FieldText(late.state->MessageText), platform::Utf8ToCp932("時間切れです。答えは、また今度。"));
}

}  // namespace
